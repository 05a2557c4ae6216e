// The prompt of the command-line tool: messages go to standard error (results to standard output
// when it is given one), nothing is asked.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/prompt.h"

namespace kelvora {

class CliPrompt : public Prompt {
 public:
  explicit CliPrompt(std::ostream& err) : out_(err), err_(err) {}
  // Information messages (a command's result) go to `out`, the others to `err`.
  CliPrompt(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
  // Prints the text; questions take their default answer.
  MsgAnswer Message(const MessageRequest& request) override;
  // There is nobody to choose a file.
  std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }

  int MessageCount() const { return count_; }

 private:
  std::ostream& out_;
  std::ostream& err_;
  int count_ = 0;
};

}  // namespace kelvora

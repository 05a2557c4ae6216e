// The prompt of the command-line tool: messages go to standard error, nothing is asked.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/prompt.h"

namespace kelvora {

class CliPrompt : public Prompt {
 public:
  explicit CliPrompt(std::ostream& err) : err_(err) {}
  // Prints the text; questions take their default answer.
  MsgAnswer Message(const MessageRequest& request) override;
  // There is nobody to choose a file.
  std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }

  int MessageCount() const { return count_; }

 private:
  std::ostream& err_;
  int count_ = 0;
};

}  // namespace kelvora

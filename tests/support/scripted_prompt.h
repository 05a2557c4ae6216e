// A prompt that answers from a script and records every question and message, so that tests
// check each one by its text.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompt.h"

namespace kelvora::testing {

class ScriptedPrompt : public Prompt {
 public:
  MsgAnswer Message(const MessageRequest& request) override;
  std::optional<std::string> ChooseFile(const FileRequest& request) override;

  // Answers given in order; when the script runs dry a message takes its default button.
  void Answer(MsgAnswer a) { answers.push_back(a); }
  // Files chosen in order; nothing queued means the chooser is cancelled.
  void Choose(std::optional<std::string> path) { files.push_back(std::move(path)); }

  std::deque<MsgAnswer> answers;
  std::deque<std::optional<std::string>> files;
  std::vector<MessageRequest> messages;
  std::vector<FileRequest> fileRequests;

  // The texts of all messages in order.
  std::vector<std::string> Texts() const;
  void Reset();
};

}  // namespace kelvora::testing

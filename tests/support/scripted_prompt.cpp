/*
 * Answers each message and file request from the front of its queue, recording the request first.
 * A test thus sees every question, even after its script ran dry.
 */
#include "support/scripted_prompt.h"

namespace kelvora::testing {

MsgAnswer ScriptedPrompt::Message(const MessageRequest& request) {
  messages.push_back(request);
  // An empty script takes the button the request itself names as default.
  if (answers.empty()) return request.defaultButton;
  MsgAnswer a = answers.front();
  answers.pop_front();
  return a;
}

std::optional<std::string> ScriptedPrompt::ChooseFile(const FileRequest& request) {
  fileRequests.push_back(request);
  if (files.empty()) return std::nullopt;
  auto f = files.front();
  files.pop_front();
  return f;
}

std::vector<std::string> ScriptedPrompt::Texts() const {
  std::vector<std::string> out;
  for (const auto& m : messages) out.push_back(m.text);
  return out;
}

void ScriptedPrompt::Reset() {
  answers.clear();
  files.clear();
  messages.clear();
  fileRequests.clear();
}

}  // namespace kelvora::testing

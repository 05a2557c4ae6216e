// A job dialog for tests: records fields, progress and cursor, answers messages through a
// scripted prompt and the font replacement dialog from its own script.
#pragma once

#include <deque>
#include <vector>

#include "print/job/job_dialog.h"
#include "support/scripted_prompt.h"

namespace kelvora::testing {

class ScriptedJobDialog : public JobDialog {
 public:
  MsgAnswer Message(const MessageRequest& request) override { return prompt.Message(request); }
  void ShowFields(const JobFields& f) override { fields.push_back(f); }
  void SetProgressRange(int maximum) override { range = maximum; }
  void SetProgressPos(int position) override { positions.push_back(position); }
  FontReplaceAnswer AskReplacementFont() override {
    ++fontAsks;
    if (fontAnswers.empty()) return {};  // closed
    FontReplaceAnswer a = fontAnswers.front();
    fontAnswers.pop_front();
    return a;
  }
  void SetWaitCursor(bool on) override { cursor.push_back(on); }

  ScriptedPrompt prompt;
  std::deque<FontReplaceAnswer> fontAnswers;
  int fontAsks = 0;
  std::vector<JobFields> fields;
  int range = -1;
  std::vector<int> positions;
  std::vector<bool> cursor;
};

}  // namespace kelvora::testing

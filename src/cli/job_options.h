// What stream and print share: the document, the job's settings from its header and the
// command line, and the answers to the job's questions.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "document/label_document.h"
#include "print/job/job_dialog.h"

namespace kelvora {

struct JobRequest {
  PrintSettings settings;
  MsgAnswer answer = MsgAnswer::Yes;  // every yes/no question
  FontReplaceAnswer font;             // closed unless --replace-font
  int screenDpi = 96;
};

// --mode --selected --copies --clear --replace-font --answer --screen-dpi
const std::vector<std::string>& JobValueOptions();
// --data-only --replace-all
const std::vector<std::string>& JobFlags();

// Reads the document named by the one positional argument (settings from its header, the start
// values for the rest) and applies the options. A text job with pages that carry codes asks
// whether to print in graphic mode (answered by --answer). 0, or the exit status with the reason
// on `err`: 1 for a file without pages or a text job refused for its codes, 2 for a bad command
// line.
int LoadJobRequest(const std::string& command, const CliOptions& options, LabelDocument& doc,
                   JobRequest& request, std::ostream& err);

// The job dialog of the tool: messages on `err`, questions answered as asked on the command
// line, the font replacement as chosen there; with `showProgress` the fields when they change.
class CliJobDialog : public JobDialog {
 public:
  CliJobDialog(std::ostream& err, const JobRequest& request, bool showProgress);

  MsgAnswer Message(const MessageRequest& request) override;
  void ShowFields(const JobFields& fields) override;
  void SetProgressRange(int maximum) override { range_ = maximum; }
  void SetProgressPos(int position) override { position_ = position; }
  FontReplaceAnswer AskReplacementFont() override;

 private:
  std::ostream& err_;
  const MsgAnswer answer_;
  const FontReplaceAnswer font_;
  const bool showProgress_;
  int range_ = 0;
  int position_ = 0;
  std::string lastLine_;
};

}  // namespace kelvora

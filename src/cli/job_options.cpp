/*
 * Turns a job command's arguments into a JobRequest. LoadJobRequest first checks the value
 * options, then reads the document and lays the options over its header settings. It marks the
 * --selected pages and finally asks, through a CliJobDialog, whether a text job with codes may go
 * on. CliJobDialog answers the job's questions from the request: yes/no questions with --answer,
 * the font question with --replace-font. When asked to, it also prints each new progress line on
 * err.
 */
#include "cli/job_options.h"

#include <ostream>

#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_numbers.h"
#include "document/open_label_file.h"
#include "platform/messages.h"
#include "print/job/font_replace.h"
#include "print/job/text_mode_codes.h"

namespace kelvora {

const std::vector<std::string>& JobValueOptions() {
  static const std::vector<std::string> options = {
      "--mode", "--selected", "--copies", "--clear", "--replace-font", "--answer", "--screen-dpi"};
  return options;
}

const std::vector<std::string>& JobFlags() {
  static const std::vector<std::string> flags = {"--data-only", "--replace-all"};
  return flags;
}

int LoadJobRequest(const std::string& command, const CliOptions& o, LabelDocument& doc,
                   JobRequest& request, std::ostream& err) {
  const std::string who = "kelvora-cli " + command + ": ";
  // Every command-line fault ends here: the reason, prefixed with the command's name, then exit
  // status 2.
  auto usage = [&](const std::string& why) {
    err << who << why << '\n';
    return 2;
  };
  std::string error;
  int copies = 1, clear = 1, dpi = 96;
  // The ranges are copies 1 to 10, clear 0 or 1, and screen dpi 1 to 10000, with defaults 1, 1 and
  // 96. Evaluation stops at the first failing check, whose reason is left in error.
  if (!o.Int("--copies", 1, 1, 10, copies, error) || !o.Int("--clear", 1, 0, 1, clear, error) ||
      !o.Int("--screen-dpi", 96, 1, 10000, dpi, error)) {
    return usage(error);
  }
  MsgAnswer answer = MsgAnswer::Yes;
  if (auto a = o.Value("--answer")) {
    if (*a == "no") {
      answer = MsgAnswer::No;
    } else if (*a != "yes") {
      return usage("option --answer takes yes or no");
    }
  }
  FontReplaceAnswer font;
  // An unknown item name is refused with the names of all FONT_REPLACE_ITEM_COUNT items,
  // comma-separated.
  if (auto item = o.Value("--replace-font")) {
    font.item = FindFontReplaceItem(*item);
    if (font.item < 0) {
      std::string items;
      for (int i = 0; i < FONT_REPLACE_ITEM_COUNT; ++i) {
        items += std::string(i ? ", " : "") + FontReplaceItem(i);
      }
      return usage("option --replace-font takes one of " + items);
    }
    font.button =
        o.Has("--replace-all") ? FontReplaceButton::ReplaceAll : FontReplaceButton::ReplaceCurrent;
  } else if (o.Has("--replace-all")) {
    return usage("--replace-all goes with --replace-font ITEM");
  }

  const std::string& input = o.Positional()[0];
  if (ReadLabelFile(doc, input, false) == 0) {
    // Only a CliPrompt counts its messages. Any other prompt is treated as having said nothing, so
    // the generic line is printed.
    auto* prompt = dynamic_cast<CliPrompt*>(&doc.GetPrompt());
    if (prompt == nullptr || prompt->MessageCount() == 0) err << input << ": no page in the file\n";
    return 1;
  }
  PrintSettings s = doc.Settings();
  // The mode is checked after reading because its default is the mode from the file's header.
  if (!o.Mode(s.printMode, s.printMode, error)) return usage(error);
  s.copies = copies;
  s.clearPrinter = clear != 0;
  s.dataOnly = o.Has("--data-only");
  // All pages are printed, whatever the header says, unless --selected lists some.
  s.selectedOnly = false;
  if (auto list = o.Value("--selected")) {
    auto pages = ParsePageList(*list, doc.Pages().Count());
    if (!pages) {
      return usage("--selected " + *list + ": not a list of page numbers of the document (" +
                   std::to_string(doc.Pages().Count()) + " pages)");
    }
    for (int n : *pages) doc.Pages().SetState(n - 1, true, false);
    s.selectedOnly = true;
  }
  request.settings = s;
  request.answer = answer;
  request.font = font;
  request.screenDpi = dpi;
  // Pages with codes in text mode: graphic mode, as --answer says, or nothing.
  CliJobDialog ask(err, request, false);
  if (!AskBeforeTextJob(doc.Pages(), request.settings, ask)) {
    err << who << "nothing printed: text mode cannot print codes\n";
    return 1;
  }
  return 0;
}

CliJobDialog::CliJobDialog(std::ostream& err, const JobRequest& request, bool showProgress)
    : err_(err), answer_(request.answer), font_(request.font), showProgress_(showProgress) {}

MsgAnswer CliJobDialog::Message(const MessageRequest& request) {
  // Only YesNo and YesNoCancel requests count as questions. They get the --answer choice, echoed
  // after the text. Every other message returns the request's default button.
  const bool question =
      request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel;
  err_ << request.text;
  if (question) err_ << ' ' << (answer_ == MsgAnswer::Yes ? "yes" : "no");
  err_ << std::endl;
  return question ? answer_ : request.defaultButton;
}

void CliJobDialog::ShowFields(const JobFields& f) {
  if (!showProgress_) return;
  std::string line = std::string(Text(Msg::JobLabelPageNumber)) + f.pageNumber + "  " +
                     Text(Msg::JobLabelCopiesPrinted) + std::to_string(f.copiesPrinted) + "  " +
                     Text(Msg::JobLabelSequenceNumber) + std::to_string(f.sequenceNumber) + "  " +
                     std::to_string(position_) + "/" + std::to_string(range_);
  // An unchanged line is dropped, so repeated updates print nothing. A change in position or
  // range, which is part of the line, does print.
  if (line == lastLine_) return;
  lastLine_ = line;
  err_ << line << std::endl;
}

FontReplaceAnswer CliJobDialog::AskReplacementFont() {
  err_ << Text(Msg::FontReplaceTitle) << ": ";
  // Without --replace-font the stored answer is Closed. The choice is logged and then returned
  // unchanged.
  if (font_.button == FontReplaceButton::Closed) {
    err_ << "closed";
  } else {
    err_ << FontReplaceItem(font_.item) << ' '
         << (font_.button == FontReplaceButton::ReplaceAll ? Text(Msg::FontReplaceAll)
                                                           : Text(Msg::FontReplaceCurrent));
  }
  err_ << std::endl;
  return font_;
}

}  // namespace kelvora

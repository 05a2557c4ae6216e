// The format commands: each changes one column of every selected page, page by page through the
// fit check, and stops at the first page that would no longer fit.
#pragma once

#include <optional>
#include <string>

#include "document/font_descriptor.h"
#include "document/label_document.h"
#include "document/length_spec.h"
#include "document/page_attributes.h"
#include "layout/char_metrics.h"

namespace kelvora {

// The dialogs the commands open. The window shows real ones; tests answer from a script.
class FormatDialogs {
 public:
  virtual ~FormatDialogs() = default;
  // Starts from `start`, the first selected page's font; nothing when cancelled.
  virtual std::optional<ChosenFont> ChooseFont(const std::optional<ChosenFont>& start) = 0;
  struct LengthChoice {
    LengthAlign alignment = LengthAlign::Auto;
    int lengthIndex = 0;  // length - 8
    int marginIndex = 0;  // margin - 2
  };
  // Nothing when closed.
  virtual std::optional<LengthChoice> ChooseLength(const LengthChoice& start) = 0;
  // 1..100; nothing when closed.
  virtual std::optional<int> ChooseRepeat(int start) = 0;
};

class FormatCommands {
 public:
  FormatCommands(LabelDocument& doc, CharMetricsSource& metrics) : doc_(doc), metrics_(metrics) {}

  // The rows (any value but 2 gives one row), direction, frame or spacing of the selected pages.
  void SetSelectedRows(int rows);
  void SetSelectedDirection(TextDirection direction);
  void SetSelectedFrame(FrameShape frame);
  void SetSelectedSpacing(CharSpacing spacing);
  // 1..6: 2mm半, 2mm全, 3mm半, 3mm全, 6mm半, 6mm全.
  void OnFixedFont(int n);
  void OnFormatFont(FormatDialogs& dialogs);
  void OnFormatLength(FormatDialogs& dialogs);
  void OnFormatRepeat(FormatDialogs& dialogs);

  // Writes `text` into `column` of the selected pages that fit, in list order; the first page
  // that does not fit ends the command with `refusal`. True when all were changed.
  bool ApplyToSelected(int column, const std::string& text, const char* refusal, bool repaintList);

  bool OnUpdateFormatFont() const;
  bool OnUpdateFixedFont() const;
  bool OnUpdateNeedSelection() const;

 private:
  void SetSelectedAttribute(int column, const std::string& text);

  LabelDocument& doc_;
  CharMetricsSource& metrics_;
};

}  // namespace kelvora

#include "layout/format_commands.h"

#include <algorithm>

#include "document/history_step.h"
#include "document/length_spec.h"
#include "document/print_settings.h"
#include "layout/fit_check.h"
#include "platform/messages.h"

namespace kelvora {

bool FormatCommands::ApplyToSelected(int column, const std::string& text, const char* refusal,
                                     bool repaintList) {
  PageStore& pages = doc_.Pages();
  const PrintMode mode = doc_.Settings().printMode;
  const int selected = pages.SelectedCount();
  // The pages changed before a refusal stay changed: they are the step, and one undo takes them
  // back. A page that has the text already is left as it is: no step, not modified.
  HistoryStep step(doc_, FormatStepKind(column));
  int changed = 0;
  for (int i = pages.FirstSelected(); i >= 0; i = pages.NextSelected(i)) {
    std::string codeRefusal;
    if (!CheckPageFits(pages.View(i), column, text, mode, metrics_, nullptr, &codeRefusal)) {
      doc_.BeepIfSoundOn();
      std::string message = refusal;
      if (!codeRefusal.empty()) {
        message += "\n" + Format(Msg::CodeRefusedOnPage, i + 1, codeRefusal.c_str());
      }
      if (selected > 1) {
        // The product's message alone says nothing of the pages already changed.
        message += "\n";
        message += changed == 0   ? Format(Msg::RefusedAtFirstPage, i + 1)
                   : changed == 1 ? Format(Msg::RefusedAtPageOne, i + 1, changed)
                                  : Format(Msg::RefusedAtPage, i + 1, changed);
      }
      doc_.GetPrompt().Warn(message);
      return false;
    }
    if (pages.View(i)[column] == text) continue;
    pages.SetText(i, column, text);
    ++changed;
  }
  if (repaintList) pages.Repaint();
  return true;
}

void FormatCommands::SetSelectedRows(int rows) {
  SetSelectedAttribute(PageColumn::Rows, RowsText(rows));
}
void FormatCommands::SetSelectedDirection(TextDirection direction) {
  SetSelectedAttribute(PageColumn::Direction, DirectionText(direction));
}
void FormatCommands::SetSelectedFrame(FrameShape frame) {
  SetSelectedAttribute(PageColumn::Frame, FrameText(frame));
}
void FormatCommands::SetSelectedSpacing(CharSpacing spacing) {
  SetSelectedAttribute(PageColumn::Spacing, SpacingText(spacing));
}

void FormatCommands::SetSelectedAttribute(int column, const std::string& text) {
  if (!OnUpdateNeedSelection()) return;
  ApplyToSelected(column, text, Text(Msg::FormatRefused), column != PageColumn::Spacing);
}

void FormatCommands::OnFixedFont(int n) {
  if (!OnUpdateFixedFont()) return;
  ApplyToSelected(PageColumn::Font, FixedFontText(n), Text(Msg::FontRefused), true);
}

void FormatCommands::OnFormatFont(FormatDialogs& dialogs) {
  if (!OnUpdateFormatFont()) return;
  PageStore& pages = doc_.Pages();
  const int dpiY = metrics_.DpiY();
  const std::string current = pages.GetText(pages.FirstSelected(), PageColumn::Font);
  const ChosenFont start =
      ChosenFontFrom(pages.View(pages.FirstSelected()).Format().font.descriptor, dpiY);
  const std::optional<ChosenFont> chosen = dialogs.ChooseFont(start);
  if (!chosen) return;  // cancelled: nothing changes
  // OK on the font the dialog opened with keeps the page's own text, byte for byte (the printer
  // font's part of a fixed font's descriptor included).
  const std::string text = *chosen == start ? current : BuildFontDescriptor(*chosen, dpiY);
  ApplyToSelected(PageColumn::Font, text, Text(Msg::FontRefused), true);
}

void FormatCommands::OnFormatLength(FormatDialogs& dialogs) {
  if (!OnUpdateNeedSelection()) return;
  PageStore& pages = doc_.Pages();
  const LengthSpec spec = pages.View(pages.FirstSelected()).Format().length;
  FormatDialogs::LengthChoice start{spec.align, spec.lengthMm - 8, spec.marginMm - 2};
  const std::optional<FormatDialogs::LengthChoice> chosen = dialogs.ChooseLength(start);
  if (!chosen) return;  // closed: nothing changes
  ApplyToSelected(PageColumn::Length,
                  LengthText(chosen->alignment, chosen->lengthIndex + 8, chosen->marginIndex + 2),
                  Text(Msg::LengthRefused), true);
}

void FormatCommands::OnFormatRepeat(FormatDialogs& dialogs) {
  if (!OnUpdateNeedSelection()) return;
  PageStore& pages = doc_.Pages();
  // The dialog counts from 1: a page that prints no copy opens it at 1.
  const std::optional<int> chosen =
      dialogs.ChooseRepeat(std::max(1, pages.View(pages.FirstSelected()).Format().repeat));
  if (!chosen) return;  // closed: nothing changes
  const std::string text = std::to_string(*chosen);
  // The repeat count changes no geometry: no fit check.
  HistoryStep step(doc_, HistoryStepKind::FormatRepeat);
  for (int i = pages.FirstSelected(); i >= 0; i = pages.NextSelected(i)) {
    if (pages.View(i)[PageColumn::Repeat] != text) pages.SetText(i, PageColumn::Repeat, text);
  }
}

bool FormatCommands::OnUpdateFormatFont() const {
  return doc_.Pages().SelectedCount() > 0 && doc_.Settings().printMode == PrintMode::Graphic;
}

bool FormatCommands::OnUpdateFixedFont() const {
  return doc_.Pages().SelectedCount() > 0 && doc_.Settings().printMode == PrintMode::Text;
}

bool FormatCommands::OnUpdateNeedSelection() const { return doc_.Pages().SelectedCount() > 0; }

}  // namespace kelvora

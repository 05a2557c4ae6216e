#include "layout/format_commands.h"

#include "document/page_step.h"
#include "document/print_settings.h"
#include "layout/attribute_number.h"
#include "layout/fit_check.h"
#include "layout/length_spec.h"
#include "platform/messages.h"

namespace kelvora {

std::string AttributeText(int valueIndex, int column) {
  switch (column) {
    case PAGECOL_ROWS:
      return RowsText(valueIndex);
    case PAGECOL_DIRECTION:
      return DirectionText(valueIndex);
    case PAGECOL_FRAME:
      return FrameText(valueIndex);
    case PAGECOL_SPACING:
      return SpacingText(valueIndex);
    default:
      return {};
  }
}

bool FormatCommands::ApplyToSelected(int column, const std::string& text, const char* refusal,
                                     bool repaintList) {
  PageStore& pages = doc_.Pages();
  const int mode = doc_.Settings().m_nPrintMode;
  // The pages changed before a refusal stay changed: they are the step.
  PageStep step(doc_, FormatStepKind(column));
  for (int i = pages.FirstSelected(); i >= 0; i = pages.NextSelected(i)) {
    std::string codeRefusal;
    if (!CheckPageFits(pages.View(i), column, text, mode, metrics_, nullptr, &codeRefusal)) {
      doc_.BeepIfSoundOn();
      std::string message = refusal;
      if (!codeRefusal.empty()) {
        message += "\n" + Format(Msg::CodeRefusedOnPage, i + 1, codeRefusal.c_str());
      }
      doc_.GetPrompt().Warn(message);
      return false;
    }
    pages.SetText(i, column, text);
    doc_.SetModified(true);
  }
  doc_.Hooks().ShowPageInPreview(0, 0);
  if (repaintList) pages.Repaint();
  return true;
}

void FormatCommands::SetSelectedAttribute(int valueIndex, int column) {
  if (!OnUpdateNeedSelection()) return;
  const std::string text = AttributeText(valueIndex, column);
  if (text.empty()) return;
  ApplyToSelected(column, text, Text(Msg::FormatRefused), column != PAGECOL_SPACING);
}

void FormatCommands::OnFixedFont(int n) {
  if (!OnUpdateFixedFont()) return;
  ApplyToSelected(PAGECOL_FONT, FixedFontText(n), Text(Msg::FontRefused), true);
}

void FormatCommands::OnFormatFont(FormatDialogs& dialogs) {
  if (!OnUpdateFormatFont()) return;
  PageStore& pages = doc_.Pages();
  const int dpiY = metrics_.DpiY();
  std::optional<ChosenFont> start;
  if (pages.SelectedCount() > 0) {
    start = ChosenFontFrom(ParseFontDescriptor(pages.GetText(pages.FirstSelected(), PAGECOL_FONT)),
                           dpiY);
  }
  std::optional<ChosenFont> chosen = dialogs.ChooseFont(start);
  if (!chosen) {
    doc_.Hooks().ShowPageInPreview(0, 0);
    return;
  }
  ApplyToSelected(PAGECOL_FONT, BuildFontDescriptor(*chosen, dpiY), Text(Msg::FontRefused), true);
}

void FormatCommands::OnFormatLength(FormatDialogs& dialogs) {
  if (!OnUpdateNeedSelection()) return;
  PageStore& pages = doc_.Pages();
  const std::string current = pages.GetText(pages.FirstSelected(), PAGECOL_LENGTH);
  const LengthSpec spec = ParseLengthSpec(current);
  FormatDialogs::LengthChoice start{spec.m_nAlign, spec.m_nLengthMm - 8, spec.m_nMarginMm - 2};
  std::optional<FormatDialogs::LengthChoice> chosen = dialogs.ChooseLength(start);
  const std::string text =
      chosen ? LengthText(chosen->alignment, chosen->lengthIndex + 8, chosen->marginIndex + 2)
             : current;
  ApplyToSelected(PAGECOL_LENGTH, text, Text(Msg::LengthRefused), true);
}

void FormatCommands::OnFormatRepeat(FormatDialogs& dialogs) {
  if (!OnUpdateNeedSelection()) return;
  PageStore& pages = doc_.Pages();
  const std::string current = pages.GetText(pages.FirstSelected(), PAGECOL_REPEAT);
  std::optional<int> chosen = dialogs.ChooseRepeat(ParseAttributeNumber(current, NUM_REPEAT));
  const std::string text = chosen ? std::to_string(*chosen) : current;
  // The repeat count changes no geometry: no fit check, no preview.
  PageStep step(doc_, STEP_FORMAT_REPEAT);
  for (int i = pages.FirstSelected(); i >= 0; i = pages.NextSelected(i)) {
    pages.SetText(i, PAGECOL_REPEAT, text);
    doc_.SetModified(true);
  }
}

bool FormatCommands::OnUpdateFormatFont() const {
  return doc_.Pages().SelectedCount() > 0 && doc_.Settings().m_nPrintMode == PRINTMODE_GRAPHIC;
}

bool FormatCommands::OnUpdateFixedFont() const {
  return doc_.Pages().SelectedCount() > 0 && doc_.Settings().m_nPrintMode == PRINTMODE_TEXT;
}

bool FormatCommands::OnUpdateNeedSelection() const { return doc_.Pages().SelectedCount() > 0; }

}  // namespace kelvora

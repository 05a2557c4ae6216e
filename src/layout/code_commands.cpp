/*
 * Reads a page's existing code as the Code dialog's starting choice, turns page text into code
 * data, and writes a choice back into page content. CodeChoiceFor and CodeOfChoice both rely on
 * FindPageCode. ContentWithCodeChoice strips any existing code form before adding the new one, so
 * the choice replaces the code rather than adding a second one. CodeOfChoice previews the code on
 * a page's first label. SetSelectedCode runs each selected page through ContentWithCodeChoice and
 * CheckPageFits inside one history step.
 */
#include "layout/code_commands.h"

#include "document/history_step.h"
#include "layout/fit_check.h"
#include "layout/label_code.h"
#include "layout/page_chars.h"
#include "layout/page_escape.h"
#include "layout/page_text.h"
#include "platform/messages.h"

namespace kelvora {

CodeChoice CodeChoiceFor(const std::string& content, PrintMode printMode) {
  CodeChoice choice;
  if (const std::optional<PageCode> code = FindPageCode(content, printMode)) {
    choice.kind = code->kind;
    // A stored module outside CODE_MODULE_MIN..CODE_MODULE_MAX opens the dialog at
    // CODE_MODULE_DEFAULT instead.
    choice.module = code->module >= CODE_MODULE_MIN && code->module <= CODE_MODULE_MAX
                        ? static_cast<int>(code->module)
                        : CODE_MODULE_DEFAULT;
    choice.data = code->data;
    choice.before = code->before;
    // Stays true only when the code's data equals what the text itself yields, so applying the
    // choice keeps each page's code following its own text.
    choice.dataFromText = code->data == CodeDataOfText(content, printMode);
  } else {
    // With no code on the page, the choice is a new code of default kind and module carrying the
    // page's text.
    choice.data = CodeDataOfText(content, printMode);
  }
  return choice;
}

std::string CodeDataOfText(const std::string& t, PrintMode printMode) {
  const bool graphic = printMode == PrintMode::Graphic;
  std::string out;
  for (size_t i = 0; i < t.size();) {
    // In graphic mode a lead byte takes its second byte along, so a second byte that equals a
    // backslash is not read as an escape; a backslash that ends the text is copied as it is.
    if (t[i] != '\\' || i + 1 == t.size()) {
      const size_t n = graphic && IsLeadByte(t[i]) ? 2 : 1;
      out.append(t.substr(i, n));
      i += n;
      continue;
    }
    const EscapeScan e = ScanEscape(t, i, false, printMode);
    // A row break becomes one blank and the code's own escape is dropped; every other escape is
    // copied for its scanned length.
    if (e.kind == Escape::RowBreak) {
      out += ' ';
    } else if (e.kind != Escape::Code) {
      // Escapes stay as written; the sequence ones are read again in the code.
      out.append(t.substr(i, e.length));
    }
    i += e.length;
  }
  return out;
}

std::string ContentWithCodeChoice(const std::string& content, const CodeChoice& choice,
                                  PrintMode printMode) {
  std::string text = content;
  // Any code already on the page is taken off first, so the choice replaces it rather than adding
  // a second one.
  if (const std::optional<PageCode> code = FindPageCode(content, printMode)) {
    text = ContentWithoutCode(content, *code);
  }
  if (choice.remove) return text;
  // Data taken from the text is computed from the text with the old code removed.
  const std::string data = choice.dataFromText ? CodeDataOfText(text, printMode) : choice.data;
  // After the text: a backslash left open at its end would take the form's as its own.
  if (!choice.before) CloseRowBeforeBreak(text, printMode);
  return ContentWithCode(text, MakeCodeForm(choice.kind, choice.module, data), choice.before);
}

MadeCode CodeOfChoice(const std::string& content, const CodeChoice& choice, PrintMode printMode) {
  // Removal is cleared so the preview content always carries a form for FindPageCode to find.
  CodeChoice put = choice;
  put.remove = false;
  const std::string made = ContentWithCodeChoice(content, put, printMode);
  const std::optional<PageCode> code = FindPageCode(made, printMode);
  if (!code) return {std::nullopt, Text(Msg::CodeEmpty)};
  // Index 0 builds the code as the first label prints it.
  return MakeLabelCode(*code, 0);
}

bool SetSelectedCode(LabelDocument& doc, CharMetricsSource& metrics, const CodeChoice& choice) {
  PageStore& pages = doc.Pages();
  const PrintMode mode = doc.Settings().printMode;
  // The pages changed before a refusal stay changed: they are the step.
  HistoryStep step(doc, HistoryStepKind::FormatCode);
  for (int i = pages.FirstSelected(); i >= 0; i = pages.NextSelected(i)) {
    const std::string content =
        ContentWithCodeChoice(pages.GetText(i, PageColumn::Content), choice, mode);
    LabelPage page = pages.Page(i);
    page[PageColumn::Content] = content;
    std::string why;
    // The check sees the new content in the Content column; `why` receives the code's refusal, if
    // any.
    if (!CheckPageFits(page, PageColumn::Content, content, mode, metrics, nullptr, &why)) {
      doc.BeepIfSoundOn();
      doc.GetPrompt().Warn(
          Format(Msg::CodeRefusedOnPage, i + 1, why.empty() ? Text(Msg::CodeNoRoom) : why.c_str()));
      pages.Repaint();
      return false;
    }
    // A page whose content comes out the same is not rewritten or marked modified.
    if (content != pages.GetText(i, PageColumn::Content)) {
      pages.SetText(i, PageColumn::Content, content);
      doc.SetModified(true);
    }
  }
  pages.Repaint();
  return true;
}

}  // namespace kelvora

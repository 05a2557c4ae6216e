#include <map>
#include <ostream>
#include <sstream>
#include <string_view>

#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_json.h"
#include "document/open_label_file.h"
#include "document/print_settings.h"
#include "layout/fit_check.h"
#include "platform/gbk.h"

namespace kelvora {

namespace {

// Stands in for the screen fonts where there are none: asked once, the command is for the tool
// with Qt.
class NoFonts : public FontMetrics {
 public:
  TextExtent Measure(const FontRequest&, std::string_view) override {
    asked = true;
    return {-1, -1};
  }
  bool asked = false;
};

}  // namespace

int RunFit(const Args& args, std::ostream& out, std::ostream& err, const CliDrawing& drawing) {
  static const std::map<std::string, int> kColumns = {
      {"content", PageColumn::Content}, {"font", PageColumn::Font},
      {"rows", PageColumn::Rows},       {"direction", PageColumn::Direction},
      {"frame", PageColumn::Frame},     {"spacing", PageColumn::Spacing},
      {"length", PageColumn::Length}};
  CliOptions o;
  std::string error;
  int dpi = 96;
  if (!o.Parse(args, {"--mode", "--column", "--text", "--screen-dpi"}, {}, error) ||
      o.Positional().size() != 1 || !o.Int("--screen-dpi", 96, 1, 10000, dpi, error)) {
    if (!error.empty()) err << "kelvora-cli fit: " << error << '\n';
    PrintCommandHelp("fit", err);
    return 2;
  }
  int column = PageColumn::Content;
  const auto name = o.Value("--column");
  const auto text = o.Value("--text");
  if (name.has_value() != text.has_value() || (name && !kColumns.count(*name))) {
    err << "kelvora-cli fit: --column (content, font, rows, direction, frame, spacing or "
           "length) goes with --text\n";
    return 2;
  }
  if (name) column = kColumns.at(*name);

  CliPrompt prompt(err);
  IniProfile profile;
  LabelDocument doc(prompt, profile);
  const int read = ReadLabelFile(doc, o.Positional()[0], false);
  if (read == 0 && doc.Pages().Empty() && prompt.MessageCount() > 0) return 1;
  PrintMode mode = PrintMode::Graphic;
  if (!o.Mode(doc.Settings().printMode, mode, error)) {
    err << "kelvora-cli fit: " << error << '\n';
    return 2;
  }

  NoFonts none;
  CharMetricsSource metrics(drawing.fonts ? drawing.fonts() : &none, dpi, dpi);
  const std::string proposed = text ? Utf8ToGbk(*text) : std::string();
  // Printed once every page is checked: a screen font without fonts to measure it sends the
  // command line to the tool with Qt, and nothing may have been printed by then.
  std::ostringstream json;
  json << "{\"pages\":[";
  const PageStore& pages = doc.Pages();
  for (int i = 0; i < pages.Count(); ++i) {
    // The page as it would be with the proposed value: for the content that is the text
    // checked, even where the stored content is empty.
    LabelPage page = pages.Page(i);
    if (text && column == PageColumn::Content) page[PageColumn::Content] = proposed;
    std::string cut, codeRefusal;
    const bool fits = CheckPageFits(page, column, text ? proposed : page[PageColumn::Content], mode,
                                    metrics, &cut, &codeRefusal);
    if (none.asked) return CLI_NEEDS_DRAWING;
    json << (i ? "," : "") << "{\"number\":" << JsonQuote(page[PageColumn::Number])
         << ",\"fits\":" << (fits ? "true" : "false");
    if (!fits && column == PageColumn::Content) json << ",\"cut\":" << JsonQuote(GbkToUtf8(cut));
    if (!codeRefusal.empty()) json << ",\"code\":" << JsonQuote(codeRefusal);
    json << '}';
  }
  out << json.str() << "]}\n";
  return 0;
}

}  // namespace kelvora

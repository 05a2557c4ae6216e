/*
 * Prints as one JSON object how a content text splits into two rows for a given copy, and the code
 * found in that text. The argument arrives in UTF-8 and is converted to GBK for the layout
 * functions. Row and code texts are converted back with U+FFFD passed as the replacement text.
 */
#include <ostream>

#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_json.h"
#include "layout/label_code.h"
#include "layout/page_text.h"
#include "platform/gbk.h"

namespace kelvora {

int RunExpand(const Args& args, std::ostream& out, std::ostream& err) {
  CliOptions o;
  std::string error;
  int copy = 0, rows = 1;
  PrintMode mode = PrintMode::Graphic;
  // --copy must lie in ±1000000 and --rows in ±1000. When --mode is absent, Mode stores Text,
  // which overrides the Graphic that `mode` was initialised with.
  if (!o.Parse(args, {"--copy", "--rows", "--mode"}, {"--measuring", "--raw"}, error) ||
      o.Positional().size() != 1 || !o.Int("--copy", 0, -1000000, 1000000, copy, error) ||
      !o.Int("--rows", 1, -1000, 1000, rows, error) || !o.Mode(PrintMode::Text, mode, error)) {
    if (!error.empty()) err << "kelvora-cli expand: " << error << '\n';
    PrintCommandHelp("expand", err);
    return 2;
  }
  CliPrompt prompt(err);
  std::string row1 = Utf8ToGbk(o.Positional()[0]);
  std::string row2;
  const int count = SplitPageRows(row1, row2, rows, copy, o.Has("--raw"),
                                  TextRules{mode, o.Has("--measuring")}, &prompt);
  constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
  out << "{\"row1\":" << JsonQuote(GbkToUtf8(row1, kReplacement))
      << ",\"row2\":" << JsonQuote(GbkToUtf8(row2, kReplacement)) << ",\"count\":" << count;
  // The code beside the rows: its data for this copy, as its label carries it.
  const std::string content = Utf8ToGbk(o.Positional()[0]);
  if (const std::optional<PageCode> code = FindPageCode(content, mode)) {
    int codeCount = 0;
    // With --raw the copy is 0, and the printed data is the code's stored data, not the expansion.
    const std::string data = ExpandCodeData(*code, o.Has("--raw") ? 0 : copy, codeCount);
    out << ",\"code\":{\"kind\":" << JsonQuote(CodeKindName(code->kind))
        << ",\"module\":" << code->module
        << ",\"data\":" << JsonQuote(GbkToUtf8(o.Has("--raw") ? code->data : data, kReplacement))
        << ",\"place\":" << (code->before ? "\"before\"" : "\"after\"") << '}';
  }
  out << "}\n";
  return 0;
}

}  // namespace kelvora

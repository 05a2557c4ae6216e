#include <ostream>

#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_json.h"
#include "layout/page_text.h"
#include "platform/gbk.h"

namespace kelvora {

int RunExpand(const Args& args, std::ostream& out, std::ostream& err) {
  CliOptions o;
  std::string error;
  int copy = 0, rows = 1, mode = 0;
  if (!o.Parse(args, {"--copy", "--rows", "--mode"}, {"--measuring", "--raw"}, error) ||
      o.Positional().size() != 1 || !o.Int("--copy", 0, -1000000, 1000000, copy, error) ||
      !o.Int("--rows", 1, -1000, 1000, rows, error) || !o.Mode(1, mode, error)) {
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
      << ",\"row2\":" << JsonQuote(GbkToUtf8(row2, kReplacement)) << ",\"count\":" << count
      << "}\n";
  return 0;
}

}  // namespace kelvora

// The content text of a code, for scripts and table templates: kelvora-cli code KIND DATA.
#include <ostream>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "document/code_form.h"
#include "document/print_settings.h"
#include "layout/label_code.h"
#include "platform/gbk.h"

namespace kelvora {

int RunCode(const Args& args, std::ostream& out, std::ostream& err) {
  CliOptions o;
  std::string error;
  int module = CODE_MODULE_DEFAULT;
  // Parse refuses unknown options, exactly KIND and DATA must be given, and --module must lie
  // between CODE_MODULE_MIN and CODE_MODULE_MAX. A wrong argument count leaves `error` empty, so
  // only the help is printed.
  if (!o.Parse(args, {"--module"}, {}, error) || o.Positional().size() != 2 ||
      !o.Int("--module", CODE_MODULE_DEFAULT, CODE_MODULE_MIN, CODE_MODULE_MAX, module, error)) {
    if (!error.empty()) err << "kelvora-cli code: " << error << '\n';
    PrintCommandHelp("code", err);
    return 2;
  }
  const std::optional<CodeKind> kind = CodeKindFromName(o.Positional()[0]);
  if (!kind) {
    err << "kelvora-cli code: unknown kind '" << o.Positional()[0] << "' (";
    // Lists the kind names by casting each index from 0 to CODE_KIND_COUNT - 1 to a CodeKind.
    for (int k = 0; k < CODE_KIND_COUNT; ++k) {
      err << (k ? ", " : "") << CodeKindName(static_cast<CodeKind>(k));
    }
    err << ")\n";
    return 2;
  }
  const std::string& data = o.Positional()[1];
  // Checked before Utf8ToGbk, so the form is built only from text that page text can hold.
  if (!IsGbkRepresentable(data)) {
    err << "kelvora-cli code: DATA holds characters that page text (GBK) cannot hold\n";
    return 2;
  }
  const std::string form = MakeCodeForm(*kind, module, Utf8ToGbk(data));
  // The code of the first label must be one that prints.
  const std::optional<PageCode> code = FindPageCode(form, PrintMode::Graphic);
  // The code is made for label 0, and a refusal exits with 1, apart from the usage errors that
  // give 2.
  const MadeCode made = MakeLabelCode(*code, 0);
  if (!made.code) {
    err << "kelvora-cli code: " << made.refusal << '\n';
    return 1;
  }
  // The form is printed back in UTF-8 only after the code could be made.
  out << GbkToUtf8(form) << '\n';
  return 0;
}

}  // namespace kelvora

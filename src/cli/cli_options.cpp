/*
 * Reads a subcommand's argument list in one pass into option/value pairs, flags and positional
 * arguments, each kept in the order given. Value, Has, Int and Mode only read what Parse stored,
 * so they give defaults or nothing until Parse has run. ParseCommandLine adds the checks most
 * subcommands share and prints the reason and the command's help when one fails.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <ostream>

#include "cli/commands.h"
#include "document/print_settings.h"

namespace kelvora {

bool CliOptions::Parse(const std::vector<std::string>& args,
                       const std::vector<std::string>& withValue,
                       const std::vector<std::string>& flags, std::string& error) {
  // A linear search, since the lists of option names are short.
  auto known = [](const std::vector<std::string>& list, const std::string& a) {
    return std::find(list.begin(), list.end(), a) != list.end();
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      // Everything after it is a positional argument, even when it begins with "-".
      positional_.insert(positional_.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                         args.end());
      break;
    }
    // The value-taking list is checked before the flag list, so a name in both takes a value. The
    // next argument is taken as the value even when it starts with "-": "--copy -5" stores "-5".
    if (known(withValue, a)) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      values_.emplace_back(a, args[++i]);
    } else if (known(flags, a)) {
      flags_.push_back(a);
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else {
      positional_.push_back(a);
    }
  }
  return true;
}

bool ParseCommandLine(const std::string& command, const std::vector<std::string>& args,
                      const std::vector<std::string>& withValue,
                      const std::vector<std::string>& flags,
                      const std::vector<std::string>& required, CliOptions& options,
                      std::ostream& err) {
  std::string error;
  // When only the positional count or a required option is wrong, `error` stays empty, so just the
  // help is printed.
  bool ok = options.Parse(args, withValue, flags, error) && options.Positional().size() == 1;
  for (const std::string& r : required) ok = ok && options.Value(r).has_value();
  if (!ok) {
    if (!error.empty()) err << "kelvora-cli " << command << ": " << error << '\n';
    PrintCommandHelp(command, err);
  }
  return ok;
}

bool CliOptions::Has(const std::string& name) const {
  // An option given with a value also counts as present.
  return std::find(flags_.begin(), flags_.end(), name) != flags_.end() || Value(name).has_value();
}

std::optional<std::string> CliOptions::Value(const std::string& name) const {
  std::optional<std::string> v;
  for (const auto& [k, val] : values_) {
    if (k == name) v = val;  // the last one counts
  }
  return v;
}

bool CliOptions::Int(const std::string& name, int def, int lo, int hi, int& out,
                     std::string& error) const {
  auto v = Value(name);
  if (!v) {
    out = def;
    return true;
  }
  // Reset first because strtol sets errno only on failure, and an older value would fail a good
  // number.
  errno = 0;
  char* end = nullptr;
  long n = std::strtol(v->c_str(), &end, 10);
  // An empty string leaves `end` at the terminator, so it needs its own test. Trailing text such
  // as "12x" leaves `end` on 'x', and overflow sets ERANGE. Leading spaces pass because strtol
  // skips them. With lo 1 and hi 10, "11" fails.
  if (v->empty() || *end != '\0' || errno != 0 || n < lo || n > hi) {
    error = "option " + name + " takes a number from " + std::to_string(lo) + " to " +
            std::to_string(hi);
    return false;
  }
  // `n` lies in [lo, hi], so it fits an int.
  out = static_cast<int>(n);
  return true;
}

bool CliOptions::Mode(PrintMode def, PrintMode& out, std::string& error) const {
  auto v = Value("--mode");
  if (!v) {
    out = def;
    return true;
  }
  // Matched exactly and case-sensitively: "Text" is refused.
  if (*v == "graphic") {
    out = PrintMode::Graphic;
  } else if (*v == "text") {
    out = PrintMode::Text;
  } else {
    error = "option --mode takes graphic or text";
    return false;
  }
  return true;
}

}  // namespace kelvora

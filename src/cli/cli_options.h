// Small option reading shared by the subcommands.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "document/print_settings.h"

namespace kelvora {

// Options of the form --name VALUE and --flag, and the positional arguments in order. "--" ends
// the options: every argument after it is positional.
class CliOptions {
 public:
  // `withValue`: the option names that take a value. False with `error` set on a bad command line.
  bool Parse(const std::vector<std::string>& args, const std::vector<std::string>& withValue,
             const std::vector<std::string>& flags, std::string& error);

  bool Has(const std::string& name) const;
  std::optional<std::string> Value(const std::string& name) const;
  const std::vector<std::string>& Positional() const { return positional_; }

  // An integer option: `def` when absent; false when present but not a number in [lo, hi].
  bool Int(const std::string& name, int def, int lo, int hi, int& out, std::string& error) const;
  // "graphic" or "text"; `def` when absent.
  bool Mode(PrintMode def, PrintMode& out, std::string& error) const;

 private:
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<std::string> flags_;
  std::vector<std::string> positional_;
};

// The usual reading of a subcommand's arguments: options as CliOptions takes them, exactly one
// positional argument and every option of `required`. Otherwise the reason and the command's
// help go to `err` and false is returned (exit status 2).
bool ParseCommandLine(const std::string& command, const std::vector<std::string>& args,
                      const std::vector<std::string>& withValue,
                      const std::vector<std::string>& flags,
                      const std::vector<std::string>& required, CliOptions& options,
                      std::ostream& err);

}  // namespace kelvora

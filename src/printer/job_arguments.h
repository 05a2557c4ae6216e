// A label project file's job attributes as the options of kelvora-cli stream, so that the printer
// makes exactly the stream the tool makes: copies, kelvora-mode (auto | text | graphic),
// kelvora-clear, kelvora-replace-font (none or 2mm-half ... 6mm-full) and kelvora-data-only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvora {

// The attributes as IPP gives them (empty for one not given, booleans as "true" / "false").
struct LabelJobAttributes {
  int copies = 1;  // 1..10 per run of the job
  std::string mode;
  std::string clear;
  std::string replaceFont;
  std::string dataOnly;
};

// The tool's options, without the file; nothing, with the reason, for a value they do not take.
std::optional<std::vector<std::string>> LabelJobArguments(const LabelJobAttributes& attributes,
                                                          std::string& error);

// The runs of a job of `copies` copies: the program prints at most 10 per job, so 25 copies are
// runs of 10, 10 and 5.
std::vector<int> CopyRuns(int copies);

}  // namespace kelvora

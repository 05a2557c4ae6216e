/*
 * Turns a label job's IPP attributes into kelvora-cli stream options, checking each keyword. It
 * also splits a copy count into runs the program can print.
 */
#include "printer/job_arguments.h"

#include <algorithm>

#include "print/job/font_replace.h"
#include "printer/marker_driver.h"

namespace kelvora {
namespace {

// An IPP boolean as the printer's options give it; nothing for anything else.
std::optional<bool> Boolean(const std::string& value) {
  // Accepts the usual spellings of a boolean; anything else, an empty string included, gives
  // nothing.
  if (value == "true" || value == "1" || value == "yes" || value == "on") return true;
  if (value == "false" || value == "0" || value == "no" || value == "off") return false;
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> LabelJobArguments(const LabelJobAttributes& a,
                                                          std::string& error) {
  // Copies go in held to 1..10: 0 becomes 1 and 25 becomes 10, and CopyRuns serves larger counts.
  std::vector<std::string> args = {"--copies", std::to_string(std::clamp(a.copies, 1, 10))};
  if (a.mode == "text" || a.mode == "graphic") {
    args.insert(args.end(), {"--mode", a.mode});
  } else if (!a.mode.empty() && a.mode != "auto") {
    error = std::string(ATTR_MODE) + "=" + a.mode + ": auto, text or graphic";
    return std::nullopt;
  }
  if (!a.clear.empty()) {
    const std::optional<bool> clear = Boolean(a.clear);
    if (!clear) {
      error = std::string(ATTR_CLEAR) + "=" + a.clear + ": true or false";
      return std::nullopt;
    }
    args.insert(args.end(), {"--clear", *clear ? "1" : "0"});
  }
  if (!a.replaceFont.empty() && a.replaceFont != "none") {
    // Rows are scanned until the keyword matches or ReplaceFontKeyword returns nullptr; "3mm-full"
    // stops at row 3.
    int row = 0;
    while (ReplaceFontKeyword(row) != nullptr && a.replaceFont != ReplaceFontKeyword(row)) ++row;
    if (ReplaceFontKeyword(row) == nullptr) {
      error = std::string(ATTR_REPLACE_FONT) + "=" + a.replaceFont +
              ": none, 2mm-half, 2mm-full, 3mm-half, 3mm-full, 6mm-half or 6mm-full";
      return std::nullopt;
    }
    args.insert(args.end(), {"--replace-font", FontReplaceItem(row)});
  }
  if (!a.dataOnly.empty()) {
    const std::optional<bool> dataOnly = Boolean(a.dataOnly);
    if (!dataOnly) {
      error = std::string(ATTR_DATA_ONLY) + "=" + a.dataOnly + ": true or false";
      return std::nullopt;
    }
    // False adds nothing, since the option is a bare flag.
    if (*dataOnly) args.push_back("--data-only");
  }
  return args;
}

std::vector<int> CopyRuns(int copies) {
  std::vector<int> runs;
  // Copies below 1 still make one run of 1; 23 gives runs of 10, 10 and 3.
  for (int left = std::max(copies, 1); left > 0; left -= 10) runs.push_back(std::min(left, 10));
  return runs;
}

}  // namespace kelvora

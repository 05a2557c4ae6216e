// Page numbers given on the command line: 1 for the first page.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace kelvora {

// Decimal digits only, 1 up to `count`; nothing for anything else.
std::optional<int> ParsePageNumber(std::string_view text, int count);

// "1,3,7" and ranges "5-9" (from 5 to 9, in that order) in any mix: every item a page number or
// a range of them as above; nothing when any item is not. A range keeps long lists within the
// command line's limit ("1-100000").
std::optional<std::vector<int>> ParsePageList(std::string_view text, int count);

}  // namespace kelvora

// Page numbers given on the command line: 1 for the first page.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace kelvora {

// Decimal digits only, 1 up to `count`; nothing for anything else.
std::optional<int> ParsePageNumber(std::string_view text, int count);

// "1,3,7": every item a page number as above; nothing when any item is not.
std::optional<std::vector<int>> ParsePageList(std::string_view text, int count);

}  // namespace kelvora

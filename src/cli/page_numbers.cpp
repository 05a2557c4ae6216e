/*
 * Turns page numbers typed on the command line into 1-based numbers checked against a page count.
 * ParsePageList splits the text at commas and dashes and hands each piece to ParsePageNumber, so
 * one bad piece rejects the whole list.
 */
#include "cli/page_numbers.h"

namespace kelvora {

std::optional<int> ParsePageNumber(std::string_view text, int count) {
  // At most nine digits keeps n below 1 000 000 000, so the int cannot overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > count) return std::nullopt;
  return n;
}

std::optional<std::vector<int>> ParsePageList(std::string_view text, int count) {
  std::vector<int> pages;
  for (;;) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const size_t dash = item.find('-');
    std::optional<int> first = ParsePageNumber(item.substr(0, dash), count);
    // "5-9" gives first 5 and last 9, and a lone "7" uses 7 for both; an empty item (as in "1," or
    // "") or "9-5" rejects the list.
    std::optional<int> last =
        dash == std::string_view::npos ? first : ParsePageNumber(item.substr(dash + 1), count);
    if (!first || !last || *last < *first) return std::nullopt;
    for (int n = *first; n <= *last; ++n) pages.push_back(n);
    if (comma == std::string_view::npos) return pages;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace kelvora

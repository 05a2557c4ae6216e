/*
 * Builds a short list of page numbers. Each run of consecutive numbers is written as first-last,
 * runs are joined by the message separator, and after twelve runs the list ends with the total
 * count.
 */
#include "document/page_number_list.h"

#include "platform/messages.h"

namespace kelvora {
namespace {

constexpr size_t kRunsShown = 12;

}  // namespace

std::string PageNumberList(const std::vector<int>& numbers) {
  std::string list;
  size_t runs = 0;
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    // Tested only once a thirteenth run has been found, so a list of exactly twelve runs shows
    // them all.
    if (runs == kRunsShown) {
      list += Format(Msg::PageListMore, static_cast<int>(numbers.size()));
      break;
    }
    if (runs > 0) list += Text(Msg::PageListSeparator);
    list += std::to_string(numbers[i]);
    if (j > i) list += "-" + std::to_string(numbers[j]);
    ++runs;
    i = j + 1;
  }
  return list;
}

}  // namespace kelvora

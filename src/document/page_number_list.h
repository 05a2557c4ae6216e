// Page numbers as a message names them.
#pragma once

#include <string>
#include <vector>

namespace kelvora {

// "1-3、5、8" for pages 1, 2, 3, 5 and 8 (numbers from 1, ascending): runs of neighbours joined,
// at most twelve runs named, then how many pages there are in all ("…等，共30").
std::string PageNumberList(const std::vector<int>& numbers);

}  // namespace kelvora

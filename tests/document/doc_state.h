// Everything a step of the history must put back, as one comparable value: every page's nine
// texts (numbers included), the selected and focused rows, the columns flag and the modified flag.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "document/label_document.h"

namespace kelvora::testing {

struct DocState {
  std::vector<std::vector<std::string>> pages;
  std::vector<int> selected;
  int focused = -1;
  bool columns = false;
  bool modified = false;

  static DocState Of(const LabelDocument& doc) {
    DocState s;
    const PageStore& store = doc.Pages();
    for (int i = 0; i < store.Count(); ++i) {
      const LabelPage p = store.Page(i);
      s.pages.emplace_back(p.texts.begin(), p.texts.end());
      if (store.IsSelected(i)) s.selected.push_back(i);
    }
    s.focused = store.FocusedRow();
    s.columns = store.ColumnsAreSetUp();
    s.modified = doc.IsModified();
    return s;
  }
  friend bool operator==(const DocState&, const DocState&) = default;
};

// Readable in a failed expectation: the contents, the selection and the flags.
inline void PrintTo(const DocState& s, std::ostream* os) {
  *os << "{pages:";
  for (const auto& p : s.pages) {
    *os << " [";
    for (const std::string& t : p) *os << t << "|";
    *os << "]";
  }
  *os << " selected:";
  for (int r : s.selected) *os << " " << r;
  *os << " focused: " << s.focused << " columns: " << s.columns << " modified: " << s.modified
      << "}";
}

}  // namespace kelvora::testing

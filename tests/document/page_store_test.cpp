#include "document/page_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvora {
namespace {

// Writes every notification as a line, in order.
struct Log : PageStoreObserver {
  std::vector<std::string> lines;
  void PagesAboutToBeInserted(int f, int n) override { Add("about-insert", f, n); }
  void PagesInserted(int f, int n) override { Add("insert", f, n); }
  void PagesAboutToBeRemoved(int f, int n) override { Add("about-remove", f, n); }
  void PagesRemoved(int f, int n) override { Add("remove", f, n); }
  void PagesChanged(int f, int l) override { Add("change", f, l); }
  void StoreCleared() override { lines.push_back("clear"); }
  void ColumnsSetUp() override { lines.push_back("columns"); }
  void Add(const char* what, int a, int b) {
    lines.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
  }
};

std::vector<LabelPage> Pages(int n) {
  std::vector<LabelPage> out(static_cast<size_t>(n), LabelPage::NewPage());
  for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)][PAGECOL_CONTENT] = "p" + std::to_string(i);
  return out;
}

TEST(PageStore, FocusMovesWithoutAMomentWithNone) {
  // What an observer sees of the focus while each row hears of its change.
  struct FocusLog : PageStoreObserver {
    const PageStore* store = nullptr;
    std::vector<std::string> lines;
    void PageStateChanged(int row) override {
      lines.push_back(std::to_string(row) + " focus " + std::to_string(store->FocusedRow()));
    }
  };
  PageStore s;
  FocusLog log;
  log.store = &s;
  s.SetUpColumns();
  s.InsertPages(0, Pages(3), false);
  s.AddObserver(&log);
  s.SetState(0, true, true);
  s.SetState(2, false, true);
  s.SetState(2, false, false);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"0 focus 0", "0 focus 2", "2 focus 2", "2 focus -1"}));
  EXPECT_TRUE(s.IsSelected(0));
  EXPECT_EQ(s.SelectedCount(), 1);
}

TEST(PageStore, TellsObserversInModelOrder) {
  PageStore s;
  Log log;
  s.AddObserver(&log);
  s.SetUpColumns();
  s.InsertPages(0, Pages(3), false);
  s.InsertRow(1, "x");
  s.SetText(1, PAGECOL_CONTENT, "mid");
  s.Renumber(1);
  s.DeleteRow(0);
  s.Clear();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"columns", "about-insert 0 3", "insert 0 3",
                                                 "about-insert 1 1", "insert 1 1", "change 1 1",
                                                 "change 1 3", "about-remove 0 1", "remove 0 1",
                                                 "clear"}));
  EXPECT_FALSE(s.ColumnsAreSetUp());
  s.RemoveObserver(&log);
}

TEST(PageStore, OutsideRowsGiveEmptyTextAndAreIgnored) {
  PageStore s;
  s.InsertPages(0, Pages(1), false);
  EXPECT_EQ(s.GetText(5, PAGECOL_CONTENT), "");
  EXPECT_EQ(s.GetText(0, 42), "");
  s.SetText(-1, PAGECOL_CONTENT, "x");
  s.DeleteRow(3);
  EXPECT_EQ(s.Count(), 1);
}

TEST(PageStore, SelectionWalkAndSingleFocus) {
  PageStore s;
  s.InsertPages(0, Pages(6), false);
  s.SetState(1, true, true);
  s.SetState(4, true, true);
  EXPECT_EQ(s.SelectedCount(), 2);
  EXPECT_EQ(s.FirstSelected(), 1);
  EXPECT_EQ(s.NextSelected(1), 4);
  EXPECT_EQ(s.NextSelected(4), -1);
  EXPECT_FALSE(s.IsFocused(1));
  EXPECT_TRUE(s.IsFocused(4));

  // Flags follow their rows through inserts and deletions.
  s.InsertRow(0, "new");
  EXPECT_TRUE(s.IsSelected(2));
  EXPECT_TRUE(s.IsFocused(5));
  s.DeleteRow(2);
  EXPECT_EQ(s.SelectedCount(), 1);
  EXPECT_EQ(s.FirstSelected(), 4);
  EXPECT_TRUE(s.IsFocused(4));
}

TEST(PageStore, DeleteSelectedRemovesRunsInOnePass) {
  PageStore s;
  Log log;
  s.InsertPages(0, Pages(7), false);
  for (int r : {1, 2, 5}) s.SetState(r, true, false);
  s.AddObserver(&log);
  EXPECT_EQ(s.DeleteSelected(), 3);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"about-remove 5 1", "remove 5 1",
                                                 "about-remove 1 2", "remove 1 2"}));
  EXPECT_EQ(s.Count(), 4);
  EXPECT_EQ(s.SelectedCount(), 0);
  EXPECT_EQ(s.GetText(1, PAGECOL_CONTENT), "p3");
}

}  // namespace
}  // namespace kelvora

/*
 * Tests PageStore, the row list of label pages: inserting, deleting and renumbering rows, the
 * per-row selection and focus flags, and the order in which observers hear of each change. Most
 * tests fill a store with Pages(n) and attach a logging observer only after that setup, so the
 * expected lists hold just the calls under test. The formats test counts live PageFormat sets to
 * show that pages share one set until a field differs. The thread test shows that copying and
 * dropping formats on several threads at once leaves the live count where it started.
 */
#include "document/page_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "document/vocabulary.h"

namespace kelvora {
namespace {

// Writes every notification as a line, in order.
struct Log : PageStoreObserver {
  // One entry per callback, such as "insert 0 3" for first row 0 and count 3; "change" and "state"
  // entries carry the first and last row instead of a count.
  std::vector<std::string> lines;
  void PagesAboutToBeInserted(int f, int n) override { Add("about-insert", f, n); }
  void PagesInserted(int f, int n) override { Add("insert", f, n); }
  void PagesAboutToBeRemoved(int f, int n) override { Add("about-remove", f, n); }
  void PagesRemoved(int f, int n) override { Add("remove", f, n); }
  void PagesChanged(int f, int l) override { Add("change", f, l); }
  void PagesAboutToBeRearranged() override { lines.push_back("about-rearrange"); }
  void PagesRearranged() override { lines.push_back("rearrange"); }
  void PagesStateChanged(int f, int l) override { Add("state", f, l); }
  void StoreCleared() override { lines.push_back("clear"); }
  void ColumnsSetUp() override { lines.push_back("columns"); }
  void Add(const char* what, int a, int b) {
    lines.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
  }
};

// Content is p0, p1, … so a test can tell which rows survived by their text alone.
std::vector<LabelPage> Pages(int n) {
  std::vector<LabelPage> out(static_cast<size_t>(n), LabelPage::NewPage());
  for (int i = 0; i < n; ++i)
    out[static_cast<size_t>(i)][PageColumn::Content] = "p" + std::to_string(i);
  return out;
}

TEST(PageStore, FocusMovesWithoutAMomentWithNone) {
  // What an observer sees of the focus while each row hears of its change.
  struct FocusLog : PageStoreObserver {
    // Lets the callback read FocusedRow at the very moment each row is told.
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
  // Attached after the insert, so only the state calls below are logged.
  s.AddObserver(&log);
  s.SetState(0, true, true);
  // Moving the focus from 0 to 2 tells row 0 first, and by then the focus already reads 2; it
  // never reads -1 in between.
  s.SetState(2, false, true);
  // Keeping row 2 unselected and dropping its focus leaves no focused row, while row 0 keeps its
  // selection.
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
  s.SetText(1, PageColumn::Content, "mid");
  // Renumbering from row 1 in a four-row store reports rows 1 to 3 as changed, hence "change 1 3".
  s.Renumber(1);
  s.DeleteRow(0);
  s.Clear();
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"columns", "about-insert 0 3", "insert 0 3",
                                      "about-insert 1 1", "insert 1 1", "change 1 1", "change 1 3",
                                      "about-remove 0 1", "remove 0 1", "clear"}));
  // Clear also forgets that the columns were set up.
  EXPECT_FALSE(s.ColumnsAreSetUp());
  s.RemoveObserver(&log);
}

TEST(PageStore, OutsideRowsGiveEmptyTextAndAreIgnored) {
  PageStore s;
  s.InsertPages(0, Pages(1), false);
  EXPECT_EQ(s.GetText(5, PageColumn::Content), "");
  EXPECT_EQ(s.GetText(0, 42), "");
  // A row of -1 and a row past the end are both out of range, so neither call changes anything.
  s.SetText(-1, PageColumn::Content, "x");
  s.DeleteRow(3);
  EXPECT_EQ(s.Count(), 1);
}

TEST(PageStore, SelectionWalkAndSingleFocus) {
  PageStore s;
  s.InsertPages(0, Pages(6), false);
  s.SetState(1, true, true);
  // Row 1 stays selected but loses the focus, since only one row holds it.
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
  // Deleting selected row 2 leaves one selected row, and the focused row 5 moves up to 4.
  s.DeleteRow(2);
  EXPECT_EQ(s.SelectedCount(), 1);
  EXPECT_EQ(s.FirstSelected(), 4);
  EXPECT_TRUE(s.IsFocused(4));
}

// A scattered selection goes in one pass, told once as a rearrangement (a list takes the rows
// anew); a single run is told as its removal. The focus follows its row or goes with it.
TEST(PageStore, DeleteSelectedRemovesRunsInOnePass) {
  // focused is the row given the focus before the delete; focusAfter is the expected FocusedRow,
  // -1 when that row was deleted. Example: in the first case three rows below row 6 go, so the
  // focus ends on 6 - 3 = 3.
  struct Case {
    std::vector<int> selected;
    int focused;
    std::vector<std::string> told;
    std::vector<std::string> left;
    int focusAfter;
  };
  const Case cases[] = {
      {{1, 2, 5}, 6, {"about-rearrange", "rearrange"}, {"p0", "p3", "p4", "p6"}, 3},
      {{1, 2, 5}, 2, {"about-rearrange", "rearrange"}, {"p0", "p3", "p4", "p6"}, -1},
      {{0, 2, 4, 6}, 3, {"about-rearrange", "rearrange"}, {"p1", "p3", "p5"}, 1},
      {{2, 3}, 4, {"about-remove 2 2", "remove 2 2"}, {"p0", "p1", "p4", "p5", "p6"}, 2},
  };
  for (const Case& c : cases) {
    PageStore s;
    Log log;
    s.InsertPages(0, Pages(7), false);
    for (int r : c.selected) s.SetState(r, true, false);
    // Passing the row's own selection keeps it as it is, so an unselected focused row (6, 3 or 4)
    // survives the delete.
    s.SetState(c.focused, s.IsSelected(c.focused), true);
    s.AddObserver(&log);
    EXPECT_EQ(s.DeleteSelected(), static_cast<int>(c.selected.size()));
    EXPECT_EQ(log.lines, c.told);
    std::vector<std::string> left;
    for (int i = 0; i < s.Count(); ++i) left.push_back(s.GetText(i, PageColumn::Content));
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(s.SelectedCount(), 0);
    EXPECT_EQ(s.FocusedRow(), c.focusAfter);
  }
}

// Flags of many rows at once, as a list's gesture leaves them: told once.
TEST(PageStore, SelectedFlagsInOneGo) {
  PageStore s;
  Log log;
  s.InsertPages(0, Pages(8), false);
  // Row 7 lies outside both flag runs below, so its selection and focus must stay.
  s.SetState(7, true, true);
  s.AddObserver(&log);
  // Five flags from row 0 set rows 0, 2, 3 and 4 and clear row 1; they are told as one state
  // change over rows 0 to 4.
  s.SetSelectedFlags(0, {1, 0, 1, 1, 1});
  // Three flags from row 3 clear rows 3 and 4 and set row 5, told as rows 3 to 5, which leaves 0,
  // 2, 5 and 7 selected.
  s.SetSelectedFlags(3, {0, 0, 1});
  EXPECT_EQ(log.lines, (std::vector<std::string>{"state 0 4", "state 3 5"}));
  std::vector<int> selected;
  for (int i = s.FirstSelected(); i >= 0; i = s.NextSelected(i)) selected.push_back(i);
  EXPECT_EQ(selected, (std::vector<int>{0, 2, 5, 7}));
  EXPECT_EQ(s.SelectedCount(), 4);
  EXPECT_TRUE(s.IsFocused(7));
  log.lines.clear();
  // One notification covers rows 0 to 7, and the focus goes as well.
  s.ClearSelection();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"state 0 7"}));
  EXPECT_EQ(s.SelectedCount(), 0);
  EXPECT_EQ(s.FocusedRow(), -1);
}

TEST(PageStore, NumbersArePositionsAndFormatsAreShared) {
  // Holding the new-page set here means formatsBefore already counts it, so neither the inserts
  // nor Clear should move the count.
  const PageFormat newPage;  // the new-page set, which lives on
  const size_t formatsBefore = PageFormat::LiveCount();
  PageStore s;
  s.InsertPages(0, Pages(1000), false);
  EXPECT_EQ(PageFormat::LiveCount(), formatsBefore);  // the same set for a thousand pages
  s.InsertRow(0);
  // The number is derived from the row position: after inserting at 0, row 1 reads "2".
  EXPECT_EQ(s.GetText(1, PageColumn::Number), "2");  // at once, before any renumbering
  EXPECT_EQ(s.View(1000)[PageColumn::Number], "1001");
  s.SetText(5, PageColumn::Number, "99");  // the number is not a text of its own
  EXPECT_EQ(s.GetText(5, PageColumn::Number), "6");

  // A changed font gives row 3 a format set of its own; setting the default text again makes it
  // equal row 4's set.
  s.SetText(3, PageColumn::Font, "0,Arial,12,b,n,n,n");
  EXPECT_EQ(s.GetText(3, PageColumn::Font), "0,Arial,12,b,n,n,n");
  EXPECT_EQ(s.GetText(4, PageColumn::Font), gbk::DEFAULT_FONT);
  EXPECT_FALSE(s.Record(3).format == s.Record(4).format);
  s.SetText(3, PageColumn::Font, gbk::DEFAULT_FONT);
  EXPECT_TRUE(s.Record(3).format == s.Record(4).format);

  // Page returns a copy; row 7 holds p6 because of the row inserted at 0, and Repeat comes from
  // the new page.
  const LabelPage copy = s.Page(7);
  EXPECT_EQ(copy[PageColumn::Number], "8");
  EXPECT_EQ(copy[PageColumn::Content], "p6");
  EXPECT_EQ(copy[PageColumn::Repeat], "1");
  // Views of a row or column out of range give empty text.
  EXPECT_EQ(s.View(-1)[PageColumn::Content], "");
  EXPECT_EQ(s.View(2)[42], "");
  s.Clear();
  EXPECT_EQ(PageFormat::LiveCount(), formatsBefore);  // released with the last page using it
}

TEST(PageFormat, SharedAcrossThreads) {
  // Formats made and dropped on several threads at once stay whole.
  const PageFormat newPage;
  const size_t before = PageFormat::LiveCount();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Each of four threads builds 2000 formats with Repeat set to i % 7 and copies one; a copy
    // that reads differently or compares unequal aborts the whole run.
    threads.emplace_back([t] {
      for (int i = 0; i < 2000; ++i) {
        PageFormat f = PageFormat().With(PageColumn::Repeat, std::to_string(i % 7));
        PageFormat g = f;
        if (g[PageColumn::Repeat] != std::to_string(i % 7) || !(f == g)) std::abort();
        // Even-numbered threads also replace f with a default format, so releasing a set and
        // reusing the default one overlap across threads.
        if (t % 2 == 0) f = PageFormat();
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // A count back at its starting value means every format made in the threads was released.
  EXPECT_EQ(PageFormat::LiveCount(), before);
}

}  // namespace
}  // namespace kelvora

// The preview shows the current page after every change of the current page or of its content,
// whatever made it: keys, clicks, delete, paste, undo and redo, import, format commands.
#include <gtest/gtest.h>

#include <functional>

#include "document/vocabulary.h"
#include "qtplatform/qt_gbk.h"
#include "support/temp_dir.h"
#include "ui/command_ids.h"
#include "ui/preview_dlg.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;

// Adds a five-page set-up and a readout of what the preview currently draws, so each test can
// compare the preview with the list's current page.
class PreviewFollowsTest : public WindowTest {
 protected:
  // Pages "P1".."P5", none selected.
  void FivePages() {
    AddPages(5);
    for (int i = 0; i < 5; ++i)
      Pages().SetText(i, PageColumn::Content, "P" + std::to_string(i + 1));
    // Clearing the history makes the first Ctrl+Z in a test undo that test's own change rather
    // than the set-up edits.
    Doc().History().Clear();
    // Lets queued updates run before the first check.
    QApplication::processEvents();
  }
  // The first row the preview draws, or "-" while it shows only the material.
  std::string Shown() {
    const std::optional<PageLayout>& p = View().Preview()->ShownPage();
    // A second row is appended after "|" only when it is not empty; the content "A\\nB" shows as
    // "A|B".
    return p ? p->row1 + (p->row2.empty() ? "" : "|" + p->row2) : "-";
  }
  testing::TempDir dir;
};

// Starting with nothing selected the preview shows "-". From P3 the keys give End P5, Home P1,
// Down P2, PageDown P5, Up P4, Ctrl+Home P1 and Shift+End P5.
TEST_F(PreviewFollowsTest, KeysAndClicks) {
  FivePages();
  ASSERT_NE(View().Preview(), nullptr);
  EXPECT_EQ(Shown(), "-");
  ClickCell(2, PageColumn::Number);
  EXPECT_EQ(Shown(), "P3");
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    const char* shown;
  };
  const Case cases[] = {
      {Qt::Key_End, Qt::NoModifier, "P5"},    {Qt::Key_Home, Qt::NoModifier, "P1"},
      {Qt::Key_Down, Qt::NoModifier, "P2"},   {Qt::Key_PageDown, Qt::NoModifier, "P5"},
      {Qt::Key_Up, Qt::NoModifier, "P4"},     {Qt::Key_Home, Qt::ControlModifier, "P1"},
      {Qt::Key_End, Qt::ShiftModifier, "P5"},
  };
  List().setFocus();
  for (const Case& c : cases) {
    Key(c.key, c.mods);
    EXPECT_EQ(Shown(), c.shown) << QKeySequence(c.key | c.mods).toString().toStdString();
  }
  ClickCell(4, PageColumn::Number);
  ClickCell(1, PageColumn::Number,
            Qt::ControlModifier);  // added to the selection: where the user is
  EXPECT_EQ(Shown(), "P2");
  ClickCell(1, PageColumn::Number,
            Qt::ControlModifier);  // taken out again: the page still selected
  EXPECT_EQ(Shown(), "P5");
}

// The cases run in order on one document, each starting from where the previous one left the
// current page, so reordering them changes the expected values.
TEST_F(PreviewFollowsTest, CommandsThatChangeTheCurrentPageOrItsContent) {
  FivePages();
  const std::string text = dir.File("wires.txt");
  testing::WriteBytes(text, "W1\r\nW2\r\n");
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"delete: the next page is the current one", [&] { Key(Qt::Key_Delete); }, "P4"},
      {"undo brings the page back", [&] { Key(Qt::Key_Z, Qt::ControlModifier); }, "P3"},
      {"redo deletes it again", [&] { Key(Qt::Key_Y, Qt::ControlModifier); }, "P4"},
      {"copy and paste over the current page",
       [&] {
         ClickCell(0, PageColumn::Number);
         Key(Qt::Key_C, Qt::ControlModifier);
         ClickCell(2, PageColumn::Number);
         Key(Qt::Key_V, Qt::ControlModifier);
       },
       "P1"},
      {"a format command", [&] { Command(CommandId::RowsTwo); }, "P1"},
      {"a cell edited in the page",
       [&] {
         Pages().SetText(2, PageColumn::Content, "A\\nB");
         QApplication::processEvents();
       },
       "A|B"},
      {"import: the pages made are selected",
       [&] {
         prompt.Choose(text);
         Command(CommandId::FileImport);
       },
       "W1"},
      {"insert page", [&] { Key(Qt::Key_F5); }, ""},
      {"delete the last page: none is current",
       [&] {
         List().setFocus();
         Key(Qt::Key_End);
         Key(Qt::Key_Delete);
       },
       "-"},
      {"delete all", [&] { Command(CommandId::DeleteAllPages); }, "-"},
      {"undo of delete all", [&] { Key(Qt::Key_Z, Qt::ControlModifier); }, "-"},
  };
  // Row 2 (P3) is made current before the first case, so the delete removes P3 and leaves P4
  // current.
  ClickCell(2, PageColumn::Number);
  ASSERT_EQ(Shown(), "P3");
  for (const Case& c : cases) {
    List().setFocus();
    c.run();
    QApplication::processEvents();
    EXPECT_EQ(Shown(), c.shown) << c.name;
    // Whatever the preview shows is the page the list calls current.
    const int row = CurrentPageRow(Pages());
    if (row >= 0) {
      EXPECT_EQ(MakePageLayout(Pages().Page(row), Doc().Settings().printMode).row1,
                View().Preview()->ShownPage()->row1)
          << c.name;
    }
  }
}

}  // namespace
}  // namespace kelvora

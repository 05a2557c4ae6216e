#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <set>

#include "app/pictures.h"
#include "ui/command_table.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;

QList<QKeySequence> Keys(const CommandEntry& c) {
  return QKeySequence::listFromString(QString::fromLatin1(c.keys));
}

TEST(CommandTable, EveryCommandHasOneEntryWithAnIdAndAHandler) {
  std::set<int> ids;
  std::set<int> places;
  const std::vector<const char*>& titles = MenuTitles();
  for (const CommandEntry& c : CommandTable()) {
    SCOPED_TRACE(c.id);
    EXPECT_NE(c.id, 0);
    EXPECT_TRUE(ids.insert(c.id).second) << "two entries";
    EXPECT_NE(c.run, nullptr);
    EXPECT_EQ(FindCommand(c.id), &c);
    if (c.toolbar > 0) {
      EXPECT_TRUE(places.insert(c.toolbar).second) << "two buttons in one place";
      EXPECT_FALSE(ToolbarPicture(c.id).isNull());
    }
    // Keys in portable text; a key a menu text names is the command's first key.
    EXPECT_EQ(QKeySequence::listToString(Keys(c)), QString::fromLatin1(c.keys));
    if (c.item == MenuItem::None) continue;
    ASSERT_NE(c.menu, nullptr);
    EXPECT_NE(std::find(titles.begin(), titles.end(), c.menu), titles.end());
    if (c.item == MenuItem::Text) {
      EXPECT_STRNE(c.text, "");
    }
    const QString named = CommandString(c.text).section('\t', 1).trimmed();
    if (!named.isEmpty()) {
      ASSERT_FALSE(Keys(c).isEmpty());
      EXPECT_EQ(named.toStdString(), Keys(c).first().toString().toStdString());
    }
  }
  EXPECT_EQ(FindCommand(0), nullptr);
}

// Every item of the menus, in order, is an entry of the table, as the entry has it.
TEST_F(WindowTest, MenusAreBuiltFromTheTable) {
  std::vector<int> shown;
  std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& path) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || a->text() == QString::fromUtf8("最近打开文件")) continue;
      if (a->menu() != nullptr) {
        walk(a->menu(), path + '/' + a->text());
        continue;
      }
      const CommandEntry* c = FindCommand(a->objectName().mid(3).toInt());
      ASSERT_NE(c, nullptr) << a->text().toStdString();
      SCOPED_TRACE(c->id);
      shown.push_back(c->id);
      EXPECT_EQ(MenuPath(*c), path);
      EXPECT_EQ(a, frame->Action(c->id));
      if (c->item == MenuItem::Text && c->liveText == nullptr) {
        EXPECT_EQ(a->text(), CommandString(c->text));
      }
      EXPECT_EQ(a->statusTip(), StatusPrompt(*c));
      EXPECT_EQ(a->shortcuts(), Keys(*c));
      EXPECT_EQ(a->isCheckable(), c->checked != nullptr);
    }
  };
  for (QAction* top : frame->menuBar()->actions()) walk(top->menu(), top->text());

  std::vector<int> inMenus;
  for (const CommandEntry& c : CommandTable()) {
    if (c.item != MenuItem::None) {
      inMenus.push_back(c.id);
    } else {
      // A key without an item is the window's own.
      EXPECT_TRUE(frame->actions().contains(frame->Action(c.id))) << c.id;
      EXPECT_EQ(frame->Action(c.id)->shortcuts(), Keys(c)) << c.id;
    }
  }
  EXPECT_EQ(shown, inMenus);
}

// The window's own commands reach the window; a view without one ignores them.
TEST_F(WindowTest, WindowCommandsToggleTheirBarsAndShowTheirState) {
  struct Case {
    int id;
    QWidget* bar;
  };
  const Case cases[] = {{ID_VIEW_TOOLBAR, frame->ToolBar()},
                        {ID_VIEW_STATUS_BAR, frame->statusBar()}};
  for (const Case& c : cases) {
    QAction* a = frame->Action(c.id);
    EXPECT_TRUE(a->isChecked()) << c.id;
    Command(c.id);
    EXPECT_FALSE(c.bar->isVisible()) << c.id;
    EXPECT_FALSE(a->isChecked()) << c.id;
    Command(c.id);
    EXPECT_TRUE(c.bar->isVisible()) << c.id;
    EXPECT_TRUE(a->isChecked()) << c.id;
  }

  LabelDocument other(prompt, profile);
  KelvoraView alone(other);
  for (int id : {ID_VIEW_TOOLBAR, ID_APP_EXIT, ID_FILE_CLOSE, ID_APP_ABOUT}) alone.OnCommand(id);
  EXPECT_FALSE(alone.IsCommandChecked(ID_VIEW_TOOLBAR));
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(dialogs.empty());
}

}  // namespace
}  // namespace kelvora

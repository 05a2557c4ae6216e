/*
 * Checks the command table against itself and against the built window. First, each entry needs a
 * unique name and id, a handler, a lookup that returns the entry itself, its own toolbar slot with
 * a picture, and keys kept in portable text. Then the menu bar is walked recursively, and its
 * items, paths, tips, keys and checkability must match the table in table order. Finally, the
 * window's own commands must toggle the tool bar and status bar, while a view without a window
 * ignores them.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "app/pictures.h"
#include "ui/command_table.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;

// Turns the entry's key text into the key sequences an action holds.
QList<QKeySequence> Keys(const CommandEntry& c) {
  return QKeySequence::listFromString(QString::fromLatin1(c.keys));
}

// The entry of an action, by its object name.
const CommandEntry* EntryNamed(const QString& name) {
  // Linear search by name; nullptr when no entry carries that name.
  for (const CommandEntry& c : CommandTable()) {
    if (name == QLatin1String(c.name)) return &c;
  }
  return nullptr;
}

TEST(CommandTable, EveryCommandHasOneEntryWithAnIdAndAHandler) {
  std::set<CommandId> ids;
  std::set<std::string> names;
  std::set<int> places;
  const std::vector<const char*>& titles = MenuTitles();
  for (const CommandEntry& c : CommandTable()) {
    SCOPED_TRACE(c.name);
    EXPECT_STRNE(c.name, "");
    EXPECT_TRUE(names.insert(c.name).second) << "two actions of one name";
    EXPECT_TRUE(ids.insert(c.id).second) << "two entries";
    EXPECT_NE(c.run, nullptr);
    // Address equality proves FindCommand returns the table's own entry, not a copy.
    EXPECT_EQ(FindCommand(c.id), &c);
    // Only a positive toolbar value asks for a button, and no two entries may claim the same slot.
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
    // The part of the menu text after the first tab is the key shown in the menu. In
    // "撤销(&U)\tCtrl+Z" that is "Ctrl+Z", and it must match the first key sequence.
    const QString named = CommandString(c.text).section('\t', 1).trimmed();
    if (!named.isEmpty()) {
      ASSERT_FALSE(Keys(c).isEmpty());
      EXPECT_EQ(named.toStdString(), Keys(c).first().toString().toStdString());
    }
  }
  // An id outside the table is not found.
  EXPECT_EQ(FindCommand(CommandId(-1)), nullptr);
}

// Every item of the menus, in order, is an entry of the table, as the entry has it.
TEST_F(WindowTest, MenusAreBuiltFromTheTable) {
  std::vector<std::string> shown;
  std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& path) {
    for (QAction* a : menu->actions()) {
      // The recent-files submenu is skipped whole, since its items are not table entries. This
      // check comes before the submenu test.
      if (a->isSeparator() || a->text() == QString::fromUtf8("最近打开文件")) continue;
      if (a->menu() != nullptr) {
        // Submenus extend the path as "title/subtitle", which MenuPath must reproduce.
        walk(a->menu(), path + '/' + a->text());
        continue;
      }
      const CommandEntry* c = EntryNamed(a->objectName());
      ASSERT_NE(c, nullptr) << a->text().toStdString();
      SCOPED_TRACE(c->name);
      shown.push_back(c->name);
      EXPECT_EQ(MenuPath(*c), path);
      EXPECT_EQ(a, frame->Action(c->id));
      // Entries with liveText change their text at run time, so only fixed texts are compared.
      if (c->item == MenuItem::Text && c->liveText == nullptr) {
        EXPECT_EQ(a->text(), CommandString(c->text));
      }
      EXPECT_EQ(a->statusTip(), StatusPrompt(*c));
      EXPECT_EQ(a->shortcuts(), Keys(*c));
      EXPECT_EQ(a->isCheckable(), c->checked != nullptr);
    }
  };
  for (QAction* top : frame->menuBar()->actions()) walk(top->menu(), top->text());

  std::vector<std::string> inMenus;
  for (const CommandEntry& c : CommandTable()) {
    if (c.item != MenuItem::None) {
      inMenus.push_back(c.name);
    } else {
      // A key without an item is the window's own.
      EXPECT_TRUE(frame->actions().contains(frame->Action(c.id))) << c.name;
      EXPECT_EQ(frame->Action(c.id)->shortcuts(), Keys(c)) << c.name;
    }
  }
  // The same sequence in the same order: the menus hold exactly the entries that have an item, in
  // table order.
  EXPECT_EQ(shown, inMenus);
}

// The window's own commands reach the window; a view without one ignores them.
TEST_F(WindowTest, WindowCommandsToggleTheirBarsAndShowTheirState) {
  struct Case {
    CommandId id;
    QWidget* bar;
  };
  const Case cases[] = {{CommandId::ViewToolBar, frame->ToolBar()},
                        {CommandId::ViewStatusBar, frame->statusBar()}};
  for (const Case& c : cases) {
    QAction* a = frame->Action(c.id);
    SCOPED_TRACE(a->objectName().toStdString());
    // Both bars start shown, and each command's checked state follows its bar's visibility through
    // two toggles.
    EXPECT_TRUE(a->isChecked());
    Command(c.id);
    EXPECT_FALSE(c.bar->isVisible());
    EXPECT_FALSE(a->isChecked());
    Command(c.id);
    EXPECT_TRUE(c.bar->isVisible());
    EXPECT_TRUE(a->isChecked());
  }

  LabelDocument other(prompt, profile);
  // A view built on a second document has no window, so window commands given to it must do
  // nothing: the tool bar is not checked, the main window stays up and no dialog opens.
  KelvoraView alone(other);
  for (CommandId id :
       {CommandId::ViewToolBar, CommandId::Exit, CommandId::FileClose, CommandId::About}) {
    alone.OnCommand(id);
  }
  EXPECT_FALSE(alone.IsCommandChecked(CommandId::ViewToolBar));
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(dialogs.empty());
}

}  // namespace
}  // namespace kelvora

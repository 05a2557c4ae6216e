// Every command of the menus with its menu text, status prompt, tool tip and key, in menu order.
#pragma once

#include <QKeySequence>
#include <QString>
#include <vector>

namespace kelvora {

struct CommandInfo {
  int id;
  const char* menu;    // the menu (or submenu path "格式(&F)/固定字体") it stands in
  const char* text;    // menu text, "\t" and the key's name included (Chinese, as in the source)
  const char* prompt;  // status prompt, "\n" and the tool tip when there is one
  QKeySequence key;    // empty: none
  bool separatorAfter;
};

// In menu order. The recent-file entries are not in it (they are built from the list).
const std::vector<CommandInfo>& CommandTable();
const CommandInfo* FindCommand(int id);

// The menu text as shown: in the language of the window; the Format menu's stored words as the
// page list shows them.
QString CommandText(const CommandInfo& c);
// A menu or submenu path ("格式(&F)/固定字体") as shown.
QString MenuText(const QString& path);
// The status prompt and the tool tip parts of a prompt, as shown.
QString StatusPrompt(const CommandInfo& c);
QString ToolTip(const CommandInfo& c);

// The toolbar's buttons in order; 0 stands for a gap.
const std::vector<int>& ToolbarLayout();

// The top-level menus in order.
const std::vector<const char*>& MenuTitles();

}  // namespace kelvora

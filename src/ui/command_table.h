// Every command of the menus with its menu text, status prompt, tool tip and key, in menu order.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

namespace kelvora {

struct CommandInfo {
  int id;
  const char* menu;      // the menu (or submenu path "格式(&F)/固定字体") it stands in
  const char* text;      // menu text, "\t" and the key's name included
  const char* prompt;    // status prompt, "\n" and the tool tip when there is one
  QKeySequence key;      // empty: none
  bool separatorAfter;
};

// In menu order. The recent-file entries are not in it (they are built from the list).
const std::vector<CommandInfo>& CommandTable();
const CommandInfo* FindCommand(int id);

// The status prompt and the tool tip parts of a prompt.
QString StatusPrompt(const CommandInfo& c);
QString ToolTip(const CommandInfo& c);

// The keys of a command: its own, and any further ones (Redo has two).
QList<QKeySequence> CommandKeys(const CommandInfo& c);

// The toolbar's buttons in order; 0 stands for a gap.
const std::vector<int>& ToolbarLayout();

// The top-level menus in order.
const std::vector<const char*>& MenuTitles();

}  // namespace kelvora

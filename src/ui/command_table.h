// The commands of the menus, keys and toolbar: one entry each, holding its id, texts, keys,
// toolbar place, handler, enabling rule and check rule. The main window builds its menus,
// toolbar and shortcuts from the table, and the view runs and enables commands through it, handing
// each a context (the table includes no view).
#pragma once

#include <QString>
#include <vector>

#include "ui/command_ids.h"

namespace kelvora {

class LabelDocument;
class DocumentFiles;
class FormatCommands;
class ClipboardCommands;
class FormatDialogs;

// What the view does for the commands that are its own: its dialogs, the preview, printing.
class CommandView {
 public:
  virtual void OnPrintSetup() = 0;
  virtual void OnFileImportTable() = 0;
  virtual void OnPrint() = 0;
  virtual void OnFormatCode() = 0;
  virtual void OnToggleSound() = 0;
  virtual void OnHelpManual() = 0;
  virtual void OnViewPreview() = 0;
  virtual void OnRefreshPreview() = 0;
  virtual void OnBkPicture() = 0;
  // The splash has gone: printing is possible.
  virtual bool PrintReady() const = 0;
  virtual bool PreviewShown() const = 0;

 protected:
  ~CommandView() = default;
};

// The window around the view, for the commands that act on the window itself.
class CommandWindow {
 public:
  virtual void ToggleToolBar() = 0;
  virtual bool ToolBarShown() const = 0;
  virtual void ToggleStatusBar() = 0;
  virtual bool StatusBarShown() const = 0;
  virtual void ShowAbout() = 0;
  // Asks the save question and closes the window.
  virtual void CloseWindow() = 0;

 protected:
  ~CommandWindow() = default;
};

// What a handler acts on, and what a rule reads: the document, its file and its command groups,
// and the view and the window for what only they do. The table knows no widget.
struct CommandContext {
  LabelDocument& doc;
  DocumentFiles& files;
  FormatCommands& format;
  ClipboardCommands& clipboard;
  FormatDialogs& dialogs;
  CommandView& view;
  CommandWindow& window;
};
struct CommandState {
  const LabelDocument& doc;
  const DocumentFiles& files;
  const FormatCommands& format;
  const ClipboardCommands& clipboard;
  const CommandView& view;
  const CommandWindow& window;
};

using CommandHandler = void (*)(CommandContext&);
using CommandRule = bool (*)(const CommandState&);
using CommandTextRule = QString (*)(const CommandState&);

// How a command stands in its menu.
enum class MenuItem {
  Text,        // an item with the entry's text
  RecentFile,  // an item of the recent-file list: the file's name, hidden while there is none
  None,        // no item: the command has its key only
};

struct CommandEntry {
  CommandId id;
  const char* name = "";  // its action's object name ("fileNew")
  MenuItem item = MenuItem::Text;
  const char* menu = nullptr;     // the menu it stands in (one of MenuTitles())
  const char* submenu = nullptr;  // the submenu of that menu, if any
  const char* text = "";          // menu text, "\t" and the key's name included
  const char* prompt = "";        // status prompt, "\n" and the tool tip when there is one
  const char* keys = "";          // shortcuts in portable text, "; " between two ("Ctrl+N")
  // Its place on the toolbar, 0 for none: buttons stand in the order of their places, with a gap
  // where the tens change.
  int toolbar = 0;
  bool separatorAfter = false;  // after a submenu's last item: after the submenu
  CommandHandler run = nullptr;
  CommandRule enabled = nullptr;       // null: always enabled
  CommandRule checked = nullptr;       // null: not checkable
  CommandTextRule liveText = nullptr;  // the text where it changes with the state
  CommandTextRule liveTip = nullptr;   // the tool tip where it changes with the state
};

// In menu order.
const std::vector<CommandEntry>& CommandTable();
const CommandEntry* FindCommand(CommandId id);

// A text of the table as shown, in the language of the window: the one place where the texts
// become QStrings. The Format menu's stored words and the column names come from the core's
// catalogue, the others through Qt's translation (context "Command").
QString CommandString(const char* text);
// The status prompt and the tool tip parts of a prompt.
QString StatusPrompt(const CommandEntry& c);
QString ToolTip(const CommandEntry& c);
// "格式(&O)" or "格式(&O)/字间距": the menu an item stands in.
QString MenuPath(const CommandEntry& c);

// The top-level menus in order.
const std::vector<const char*>& MenuTitles();

}  // namespace kelvora

/*
 * Holds the single table of every menu, key and toolbar command, together with the text lookups
 * the main window uses to show them. Each entry carries a handler that takes a CommandContext, and
 * optional enable, check and live-text rules that read a CommandState. The small functions above
 * the table supply those rules and the handlers shared by groups of commands. Texts are stored as
 * raw Chinese source strings and are resolved only when shown, through CommandString.
 * CommandString prefers the core's message catalogue for certain words and otherwise uses Qt
 * translation under "Command". A prompt packs the status-bar text and the tool tip, separated by a
 * newline.
 */
#include "ui/command_table.h"
#include "document/page_attributes.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <cstring>
#include <string>

#include "document/clipboard_commands.h"
#include "document/document_files.h"
#include "document/label_document.h"
#include "document/text_export.h"
#include "document/text_import.h"
#include "layout/format_commands.h"
#include "platform/messages.h"

namespace kelvora {
namespace {

// The name of an undo or redo step as the document gives it.
QString StepText(const std::string& text) { return QString::fromStdString(text); }

// Its menu text: "撤销 删除页面(&U)\tCtrl+Z", in English "&Undo Delete Pages\tCtrl+Z".
QString StepMenuText(const std::string& text, char accel, const char* key) {
  // In English the ampersand goes before the step's first letter, so accel only matters for the
  // other branch. For example, "Delete Pages" with "Ctrl+Z" becomes "&Delete Pages\tCtrl+Z".
  if (CurrentLanguage() == Language::English) return '&' + StepText(text) + '\t' + key;
  // For example, text "删除页面", accel 'U' and key "Ctrl+Z" give "删除页面(&U)\tCtrl+Z".
  return StepText(text) + QStringLiteral("(&%1)\t%2").arg(QChar(accel), QString::fromLatin1(key));
}

// Top-level menu titles; their order in MenuTitles() is the menu bar's order.
constexpr const char* kFile = QT_TRANSLATE_NOOP("Command", "文件(&F)");
constexpr const char* kEdit = QT_TRANSLATE_NOOP("Command", "编辑(&E)");
// Each menu has a letter of its own (Format's F is File's): Alt and one letter reaches any menu.
constexpr const char* kFormat = QT_TRANSLATE_NOOP("Command", "格式(&O)");
// Each title's mnemonic letter must differ from the others for Alt plus a letter to stay
// unambiguous.
constexpr const char* kView = QT_TRANSLATE_NOOP("Command", "查看(&V)");
constexpr const char* kHelp = QT_TRANSLATE_NOOP("Command", "帮助(&H)");

// The Format menu's stored words and the submenus named as the page list's columns are not
// marked: they are shown from the core's catalogue, as the page list shows them (CommandString).
constexpr const char* kFixedFont = QT_TRANSLATE_NOOP("Command", "固定字体");
// This submenu title is marked, so CommandString resolves it through the Qt catalogue under
// "Command".
constexpr const char* kSpacing = QT_TRANSLATE_NOOP("Command", "字间距");
// These three are found only if they equal a catalogued Chinese text byte for byte, because
// CommandString matches them with strcmp.
constexpr const char* kDirection = "方向";
constexpr const char* kRows = "行数";
constexpr const char* kFrame = "边框";

// --- enabling and check rules ----------------------------------------------------------------

bool HasPages(const CommandState& s) { return !s.doc.Pages().Empty(); }
// Enables the commands that act on the selected pages; it is false when pages exist but none is
// selected.
bool HasSelection(const CommandState& s) { return s.doc.Pages().SelectedCount() > 0; }
// A template yields one captureless function per list place (1..3), so each recent-file entry gets
// its own rule without a lambda.
template <int n>
bool HasRecentFile(const CommandState& s) {
  return s.files.OnUpdateRecentFile(n);
}
// Serves as the check rule of the preview toggle and as the enable rule of the refresh command, so
// both follow the same state.
bool PreviewShown(const CommandState& s) { return s.view.PreviewShown(); }

// --- handlers shared by a group of commands --------------------------------------------------

template <int n>
void OpenRecentFile(CommandContext& c) {
  // Place n is the same 1..3 that RecentFileCommand maps to FileRecent1..3.
  c.files.OnOpenRecentFile(n);
}
template <int n>
void FixedFont(CommandContext& c) {
  // The table passes 1 for 2 mm half-width, in menu order, up to 6 for 6 mm full-width.
  c.format.OnFixedFont(n);
}
template <int rows>
void SetRows(CommandContext& c) {
  // One function per row count; the table instantiates only 1 and 2.
  c.format.SetSelectedRows(rows);
}
template <TextDirection direction>
void SetDirection(CommandContext& c) {
  // Like the rows, frame and spacing handlers, this applies the value to the selected pages
  // through the format commands.
  c.format.SetSelectedDirection(direction);
}
template <FrameShape frame>
void SetFrame(CommandContext& c) {
  c.format.SetSelectedFrame(frame);
}
template <CharSpacing spacing>
void SetSpacing(CommandContext& c) {
  // Spacing entries are enabled only while a page is selected (HasSelection).
  c.format.SetSelectedSpacing(spacing);
}

}  // namespace

const std::vector<const char*>& MenuTitles() {
  // Built once on first call; it returns source texts, which are displayed through CommandString
  // like every other text.
  static const std::vector<const char*> titles = {kFile, kEdit, kFormat, kView, kHelp};
  return titles;
}

// One entry per command, in menu order. To add a command: give it a name in command_ids.h and
// an entry here (its action's name, menu, texts, keys, handler, and the rules when it is not
// always enabled or is checkable); the main window makes its menu item, toolbar button and shortcut
// from the entry. A new top-level menu goes into MenuTitles(), a toolbar button's picture into
// app/pictures.cpp. Texts are marked for translation under the context "Command".
const std::vector<CommandEntry>& CommandTable() {
  // A function-local static, built once on first use. Because the table lives until exit, the
  // pointers from FindCommand stay valid. Designated initialisers must follow CommandEntry's
  // member order, which is why, for example, .item precedes .menu and .separatorAfter precedes
  // .run; an omitted field takes its default. FileClose uses MenuItem::None and has no .menu, so
  // it contributes only its key.
  static const std::vector<CommandEntry> table = {
      // File
      {.id = CommandId::FileNew,
       .name = "fileNew",
       .menu = kFile,
       .text = QT_TRANSLATE_NOOP("Command", "新建(&N)\tCtrl+N"),
       .prompt = QT_TRANSLATE_NOOP("Command", "建立新文档\n新建"),
       .keys = "Ctrl+N",
       .toolbar = 10,
       .run = [](CommandContext& c) { c.files.OnFileNew(); }},
      {.id = CommandId::FileOpen,
       .name = "fileOpen",
       .menu = kFile,
       .text = QT_TRANSLATE_NOOP("Command", "打开(&O)...\tCtrl+O"),
       .prompt = QT_TRANSLATE_NOOP("Command", "打开一个现有文档\n打开"),
       .keys = "Ctrl+O",
       .toolbar = 11,
       .separatorAfter = true,
       .run = [](CommandContext& c) { c.files.OnFileOpen(); }},
      {.id = CommandId::FileSave,
       .name = "fileSave",
       .menu = kFile,
       .text = QT_TRANSLATE_NOOP("Command", "保存(&S)\tCtrl+S"),
       .prompt = QT_TRANSLATE_NOOP("Command", "保存活动文档\n保存"),
       .keys = "Ctrl+S",
       .toolbar = 12,
       .run = [](CommandContext& c) { c.files.OnFileSave(); },
       .enabled = HasPages},
      {.id = CommandId::FileSaveAs,
       .name = "fileSaveAs",
       .menu = kFile,
       .text = QT_TRANSLATE_NOOP("Command", "另存为(&A)..."),
       .prompt = QT_TRANSLATE_NOOP("Command", "将活动文档以一个新文件名保存\n另存为"),
       .separatorAfter = true,
       .run = [](CommandContext& c) { c.files.OnFileSaveAs(); },
       .enabled = HasPages},
      {.id = CommandId::PrintSetup,
       .name = "printSetup",
       .menu = kFile,
       .text = QT_TRANSLATE_NOOP("Command", "打印设置..."),
       .prompt = QT_TRANSLATE_NOOP("Command", "设置打印的材料，打印方式及打印内容\n打印设置"),
       .toolbar = 40,
       .run = [](CommandContext& c) { c.view.OnPrintSetup(); }},
      {.id = CommandId::Print,
       .name = "print",
       .menu = kFile,
       .text = QT_TRANSLATE_NOOP("Command", "打印..."),
       .prompt = QT_TRANSLATE_NOOP("Command", "向打印输出要打印内容\n打印"),
       .keys = "Ctrl+P",
       .toolbar = 41,
       .separatorAfter = true,
       .run = [](CommandContext& c) { c.view.OnPrint(); },
       // Printing waits for the splash to go.
       .enabled = [](const CommandState& s) { return s.view.PrintReady() && HasPages(s); }},
      {.id = CommandId::FileExport,
       .name = "fileExport",
       .menu = kFile,
       .text = QT_TRANSLATE_NOOP("Command", "导出..."),
       .prompt = QT_TRANSLATE_NOOP("Command", "将数据导出到文件中\n导出"),
       .run = [](CommandContext& c) { OnFileExport(c.doc); },
       .enabled = [](const CommandState& s) { return OnUpdateFileExport(s.doc); }},
      {.id = CommandId::FileImport,
       .name = "fileImport",
       .menu = kFile,
       .text = QT_TRANSLATE_NOOP("Command", "导入..."),
       .prompt = QT_TRANSLATE_NOOP("Command", "将数据从其它文件加入到当前编辑环境中\n导入"),
       .run = [](CommandContext& c) { OnFileImport(c.doc); }},
      {.id = CommandId::FileImportTable,
       .name = "fileImportTable",
       .menu = kFile,
       .text = QT_TRANSLATE_NOOP("Command", "导入表格..."),
       .prompt = QT_TRANSLATE_NOOP(
           "Command", "将表格文件中每一行的数据作为一个页面加入到当前编辑环境中\n导入表格"),
       .separatorAfter = true,
       .run = [](CommandContext& c) { c.view.OnFileImportTable(); }},
      // The recent files, between the imports and Exit, each part closed by a separator.
      {.id = CommandId::FileRecent1,
       .name = "fileRecent1",
       .item = MenuItem::RecentFile,
       .menu = kFile,
       .prompt = QT_TRANSLATE_NOOP("Command", "打开该文档"),
       .run = OpenRecentFile<1>,
       .enabled = HasRecentFile<1>},
      {.id = CommandId::FileRecent2,
       .name = "fileRecent2",
       .item = MenuItem::RecentFile,
       .menu = kFile,
       .prompt = QT_TRANSLATE_NOOP("Command", "打开该文档"),
       .run = OpenRecentFile<2>,
       .enabled = HasRecentFile<2>},
      {.id = CommandId::FileRecent3,
       .name = "fileRecent3",
       .item = MenuItem::RecentFile,
       .menu = kFile,
       .prompt = QT_TRANSLATE_NOOP("Command", "打开该文档"),
       .separatorAfter = true,
       .run = OpenRecentFile<3>,
       .enabled = HasRecentFile<3>},
      {.id = CommandId::Exit,
       .name = "exit",
       .menu = kFile,
       .text = QT_TRANSLATE_NOOP("Command", "退出(&X)"),
       .prompt = QT_TRANSLATE_NOOP("Command", "退出应用程序\n退出"),
       .run = [](CommandContext& c) { c.window.CloseWindow(); }},
      // The close-document key has no menu item: it asks the save question and closes the window.
      {.id = CommandId::FileClose,
       .name = "fileClose",
       .item = MenuItem::None,
       .prompt = QT_TRANSLATE_NOOP("Command", "关闭活动文档"),
       .keys = "Ctrl+D",
       .run = [](CommandContext& c) { c.window.CloseWindow(); }},

      // Edit
      // Undo and redo name their step once there is one: "撤销 删除页面".
      {.id = CommandId::EditUndo,
       .name = "editUndo",
       .menu = kEdit,
       .text = QT_TRANSLATE_NOOP("Command", "撤销(&U)\tCtrl+Z"),
       .prompt = QT_TRANSLATE_NOOP("Command", "撤销最后一步操作\n撤销"),
       .keys = "Ctrl+Z",
       .toolbar = 30,
       .run = [](CommandContext& c) { c.doc.OnEditUndo(); },
       .enabled = [](const CommandState& s) { return s.doc.OnUpdateEditUndo(); },
       .liveText =
           [](const CommandState& s) { return StepMenuText(s.doc.UndoText(), 'U', "Ctrl+Z"); },
       .liveTip = [](const CommandState& s) { return StepText(s.doc.UndoText()); }},
      {.id = CommandId::EditRedo,
       .name = "editRedo",
       .menu = kEdit,
       .text = QT_TRANSLATE_NOOP("Command", "重做(&R)\tCtrl+Y"),
       .prompt = QT_TRANSLATE_NOOP("Command", "重新执行先前已撤销的操作\n重做"),
       .keys = "Ctrl+Y; Ctrl+Shift+Z",
       .toolbar = 31,
       .separatorAfter = true,
       .run = [](CommandContext& c) { c.doc.OnEditRedo(); },
       .enabled = [](const CommandState& s) { return s.doc.OnUpdateEditRedo(); },
       .liveText =
           [](const CommandState& s) { return StepMenuText(s.doc.RedoText(), 'R', "Ctrl+Y"); },
       .liveTip = [](const CommandState& s) { return StepText(s.doc.RedoText()); }},
      {.id = CommandId::EditCut,
       .name = "editCut",
       .menu = kEdit,
       .text = QT_TRANSLATE_NOOP("Command", "剪切(&T)\tCtrl+X"),
       .prompt = QT_TRANSLATE_NOOP("Command", "剪切被选对象并将其置于剪贴板上\n剪切"),
       .keys = "Ctrl+X",
       .toolbar = 20,
       .run = [](CommandContext& c) { c.clipboard.OnEditCut(); },
       .enabled = [](const CommandState& s) { return s.clipboard.OnUpdateEditCut(); }},
      {.id = CommandId::EditCopy,
       .name = "editCopy",
       .menu = kEdit,
       .text = QT_TRANSLATE_NOOP("Command", "复制(&C)\tCtrl+C"),
       .prompt = QT_TRANSLATE_NOOP("Command", "复制被选对象并将其置于剪贴板上\n复制"),
       .keys = "Ctrl+C",
       .toolbar = 21,
       .run = [](CommandContext& c) { c.clipboard.OnEditCopy(); },
       .enabled = [](const CommandState& s) { return s.clipboard.OnUpdateEditCopy(); }},
      {.id = CommandId::EditPaste,
       .name = "editPaste",
       .menu = kEdit,
       .text = QT_TRANSLATE_NOOP("Command", "粘贴(&P)\tCtrl+V"),
       .prompt = QT_TRANSLATE_NOOP("Command", "插入剪贴板内容\n粘贴"),
       .keys = "Ctrl+V",
       .toolbar = 22,
       .separatorAfter = true,
       .run = [](CommandContext& c) { c.clipboard.OnEditPaste(); },
       .enabled = [](const CommandState& s) { return s.clipboard.OnUpdateEditPaste(); }},
      {.id = CommandId::InsertPage,
       .name = "insertPage",
       .menu = kEdit,
       .text = QT_TRANSLATE_NOOP("Command", "插入页面(&G)\t  F5"),
       .prompt = QT_TRANSLATE_NOOP("Command", "在当前位置的后面插入页面\n插入页面"),
       .keys = "F5",
       .toolbar = 50,
       .run = [](CommandContext& c) { c.doc.OnInsertPage(); }},
      {.id = CommandId::DeleteSelectedPages,
       .name = "deleteSelectedPages",
       .menu = kEdit,
       .text = QT_TRANSLATE_NOOP("Command", "删除选中页\t  Del"),
       .prompt = QT_TRANSLATE_NOOP("Command", "删除当前页\n删除当前页"),
       .keys = "Del",
       .run = [](CommandContext& c) { c.doc.OnDeleteSelectedPages(); },
       .enabled = HasSelection},
      {.id = CommandId::DeleteAllPages,
       .name = "deleteAllPages",
       .menu = kEdit,
       .text = "删除所有页",  // shown from the catalogue (a step name too)
       .prompt = QT_TRANSLATE_NOOP("Command", "删除所有的页\n全部删除"),
       .separatorAfter = true,
       .run = [](CommandContext& c) { c.doc.OnDeleteAllPages(); },
       .enabled = HasPages},
      {.id = CommandId::MovePageUp,
       .name = "movePageUp",
       .menu = kEdit,
       .text = "上移页面",  // shown from the catalogue (a step name too)
       .prompt = QT_TRANSLATE_NOOP("Command", "将页面向上移动"),
       .keys = "Ctrl+Up",
       .run = [](CommandContext& c) { c.doc.OnMovePageUp(); },
       .enabled = [](const CommandState& s) { return s.doc.OnUpdateMovePageUp(); }},
      {.id = CommandId::MovePageDown,
       .name = "movePageDown",
       .menu = kEdit,
       .text = "下移页面",  // shown from the catalogue (a step name too)
       .prompt = QT_TRANSLATE_NOOP("Command", "将页面向下移动"),
       .keys = "Ctrl+Down",
       .run = [](CommandContext& c) { c.doc.OnMovePageDown(); },
       .enabled = [](const CommandState& s) { return s.doc.OnUpdateMovePageDown(); }},

      // Format
      {.id = CommandId::FormatFont,
       .name = "formatFont",
       .menu = kFormat,
       .text = QT_TRANSLATE_NOOP("Command", "字体..."),
       .prompt = QT_TRANSLATE_NOOP("Command", "设置字体大小\n字体"),
       .toolbar = 60,
       .run = [](CommandContext& c) { c.format.OnFormatFont(c.dialogs); },
       .enabled = [](const CommandState& s) { return s.format.OnUpdateFormatFont(); }},
      {.id = CommandId::FixedFont2mmHalf,
       .name = "fixedFont2mmHalf",
       .menu = kFormat,
       .submenu = kFixedFont,
       .text = QT_TRANSLATE_NOOP("Command", "2毫米半角"),
       .prompt = QT_TRANSLATE_NOOP("Command", "字体大小为2毫米半角"),
       .run = FixedFont<1>,
       .enabled = [](const CommandState& s) { return s.format.OnUpdateFixedFont(); }},
      {.id = CommandId::FixedFont2mmFull,
       .name = "fixedFont2mmFull",
       .menu = kFormat,
       .submenu = kFixedFont,
       .text = QT_TRANSLATE_NOOP("Command", "2毫米全角"),
       .prompt = QT_TRANSLATE_NOOP("Command", "字体大小为2毫米全角"),
       .run = FixedFont<2>,
       .enabled = [](const CommandState& s) { return s.format.OnUpdateFixedFont(); }},
      {.id = CommandId::FixedFont3mmHalf,
       .name = "fixedFont3mmHalf",
       .menu = kFormat,
       .submenu = kFixedFont,
       .text = QT_TRANSLATE_NOOP("Command", "3毫米半角"),
       .prompt = QT_TRANSLATE_NOOP("Command", "字体大小为3毫米半角"),
       .run = FixedFont<3>,
       .enabled = [](const CommandState& s) { return s.format.OnUpdateFixedFont(); }},
      {.id = CommandId::FixedFont3mmFull,
       .name = "fixedFont3mmFull",
       .menu = kFormat,
       .submenu = kFixedFont,
       .text = QT_TRANSLATE_NOOP("Command", "3毫米全角"),
       .prompt = QT_TRANSLATE_NOOP("Command", "字体大小为3毫米全角"),
       .run = FixedFont<4>,
       .enabled = [](const CommandState& s) { return s.format.OnUpdateFixedFont(); }},
      {.id = CommandId::FixedFont6mmHalf,
       .name = "fixedFont6mmHalf",
       .menu = kFormat,
       .submenu = kFixedFont,
       .text = QT_TRANSLATE_NOOP("Command", "6毫米半角"),
       .prompt = QT_TRANSLATE_NOOP("Command", "字体大小为6毫米半角"),
       .run = FixedFont<5>,
       .enabled = [](const CommandState& s) { return s.format.OnUpdateFixedFont(); }},
      {.id = CommandId::FixedFont6mmFull,
       .name = "fixedFont6mmFull",
       .menu = kFormat,
       .submenu = kFixedFont,
       .text = QT_TRANSLATE_NOOP("Command", "6毫米全角"),
       .prompt = QT_TRANSLATE_NOOP("Command", "字体大小为6毫米全角"),
       .run = FixedFont<6>,
       .enabled = [](const CommandState& s) { return s.format.OnUpdateFixedFont(); }},
      {.id = CommandId::SpacingNarrow,
       .name = "spacingNarrow",
       .menu = kFormat,
       .submenu = kSpacing,
       .text = "窄",
       .prompt = QT_TRANSLATE_NOOP("Command", "字符间距为0毫米"),
       .run = SetSpacing<CharSpacing::Narrow>,
       .enabled = HasSelection},
      {.id = CommandId::SpacingMedium,
       .name = "spacingMedium",
       .menu = kFormat,
       .submenu = kSpacing,
       .text = "中",
       .prompt = QT_TRANSLATE_NOOP("Command", "字符间距为0.5毫米"),
       .run = SetSpacing<CharSpacing::Medium>,
       .enabled = HasSelection},
      {.id = CommandId::SpacingWide,
       .name = "spacingWide",
       .menu = kFormat,
       .submenu = kSpacing,
       .text = "宽",
       .prompt = QT_TRANSLATE_NOOP("Command", "字符间距为1.0毫米"),
       .separatorAfter = true,
       .run = SetSpacing<CharSpacing::Wide>,
       .enabled = HasSelection},
      {.id = CommandId::DirectionHorizontal,
       .name = "directionHorizontal",
       .menu = kFormat,
       .submenu = kDirection,
       .text = "水平/水平",
       .prompt = QT_TRANSLATE_NOOP("Command", "水平显示文本"),
       .run = SetDirection<TextDirection::Horizontal>,
       .enabled = HasSelection},
      {.id = CommandId::DirectionVertical,
       .name = "directionVertical",
       .menu = kFormat,
       .submenu = kDirection,
       .text = "垂直/垂直",
       .prompt = QT_TRANSLATE_NOOP("Command", "垂直显示文本"),
       .run = SetDirection<TextDirection::Vertical>,
       .enabled = HasSelection},
      {.id = CommandId::DirectionVerticalHorizontal,
       .name = "directionVerticalHorizontal",
       .menu = kFormat,
       .submenu = kDirection,
       .text = "垂直/水平",
       .prompt = QT_TRANSLATE_NOOP("Command", "垂直/水平显示文本"),
       .run = SetDirection<TextDirection::VerticalHorizontal>,
       .enabled = HasSelection},
      {.id = CommandId::RowsOne,
       .name = "rowsOne",
       .menu = kFormat,
       .submenu = kRows,
       .text = QT_TRANSLATE_NOOP("Command", "一行"),
       .prompt = QT_TRANSLATE_NOOP("Command", "只显示一行文本"),
       .run = SetRows<1>,
       .enabled = HasSelection},
      {.id = CommandId::RowsTwo,
       .name = "rowsTwo",
       .menu = kFormat,
       .submenu = kRows,
       .text = QT_TRANSLATE_NOOP("Command", "两行"),
       .prompt = QT_TRANSLATE_NOOP("Command", "将文本在两行显示"),
       .run = SetRows<2>,
       .enabled = HasSelection},
      {.id = CommandId::FrameNone,
       .name = "frameNone",
       .menu = kFormat,
       .submenu = kFrame,
       .text = "无",
       .prompt = QT_TRANSLATE_NOOP("Command", "没有边框"),
       .run = SetFrame<FrameShape::None>,
       .enabled = HasSelection},
      {.id = CommandId::FrameSquare,
       .name = "frameSquare",
       .menu = kFormat,
       .submenu = kFrame,
       .text = "方框",
       .prompt = QT_TRANSLATE_NOOP("Command", "在文本周围画方框"),
       .run = SetFrame<FrameShape::Square>,
       .enabled = HasSelection},
      {.id = CommandId::FrameRound,
       .name = "frameRound",
       .menu = kFormat,
       .submenu = kFrame,
       .text = "圆框",
       .prompt = QT_TRANSLATE_NOOP("Command", "在文本周围画圆框"),
       .run = SetFrame<FrameShape::Round>,
       .enabled = HasSelection},
      {.id = CommandId::FramePointed,
       .name = "framePointed",
       .menu = kFormat,
       .submenu = kFrame,
       .text = "尖框",
       .prompt = QT_TRANSLATE_NOOP("Command", "在文本周围画尖框"),
       .run = SetFrame<FrameShape::Pointed>,
       .enabled = HasSelection},
      {.id = CommandId::FrameLeftPointed,
       .name = "frameLeftPointed",
       .menu = kFormat,
       .submenu = kFrame,
       .text = "左尖框",
       .prompt = QT_TRANSLATE_NOOP("Command", "在文本周围画左边为尖角形的边框"),
       .run = SetFrame<FrameShape::LeftPointed>,
       .enabled = HasSelection},
      {.id = CommandId::FrameRightPointed,
       .name = "frameRightPointed",
       .menu = kFormat,
       .submenu = kFrame,
       .text = "右尖框",
       .prompt = QT_TRANSLATE_NOOP("Command", "在文本周围画右边为尖角形的边框"),
       .separatorAfter = true,
       .run = SetFrame<FrameShape::RightPointed>,
       .enabled = HasSelection},
      {.id = CommandId::FormatLength,
       .name = "formatLength",
       .menu = kFormat,
       .text = QT_TRANSLATE_NOOP("Command", "长度..."),
       .prompt = QT_TRANSLATE_NOOP("Command", "设置打印页面长度\n长度"),
       .toolbar = 61,
       .run = [](CommandContext& c) { c.format.OnFormatLength(c.dialogs); },
       .enabled = HasSelection},
      {.id = CommandId::FormatRepeat,
       .name = "formatRepeat",
       .menu = kFormat,
       .text = QT_TRANSLATE_NOOP("Command", "次数..."),
       .prompt = QT_TRANSLATE_NOOP("Command", "本页重复打印次数\n重复次数"),
       .toolbar = 62,
       .run = [](CommandContext& c) { c.format.OnFormatRepeat(c.dialogs); },
       .enabled = HasSelection},
      {.id = CommandId::FormatCode,
       .name = "formatCode",
       .menu = kFormat,
       .text = QT_TRANSLATE_NOOP("Command", "代码..."),
       .prompt = QT_TRANSLATE_NOOP(
           "Command", "在选中页面的文字旁加入或修改代码（DataMatrix、QR、Code 128）\n代码"),
       .run = [](CommandContext& c) { c.view.OnFormatCode(); },
       .enabled = HasSelection},

      // View
      {.id = CommandId::ViewToolBar,
       .name = "viewToolBar",
       .menu = kView,
       .text = QT_TRANSLATE_NOOP("Command", "工具栏(&T)"),
       .prompt = QT_TRANSLATE_NOOP("Command", "显示或隐藏工具栏\n显隐工具栏"),
       .run = [](CommandContext& c) { c.window.ToggleToolBar(); },
       .checked = [](const CommandState& s) { return s.window.ToolBarShown(); }},
      {.id = CommandId::ViewStatusBar,
       .name = "viewStatusBar",
       .menu = kView,
       .text = QT_TRANSLATE_NOOP("Command", "状态栏(&S)"),
       .prompt = QT_TRANSLATE_NOOP("Command", "显示或隐藏状态栏\n显隐状态栏"),
       .separatorAfter = true,
       .run = [](CommandContext& c) { c.window.ToggleStatusBar(); },
       .checked = [](const CommandState& s) { return s.window.StatusBarShown(); }},
      {.id = CommandId::BackgroundPicture,
       .name = "backgroundPicture",
       .menu = kView,
       .text = QT_TRANSLATE_NOOP("Command", "背景图片..."),
       .prompt = QT_TRANSLATE_NOOP("Command", "设置作为显示背景的打印材料图片"),
       .separatorAfter = true,
       .run = [](CommandContext& c) { c.view.OnBkPicture(); }},
      {.id = CommandId::ToggleSound,
       .name = "toggleSound",
       .menu = kView,
       .text = QT_TRANSLATE_NOOP("Command", "打开声音提示"),
       .prompt = QT_TRANSLATE_NOOP("Command", "打开或者关闭声音提示"),
       .separatorAfter = true,
       .run = [](CommandContext& c) { c.view.OnToggleSound(); },
       // The switch names what it would do.
       .liveText =
           [](const CommandState& s) {
             // Both strings are marked for the translation tool, and CommandString resolves
             // whichever applies at display time. While sound is on, the item reads "关闭声音提示".
             return CommandString(s.doc.SoundOn() ? QT_TRANSLATE_NOOP("Command", "关闭声音提示")
                                                  : QT_TRANSLATE_NOOP("Command", "打开声音提示"));
           }},
      {.id = CommandId::ViewPreview,
       .name = "viewPreview",
       .menu = kView,
       .text = QT_TRANSLATE_NOOP("Command", "预览窗口\tF6"),
       .prompt = QT_TRANSLATE_NOOP("Command", "显示/不显示图片预览窗口"),
       .keys = "F6",
       .run = [](CommandContext& c) { c.view.OnViewPreview(); },
       .checked = PreviewShown},
      {.id = CommandId::RefreshPreview,
       .name = "refreshPreview",
       .menu = kView,
       .text = QT_TRANSLATE_NOOP("Command", "刷新预览窗口"),
       .prompt = QT_TRANSLATE_NOOP("Command", "刷新预览窗口上显示的图形"),
       .run = [](CommandContext& c) { c.view.OnRefreshPreview(); },
       .enabled = PreviewShown},

      // Help
      {.id = CommandId::HelpManual,
       .name = "helpManual",
       .menu = kHelp,
       .text = QT_TRANSLATE_NOOP("Command", "使用手册"),
       .prompt = QT_TRANSLATE_NOOP("Command", "联机帮助\n使用手册"),
       .separatorAfter = true,
       .run = [](CommandContext& c) { c.view.OnHelpManual(); }},
      {.id = CommandId::About,
       .name = "about",
       .menu = kHelp,
       .text = QT_TRANSLATE_NOOP("Command", "关于(&A)..."),
       .prompt = QT_TRANSLATE_NOOP("Command", "显示程序信息，版本号和版权\n关于"),
       .toolbar = 70,
       .run = [](CommandContext& c) { c.window.ShowAbout(); }},
  };
  // Returns the same static vector on every call.
  return table;
}

// Performs a linear scan and returns the first entry with this id. Every CommandId above has an
// entry, so nullptr arises only for an id added without one; callers must still check it.
const CommandEntry* FindCommand(CommandId id) {
  for (const CommandEntry& c : CommandTable()) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

QString CommandString(const char* text) {
  // The catalogue's texts: the stored words of the Format menu, the column names and the step
  // names that are menu texts as well.
  static constexpr Msg kCatalogued[] = {
      Msg::WordNarrow,       Msg::WordMedium,           Msg::WordWide,
      Msg::WordHorizontal,   Msg::WordVertical,         Msg::WordAcross,
      Msg::WordFrameNone,    Msg::WordFrameSquare,      Msg::WordFrameRound,
      Msg::WordFramePointed, Msg::WordFrameLeftPointed, Msg::WordFrameRightPointed,
      Msg::ColumnDirection,  Msg::ColumnRows,           Msg::ColumnFrame,
      Msg::StepDeleteAll,    Msg::StepMoveUp,           Msg::StepMoveDown};
  // text must not be null, because strcmp reads it. Each catalogued message is compared in its
  // Chinese form, the form the table stores.
  for (Msg id : kCatalogued) {
    // On a match the catalogue's own rendering, Text(id), is returned, so menus show the same
    // words as the page list and the undo steps.
    if (std::strcmp(text, Text(id, Language::Chinese)) == 0) return QString::fromUtf8(Text(id));
  }
  // Falls back to Qt translation; QCoreApplication::translate returns the source text unchanged
  // when it finds no translation.
  return QCoreApplication::translate("Command", text);
}

// The translated prompt is split after translation, so a translation must keep the newline.
// "建立新文档\n新建" gives "建立新文档"; a prompt without a newline is used whole.
QString StatusPrompt(const CommandEntry& c) { return CommandString(c.prompt).section('\n', 0, 0); }

// section('\n', 1) returns everything after the first newline, so "建立新文档\n新建" gives "新建".
QString ToolTip(const CommandEntry& c) {
  const QString p = CommandString(c.prompt);
  // A prompt without a newline, such as "打开该文档", yields no tool tip at all.
  return p.contains('\n') ? p.section('\n', 1) : QString();
}

// Joins the translated menu and submenu titles with '/', mnemonics included, for example
// "格式(&O)/字间距".
QString MenuPath(const CommandEntry& c) {
  const QString menu = CommandString(c.menu);
  // An entry without a submenu sits directly in its menu, so the path is just the menu title.
  return c.submenu == nullptr ? menu : menu + '/' + CommandString(c.submenu);
}

}  // namespace kelvora

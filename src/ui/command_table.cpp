#include "ui/command_table.h"

#include <QCoreApplication>
#include <optional>
#include <utility>

#include "platform/messages.h"
#include "ui/command_ids.h"

namespace kelvora {
namespace {

// The texts are translated where they are shown (CommandText, MenuText, StatusPrompt, ToolTip);
// QT_TRANSLATE_NOOP marks them for lupdate.

constexpr char kFile[] = QT_TRANSLATE_NOOP("CommandTable", "文件(&F)");
constexpr char kEdit[] = QT_TRANSLATE_NOOP("CommandTable", "编辑(&E)");
constexpr char kFormat[] = QT_TRANSLATE_NOOP("CommandTable", "格式(&F)");
constexpr char kView[] = QT_TRANSLATE_NOOP("CommandTable", "查看");
constexpr char kHelp[] = QT_TRANSLATE_NOOP("CommandTable", "帮助(&H)");
// The submenus of 格式(&F). 方向, 行数 and 边框 are named as the page list's columns, whose
// headers are in the core's catalogue.
[[maybe_unused]] constexpr const char* kSubmenus[] = {QT_TRANSLATE_NOOP("CommandTable", "固定字体"),
                                                      QT_TRANSLATE_NOOP("CommandTable", "字间距")};
constexpr std::pair<const char*, Msg> kColumnSubmenus[] = {
    {"方向", Msg::ColumnDirection}, {"行数", Msg::ColumnRows}, {"边框", Msg::ColumnFrame}};

QString Translated(const char* text) { return QCoreApplication::translate("CommandTable", text); }

// The Format menu's stored words are shown as the page list shows them, from the core's catalogue.
std::optional<Msg> StoredWordOf(int id) {
  switch (id) {
    case ID_SPACING_NARROW:
      return Msg::WordNarrow;
    case ID_SPACING_MEDIUM:
      return Msg::WordMedium;
    case ID_SPACING_WIDE:
      return Msg::WordWide;
    case ID_DIR_HORIZONTAL:
      return Msg::WordHorizontal;
    case ID_DIR_VERTICAL:
      return Msg::WordVertical;
    case ID_DIR_VERT_HORZ:
      return Msg::WordAcross;
    case ID_FRAME_NONE:
      return Msg::WordFrameNone;
    case ID_FRAME_SQUARE:
      return Msg::WordFrameSquare;
    case ID_FRAME_ROUND:
      return Msg::WordFrameRound;
    case ID_FRAME_POINTED:
      return Msg::WordFramePointed;
    case ID_FRAME_LEFT_POINTED:
      return Msg::WordFrameLeftPointed;
    case ID_FRAME_RIGHT_POINTED:
      return Msg::WordFrameRightPointed;
    default:
      return std::nullopt;
  }
}

}  // namespace

const std::vector<const char*>& MenuTitles() {
  static const std::vector<const char*> titles = {kFile, kEdit, kFormat, kView, kHelp};
  return titles;
}

const std::vector<CommandInfo>& CommandTable() {
  static const std::vector<CommandInfo> table = {
      {ID_FILE_NEW, kFile, QT_TRANSLATE_NOOP("CommandTable", "新建(&N)\tCtrl+N"),
       QT_TRANSLATE_NOOP("CommandTable", "建立新文档\n新建"), QKeySequence("Ctrl+N"), false},
      {ID_FILE_OPEN, kFile, QT_TRANSLATE_NOOP("CommandTable", "打开(&O)...\tCtrl+O"),
       QT_TRANSLATE_NOOP("CommandTable", "打开一个现有文档\n打开"), QKeySequence("Ctrl+O"), true},
      {ID_FILE_SAVE, kFile, QT_TRANSLATE_NOOP("CommandTable", "保存(&S)\tCtrl+S"),
       QT_TRANSLATE_NOOP("CommandTable", "保存活动文档\n保存"), QKeySequence("Ctrl+S"), false},
      {ID_FILE_SAVE_AS,
       kFile,
       QT_TRANSLATE_NOOP("CommandTable", "另存为(&A)..."),
       QT_TRANSLATE_NOOP("CommandTable", "将活动文档以一个新文件名保存\n另存为"),
       {},
       true},
      {ID_PRINT_SETUP,
       kFile,
       QT_TRANSLATE_NOOP("CommandTable", "打印设置..."),
       QT_TRANSLATE_NOOP("CommandTable", "设置打印的材料，打印方式及打印内容\n打印设置"),
       {},
       false},
      {ID_PRINT,
       kFile,
       QT_TRANSLATE_NOOP("CommandTable", "打印..."),
       QT_TRANSLATE_NOOP("CommandTable", "向打印输出要打印内容\n打印"),
       {},
       true},
      {ID_EXPORT,
       kFile,
       QT_TRANSLATE_NOOP("CommandTable", "导出..."),
       QT_TRANSLATE_NOOP("CommandTable", "将数据导出到文件中\n导出"),
       {},
       false},
      {ID_IMPORT,
       kFile,
       QT_TRANSLATE_NOOP("CommandTable", "导入..."),
       QT_TRANSLATE_NOOP("CommandTable", "将数据从其它文件加入到当前编辑环境中\n导入"),
       {},
       true},
      {ID_APP_EXIT,
       kFile,
       QT_TRANSLATE_NOOP("CommandTable", "退出(&X)"),
       QT_TRANSLATE_NOOP("CommandTable", "退出应用程序\n退出"),
       {},
       false},

      {ID_EDIT_CUT, kEdit, QT_TRANSLATE_NOOP("CommandTable", "剪切(&T)\tCtrl+X"),
       QT_TRANSLATE_NOOP("CommandTable", "剪切被选对象并将其置于剪贴板上\n剪切"),
       QKeySequence("Ctrl+X"), false},
      {ID_EDIT_COPY, kEdit, QT_TRANSLATE_NOOP("CommandTable", "复制(&C)\tCtrl+C"),
       QT_TRANSLATE_NOOP("CommandTable", "复制被选对象并将其置于剪贴板上\n复制"),
       QKeySequence("Ctrl+C"), false},
      {ID_EDIT_PASTE, kEdit, QT_TRANSLATE_NOOP("CommandTable", "粘贴(&P)\tCtrl+V"),
       QT_TRANSLATE_NOOP("CommandTable", "插入剪贴板内容\n粘贴"), QKeySequence("Ctrl+V"), true},
      {ID_INSERT_PAGE, kEdit, QT_TRANSLATE_NOOP("CommandTable", "插入页面(&G)\t  F5"),
       QT_TRANSLATE_NOOP("CommandTable", "在当前位置的后面插入页面\n插入页面"), QKeySequence("F5"),
       false},
      {ID_DELETE_SELECTED, kEdit, QT_TRANSLATE_NOOP("CommandTable", "删除选中页\t  Del"),
       QT_TRANSLATE_NOOP("CommandTable", "删除当前页\n删除当前页"), QKeySequence(Qt::Key_Delete),
       false},
      {ID_DELETE_ALL,
       kEdit,
       QT_TRANSLATE_NOOP("CommandTable", "删除所有页"),
       QT_TRANSLATE_NOOP("CommandTable", "删除所有的页\n全部删除"),
       {},
       true},
      {ID_MOVE_UP, kEdit, QT_TRANSLATE_NOOP("CommandTable", "上移页面"),
       QT_TRANSLATE_NOOP("CommandTable", "将页面向上移动"), QKeySequence("Ctrl+Up"), false},
      {ID_MOVE_DOWN, kEdit, QT_TRANSLATE_NOOP("CommandTable", "下移页面"),
       QT_TRANSLATE_NOOP("CommandTable", "将页面向下移动"), QKeySequence("Ctrl+Down"), false},

      {ID_FORMAT_FONT,
       kFormat,
       QT_TRANSLATE_NOOP("CommandTable", "字体..."),
       QT_TRANSLATE_NOOP("CommandTable", "设置字体大小\n字体"),
       {},
       false},
      {ID_FIXED_2MM_HALF,
       "格式(&F)/固定字体",
       QT_TRANSLATE_NOOP("CommandTable", "2毫米半角"),
       QT_TRANSLATE_NOOP("CommandTable", "字体大小为2毫米半角"),
       {},
       false},
      {ID_FIXED_2MM_FULL,
       "格式(&F)/固定字体",
       QT_TRANSLATE_NOOP("CommandTable", "2毫米全角"),
       QT_TRANSLATE_NOOP("CommandTable", "字体大小为2毫米全角"),
       {},
       false},
      {ID_FIXED_3MM_HALF,
       "格式(&F)/固定字体",
       QT_TRANSLATE_NOOP("CommandTable", "3毫米半角"),
       QT_TRANSLATE_NOOP("CommandTable", "字体大小为3毫米半角"),
       {},
       false},
      {ID_FIXED_3MM_FULL,
       "格式(&F)/固定字体",
       QT_TRANSLATE_NOOP("CommandTable", "3毫米全角"),
       QT_TRANSLATE_NOOP("CommandTable", "字体大小为3毫米全角"),
       {},
       false},
      {ID_FIXED_6MM_HALF,
       "格式(&F)/固定字体",
       QT_TRANSLATE_NOOP("CommandTable", "6毫米半角"),
       QT_TRANSLATE_NOOP("CommandTable", "字体大小为6毫米半角"),
       {},
       false},
      {ID_FIXED_6MM_FULL,
       "格式(&F)/固定字体",
       QT_TRANSLATE_NOOP("CommandTable", "6毫米全角"),
       QT_TRANSLATE_NOOP("CommandTable", "字体大小为6毫米全角"),
       {},
       false},
      {ID_SPACING_NARROW,
       "格式(&F)/字间距",
       "窄",
       QT_TRANSLATE_NOOP("CommandTable", "字符间距为0毫米"),
       {},
       false},
      {ID_SPACING_MEDIUM,
       "格式(&F)/字间距",
       "中",
       QT_TRANSLATE_NOOP("CommandTable", "字符间距为0.5毫米"),
       {},
       false},
      {ID_SPACING_WIDE,
       "格式(&F)/字间距",
       "宽",
       QT_TRANSLATE_NOOP("CommandTable", "字符间距为1.0毫米"),
       {},
       true},
      {ID_DIR_HORIZONTAL,
       "格式(&F)/方向",
       "水平/水平",
       QT_TRANSLATE_NOOP("CommandTable", "水平显示文本"),
       {},
       false},
      {ID_DIR_VERTICAL,
       "格式(&F)/方向",
       "垂直/垂直",
       QT_TRANSLATE_NOOP("CommandTable", "垂直显示文本"),
       {},
       false},
      {ID_DIR_VERT_HORZ,
       "格式(&F)/方向",
       "垂直/水平",
       QT_TRANSLATE_NOOP("CommandTable", "垂直/水平显示文本"),
       {},
       false},
      {ID_ROWS_ONE,
       "格式(&F)/行数",
       QT_TRANSLATE_NOOP("CommandTable", "一行"),
       QT_TRANSLATE_NOOP("CommandTable", "只显示一行文本"),
       {},
       false},
      {ID_ROWS_TWO,
       "格式(&F)/行数",
       QT_TRANSLATE_NOOP("CommandTable", "两行"),
       QT_TRANSLATE_NOOP("CommandTable", "将文本在两行显示"),
       {},
       false},
      {ID_FRAME_NONE,
       "格式(&F)/边框",
       "无",
       QT_TRANSLATE_NOOP("CommandTable", "没有边框"),
       {},
       false},
      {ID_FRAME_SQUARE,
       "格式(&F)/边框",
       "方框",
       QT_TRANSLATE_NOOP("CommandTable", "在文本周围画方框"),
       {},
       false},
      {ID_FRAME_ROUND,
       "格式(&F)/边框",
       "圆框",
       QT_TRANSLATE_NOOP("CommandTable", "在文本周围画圆框"),
       {},
       false},
      {ID_FRAME_POINTED,
       "格式(&F)/边框",
       "尖框",
       QT_TRANSLATE_NOOP("CommandTable", "在文本周围画尖框"),
       {},
       false},
      {ID_FRAME_LEFT_POINTED,
       "格式(&F)/边框",
       "左尖框",
       QT_TRANSLATE_NOOP("CommandTable", "在文本周围画左边为尖角形的边框"),
       {},
       false},
      {ID_FRAME_RIGHT_POINTED,
       "格式(&F)/边框",
       "右尖框",
       QT_TRANSLATE_NOOP("CommandTable", "在文本周围画右边为尖角形的边框"),
       {},
       true},
      {ID_FORMAT_LENGTH,
       kFormat,
       QT_TRANSLATE_NOOP("CommandTable", "长度..."),
       QT_TRANSLATE_NOOP("CommandTable", "设置打印页面长度\n长度"),
       {},
       false},
      {ID_FORMAT_REPEAT,
       kFormat,
       QT_TRANSLATE_NOOP("CommandTable", "次数..."),
       QT_TRANSLATE_NOOP("CommandTable", "本页重复打印次数\n重复次数"),
       {},
       false},

      {ID_VIEW_TOOLBAR,
       kView,
       QT_TRANSLATE_NOOP("CommandTable", "工具栏(&T)"),
       QT_TRANSLATE_NOOP("CommandTable", "显示或隐藏工具栏\n显隐工具栏"),
       {},
       false},
      {ID_VIEW_STATUS_BAR,
       kView,
       QT_TRANSLATE_NOOP("CommandTable", "状态栏(&S)"),
       QT_TRANSLATE_NOOP("CommandTable", "显示或隐藏状态栏\n显隐状态栏"),
       {},
       true},
      {ID_BK_PICTURE,
       kView,
       QT_TRANSLATE_NOOP("CommandTable", "背景图片..."),
       QT_TRANSLATE_NOOP("CommandTable", "设置作为显示背景的打印材料图片"),
       {},
       true},
      {ID_SOUND,
       kView,
       QT_TRANSLATE_NOOP("CommandTable", "打开声音提示"),
       QT_TRANSLATE_NOOP("CommandTable", "打开或者关闭声音提示"),
       {},
       true},
      {ID_VIEW_PREVIEW, kView, QT_TRANSLATE_NOOP("CommandTable", "预览窗口\tF6"),
       QT_TRANSLATE_NOOP("CommandTable", "显示/不显示图片预览窗口"), QKeySequence("F6"), false},
      {ID_REFRESH_PREVIEW,
       kView,
       QT_TRANSLATE_NOOP("CommandTable", "刷新预览窗口"),
       QT_TRANSLATE_NOOP("CommandTable", "刷新预览窗口上显示的图形"),
       {},
       false},

      {ID_HELP_MANUAL,
       kHelp,
       QT_TRANSLATE_NOOP("CommandTable", "使用手册"),
       QT_TRANSLATE_NOOP("CommandTable", "联机帮助\n使用手册"),
       {},
       true},
      {ID_APP_ABOUT,
       kHelp,
       QT_TRANSLATE_NOOP("CommandTable", "关于(&A)..."),
       QT_TRANSLATE_NOOP("CommandTable", "显示程序信息，版本号和版权\n关于"),
       {},
       false},
  };
  return table;
}

const CommandInfo* FindCommand(int id) {
  for (const CommandInfo& c : CommandTable()) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

QString CommandText(const CommandInfo& c) {
  if (const std::optional<Msg> word = StoredWordOf(c.id)) return QString::fromUtf8(Text(*word));
  return Translated(c.text);
}

QString MenuText(const QString& path) {
  QStringList parts = path.split('/');
  for (QString& part : parts) {
    const QByteArray source = part.toUtf8();
    part = Translated(source.constData());
    for (const auto& [name, header] : kColumnSubmenus) {
      if (source == name) part = QString::fromUtf8(Text(header));
    }
  }
  return parts.join('/');
}

QString StatusPrompt(const CommandInfo& c) { return Translated(c.prompt).section('\n', 0, 0); }

QString ToolTip(const CommandInfo& c) {
  const QString p = Translated(c.prompt);
  return p.contains('\n') ? p.section('\n', 1) : QString();
}

const std::vector<int>& ToolbarLayout() {
  static const std::vector<int> layout = {ID_FILE_NEW,
                                          ID_FILE_OPEN,
                                          ID_FILE_SAVE,
                                          0,
                                          ID_EDIT_CUT,
                                          ID_EDIT_COPY,
                                          ID_EDIT_PASTE,
                                          0,
                                          ID_PRINT_SETUP,
                                          ID_PRINT,
                                          0,
                                          ID_INSERT_PAGE,
                                          0,
                                          ID_FORMAT_FONT,
                                          ID_FORMAT_LENGTH,
                                          ID_FORMAT_REPEAT,
                                          0,
                                          ID_APP_ABOUT};
  return layout;
}

}  // namespace kelvora

#include "ui/command_table.h"

#include "ui/command_ids.h"

namespace kelvora {
namespace {

constexpr char kFile[] = "文件(&F)";
constexpr char kEdit[] = "编辑(&E)";
constexpr char kFormat[] = "格式(&F)";
constexpr char kView[] = "查看";
constexpr char kHelp[] = "帮助(&H)";

}  // namespace

const std::vector<const char*>& MenuTitles() {
  static const std::vector<const char*> titles = {kFile, kEdit, kFormat, kView, kHelp};
  return titles;
}

const std::vector<CommandInfo>& CommandTable() {
  static const std::vector<CommandInfo> table = {
      {ID_FILE_NEW, kFile, "新建(&N)\tCtrl+N", "建立新文档\n新建", QKeySequence("Ctrl+N"), false},
      {ID_FILE_OPEN, kFile, "打开(&O)...\tCtrl+O", "打开一个现有文档\n打开",
       QKeySequence("Ctrl+O"), true},
      {ID_FILE_SAVE, kFile, "保存(&S)\tCtrl+S", "保存活动文档\n保存", QKeySequence("Ctrl+S"),
       false},
      {ID_FILE_SAVE_AS, kFile, "另存为(&A)...", "将活动文档以一个新文件名保存\n另存为", {}, true},
      {ID_PRINT_SETUP, kFile, "打印设置...", "设置打印的材料，打印方式及打印内容\n打印设置", {},
       false},
      {ID_PRINT, kFile, "打印...", "向打印输出要打印内容\n打印", {}, true},
      {ID_EXPORT, kFile, "导出...", "将数据导出到文件中\n导出", {}, false},
      {ID_IMPORT, kFile, "导入...", "将数据从其它文件加入到当前编辑环境中\n导入", {}, false},
      {ID_IMPORT_TABLE, kFile, "导入表格...",
       "将表格文件中每一行的数据作为一个页面加入到当前编辑环境中\n导入表格", {}, true},
      {ID_APP_EXIT, kFile, "退出(&X)", "退出应用程序\n退出", {}, false},

      {ID_EDIT_CUT, kEdit, "剪切(&T)\tCtrl+X", "剪切被选对象并将其置于剪贴板上\n剪切",
       QKeySequence("Ctrl+X"), false},
      {ID_EDIT_COPY, kEdit, "复制(&C)\tCtrl+C", "复制被选对象并将其置于剪贴板上\n复制",
       QKeySequence("Ctrl+C"), false},
      {ID_EDIT_PASTE, kEdit, "粘贴(&P)\tCtrl+V", "插入剪贴板内容\n粘贴", QKeySequence("Ctrl+V"),
       true},
      {ID_INSERT_PAGE, kEdit, "插入页面(&G)\t  F5", "在当前位置的后面插入页面\n插入页面",
       QKeySequence("F5"), false},
      {ID_DELETE_SELECTED, kEdit, "删除选中页\t  Del", "删除当前页\n删除当前页",
       QKeySequence(Qt::Key_Delete), false},
      {ID_DELETE_ALL, kEdit, "删除所有页", "删除所有的页\n全部删除", {}, true},
      {ID_MOVE_UP, kEdit, "上移页面", "将页面向上移动", QKeySequence("Ctrl+Up"), false},
      {ID_MOVE_DOWN, kEdit, "下移页面", "将页面向下移动", QKeySequence("Ctrl+Down"), false},

      {ID_FORMAT_FONT, kFormat, "字体...", "设置字体大小\n字体", {}, false},
      {ID_FIXED_2MM_HALF, "格式(&F)/固定字体", "2毫米半角", "字体大小为2毫米半角", {}, false},
      {ID_FIXED_2MM_FULL, "格式(&F)/固定字体", "2毫米全角", "字体大小为2毫米全角", {}, false},
      {ID_FIXED_3MM_HALF, "格式(&F)/固定字体", "3毫米半角", "字体大小为3毫米半角", {}, false},
      {ID_FIXED_3MM_FULL, "格式(&F)/固定字体", "3毫米全角", "字体大小为3毫米全角", {}, false},
      {ID_FIXED_6MM_HALF, "格式(&F)/固定字体", "6毫米半角", "字体大小为6毫米半角", {}, false},
      {ID_FIXED_6MM_FULL, "格式(&F)/固定字体", "6毫米全角", "字体大小为6毫米全角", {}, false},
      {ID_SPACING_NARROW, "格式(&F)/字间距", "窄", "字符间距为0毫米", {}, false},
      {ID_SPACING_MEDIUM, "格式(&F)/字间距", "中", "字符间距为0.5毫米", {}, false},
      {ID_SPACING_WIDE, "格式(&F)/字间距", "宽", "字符间距为1.0毫米", {}, true},
      {ID_DIR_HORIZONTAL, "格式(&F)/方向", "水平/水平", "水平显示文本", {}, false},
      {ID_DIR_VERTICAL, "格式(&F)/方向", "垂直/垂直", "垂直显示文本", {}, false},
      {ID_DIR_VERT_HORZ, "格式(&F)/方向", "垂直/水平", "垂直/水平显示文本", {}, false},
      {ID_ROWS_ONE, "格式(&F)/行数", "一行", "只显示一行文本", {}, false},
      {ID_ROWS_TWO, "格式(&F)/行数", "两行", "将文本在两行显示", {}, false},
      {ID_FRAME_NONE, "格式(&F)/边框", "无", "没有边框", {}, false},
      {ID_FRAME_SQUARE, "格式(&F)/边框", "方框", "在文本周围画方框", {}, false},
      {ID_FRAME_ROUND, "格式(&F)/边框", "圆框", "在文本周围画圆框", {}, false},
      {ID_FRAME_POINTED, "格式(&F)/边框", "尖框", "在文本周围画尖框", {}, false},
      {ID_FRAME_LEFT_POINTED, "格式(&F)/边框", "左尖框", "在文本周围画左边为尖角形的边框", {},
       false},
      {ID_FRAME_RIGHT_POINTED, "格式(&F)/边框", "右尖框", "在文本周围画右边为尖角形的边框", {},
       true},
      {ID_FORMAT_LENGTH, kFormat, "长度...", "设置打印页面长度\n长度", {}, false},
      {ID_FORMAT_REPEAT, kFormat, "次数...", "本页重复打印次数\n重复次数", {}, false},

      {ID_VIEW_TOOLBAR, kView, "工具栏(&T)", "显示或隐藏工具栏\n显隐工具栏", {}, false},
      {ID_VIEW_STATUS_BAR, kView, "状态栏(&S)", "显示或隐藏状态栏\n显隐状态栏", {}, true},
      {ID_BK_PICTURE, kView, "背景图片...", "设置作为显示背景的打印材料图片", {}, true},
      {ID_SOUND, kView, "打开声音提示", "打开或者关闭声音提示", {}, true},
      {ID_VIEW_PREVIEW, kView, "预览窗口\tF6", "显示/不显示图片预览窗口", QKeySequence("F6"),
       false},
      {ID_REFRESH_PREVIEW, kView, "刷新预览窗口", "刷新预览窗口上显示的图形", {}, false},

      {ID_HELP_MANUAL, kHelp, "使用手册", "联机帮助\n使用手册", {}, true},
      {ID_APP_ABOUT, kHelp, "关于(&A)...", "显示程序信息，版本号和版权\n关于", {}, false},
  };
  return table;
}

const CommandInfo* FindCommand(int id) {
  for (const CommandInfo& c : CommandTable()) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

QString StatusPrompt(const CommandInfo& c) {
  return QString::fromUtf8(c.prompt).section('\n', 0, 0);
}

QString ToolTip(const CommandInfo& c) {
  const QString p = QString::fromUtf8(c.prompt);
  return p.contains('\n') ? p.section('\n', 1) : QString();
}

const std::vector<int>& ToolbarLayout() {
  static const std::vector<int> layout = {
      ID_FILE_NEW,   ID_FILE_OPEN,     ID_FILE_SAVE,     0, ID_EDIT_CUT, ID_EDIT_COPY,
      ID_EDIT_PASTE, 0,                ID_PRINT_SETUP,   ID_PRINT,     0, ID_INSERT_PAGE,
      0,             ID_FORMAT_FONT,   ID_FORMAT_LENGTH, ID_FORMAT_REPEAT, 0, ID_APP_ABOUT};
  return layout;
}

}  // namespace kelvora

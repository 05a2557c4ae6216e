/*
 * Keeps every shown text in Chinese and English in one constexpr table whose position equals the
 * Msg value, so Text is a single array lookup in the chosen language. Two static_asserts stop the
 * build unless the table has exactly one entry per message and each entry stands at its own id's
 * index. FormatText turns a catalogue format and its arguments into a std::string in two vsnprintf
 * passes: one to measure, one to write.
 */
#include "platform/messages.h"

#include <cstdarg>
#include <cstdio>
#include <iterator>

namespace kelvora {
namespace {

// One row of the catalogue; its position in the table, not a search, is what Text uses to find it.
struct Entry {
  // Used only by the compile-time order check.
  Msg id;
  // Both texts are string literals with static storage, so the pointers Text gives stay valid for
  // the whole run.
  const char* zh;
  // A row whose texts hold printf conversions must use the same conversions in the same order in
  // both languages, since one argument list serves either.
  const char* en;
};

// In the order of Msg; the catalogue's test checks the order and both texts of each entry.
constexpr Entry kCatalogue[] = {
    {Msg::CaptionInfo, "提示信息", "Message"},
    {Msg::UntitledName, "未命名.lab", "Untitled.lab"},
    {Msg::TitlePrefix, "[标签打印程序] - ", "[Label Printing] - "},
    {Msg::LabFilter, "标签文件(*.lab)|*.lab|所有文件(*.*)|*.*|",
     "Label files (*.lab)|*.lab|All files (*.*)|*.*|"},
    {Msg::ExportFilter, "导出页面信息(*.txt)|*.txt|所有文件(*.*)|*.*|",
     "Exported pages (*.txt)|*.txt|All files (*.*)|*.*|"},
    {Msg::ImportFilter, "文本文件(*.txt)|*.txt|页面信息文件(*.lab)|*.lab|所有文件(*.*)|*.*|",
     "Text files (*.txt)|*.txt|Page files (*.lab)|*.lab|All files (*.*)|*.*|"},
    {Msg::TableFilter,
     "表格文件(*.csv;*.tsv;*.txt;*.xlsx;*.ods)|*.csv;*.tsv;*.txt;*.xlsx;*.ods|所有文件(*.*)|*.*|",
     "Tables (*.csv;*.tsv;*.txt;*.xlsx;*.ods)|*.csv;*.tsv;*.txt;*.xlsx;*.ods|All files (*.*)|*.*|"},
    {Msg::NoMemory, "申请不到系统运行所需的内存！", "Out of memory!"},
    {Msg::AskSaveChanges, "页面修改过，保存吗？", "The pages have been changed. Save them?"},
    {Msg::LabWriteError, "打开标签文件时出错！\n请查看该文件是否正在被使用。",
     "Cannot save the label file!\nCheck whether it is being used."},
    {Msg::LabReadError, "打开标签文件时出错。\n请查看该文件是否正在被使用。",
     "Cannot open the label file.\nCheck whether it is being used."},
    {Msg::LabBadIdentifier, "标签文件标识不对。\n错误格式的标签文件。",
     "This is not a label file: its identifier is wrong."},
    {Msg::FileNotFound, "查找不到该文件，文件可能已经被移动或者删除!",
     "The file cannot be found. It may have been moved or deleted!"},
    {Msg::ExportAskRange,
     "           请选择导出页面内容范围。\n[是]导出选中的页面内容，[否]导出全部页面内容。",
     "Which pages should be exported?\n[Yes] the selected pages, [No] all pages."},
    {Msg::ExportWriteError, "打开导出文件时出错！\n请查看该文件是否正在被使用。",
     "Cannot write the export file!\nCheck whether it is being used."},
    {Msg::ExportDone, "导出完毕！共导出%d个页面数据。", "Export complete: %d pages exported."},
    {Msg::ExportLineBreak, "第%d页的内容中有回车或换行符，导入时会变成几个页面，导出取消！",
     "The content of page %d holds a line break and would come back as several pages; the "
     "export was canceled!"},
    {Msg::ImportReadError, "打开导入文件时出错。\n请查看该文件是否正在被使用。",
     "Cannot open the import file.\nCheck whether it is being used."},
    {Msg::ImportDone, "导入完毕！共导入%d个页面数据。", "Import complete: %d pages imported."},
    {Msg::ImportTooLarge, "导入文件太大，无法导入。\n文本文件不能超过%dMB。",
     "The import file is too large to be imported.\nA text file may hold at most %d MB."},
    {Msg::ImportTooManyPages,
     "导入文件中的页面超过%d个，无法导入。\n请把文件分成几个较小的文件再导入。",
     "The import file gives more than %d pages and cannot be imported.\nSplit it into smaller "
     "files and import them one by one."},
    {Msg::AskDeleteAll, "确定删除所有页面吗?", "Delete all pages?"},
    {Msg::AskDeleteSelected, "确定删除选中页面吗?", "Delete the selected pages?"},
    {Msg::ClipboardBadFormat, "剪切板上数据格式错误！", "The clipboard data has the wrong format!"},
    {Msg::ClipboardInsertRest, "剪切板上页面数大于选中的页面数，插入多出的页面吗?",
     "The clipboard holds more pages than are selected. Insert the extra pages?"},
    {Msg::ContentCut, "页面数据长度超过打印机限定长度，丢掉多出部分！",
     "The page is too long for the printer; the rest has been cut off!"},
    {Msg::FormatRefused, "页面数据超出打印机可打印的区域，格式修改取消！",
     "The page would not fit the printable area; the format change was canceled!"},
    {Msg::FontRefused, "页面数据超出打印机可打印的区域，字体修改取消！",
     "The page would not fit the printable area; the font change was canceled!"},
    {Msg::LengthRefused, "页面数据超出打印机可打印的区域，长度修改取消！",
     "The page would not fit the printable area; the length change was canceled!"},
    // The second line of a refusal when several pages were selected.
    {Msg::RefusedAtPage, "第%d页放不下。在它之前的%d个选中页面已经修改（撤销一次即可全部恢复）。",
     "Page %d does not fit. The %d selected pages before it were changed (one Undo takes them "
     "all back)."},
    {Msg::RefusedAtPageOne, "第%d页放不下。在它之前的%d个选中页面已经修改（撤销一次即可恢复）。",
     "Page %d does not fit. The %d selected page before it was changed (Undo takes it back)."},
    {Msg::RefusedAtFirstPage, "第%d页放不下，没有页面被修改。",
     "Page %d does not fit; no page was changed."},
    {Msg::BadRowCount, "行数错误，无法显示。", "Wrong number of rows; the page cannot be shown."},
    {Msg::ProfileProblem, "配置文件%s%s，没有读取，也不会被改写；程序使用默认设置。",
     "The settings file %s %s; it was not read and will not be overwritten. Default settings "
     "are used."},
    {Msg::ProfileNotRegular, "不是普通文件", "is not a regular file"},
    {Msg::ProfileTooLarge, "大于1MB", "is larger than 1 MB"},
    {Msg::ProfileUnreadable, "无法读取", "cannot be read"},

    {Msg::TemplateUnknownColumn, "模板中的“{%s}”既不是列字母，也不是表头中的列名。",
     "\"{%s}\" in the template is neither a column letter nor a column name from the header."},
    {Msg::TemplateBraces, "模板中的花括号不成对。\n花括号本身请写成“{{”或“}}”。",
     "The braces in the template do not pair up.\nWrite a brace itself as \"{{\" or \"}}\"."},
    {Msg::TableDamaged, "表格文件已损坏或格式不对，无法读取。",
     "The table file is damaged or not in a known format and cannot be read."},
    {Msg::TableTooBig, "表格文件中的数据太大，无法读取。",
     "The table file holds too much data to be read."},
    {Msg::TableTooManyRows,
     "表格中有数据的行超过%zu行，无法导入。\n请把表格分成几个较小的表格再导入。",
     "The table has more than %zu rows with data and cannot be imported.\nSplit it into "
     "smaller tables and import them one by one."},
    {Msg::TableUnsafeXml, "表格文件含有不允许的XML声明（DOCTYPE或实体），无法读取。",
     "The table file contains XML declarations that are not allowed (DOCTYPE or entities) and "
     "cannot be read."},
    {Msg::TableOldExcel,
     "不能读取Excel 97-2003格式(.xls)的表格。\n请在表格程序中另存为.xlsx或.csv文件再导入。",
     "Excel 97-2003 workbooks (.xls) cannot be read.\nSave the sheet as .xlsx or .csv in your "
     "spreadsheet program and import that."},
    {Msg::TableNotATable, "该文件不是能导入的表格文件。",
     "This file is not a table that can be imported."},
    {Msg::TableNoSheet, "表格中找不到工作表“%s”。", "The table has no sheet \"%s\"."},
    {Msg::TableImportCut, "导入完毕！共导入%d个页面数据，其中%d个页面内容过长已截断。",
     "Import complete: %d pages imported, %d of them cut because their content was too long."},
    {Msg::TableReplaced, "表格中有%d个字符不能用GBK表示，已换成“?”。",
     "%d characters in the table cannot be stored in GBK and were replaced with \"?\"."},
    {Msg::TableBadRepeat, "有%d个页面的重复次数不是1到100之间的整数，已使用页面格式中的重复次数。",
     "%d pages had a repeat count that is not a whole number from 1 to 100; the page format's "
     "repeat count was used."},
    {Msg::TableRepeatColumn, "重复次数列“%s”既不是列字母，也不是表头中的列名。",
     "The repeat column \"%s\" is neither a column letter nor a column name from the header."},

    {Msg::ColumnNumber, "页面号", "Page"},
    {Msg::ColumnContent, "页面内容", "Content"},
    {Msg::ColumnFont, "字体", "Font"},
    {Msg::ColumnRows, "行数", "Rows"},
    {Msg::ColumnDirection, "方向", "Direction"},
    {Msg::ColumnFrame, "边框", "Frame"},
    {Msg::ColumnSpacing, "间距", "Spacing"},
    {Msg::ColumnLength, "长度", "Length"},
    {Msg::ColumnRepeat, "重复次数", "Repeat"},
    {Msg::WordHorizontal, "水平/水平", "Horizontal"},
    {Msg::WordVertical, "垂直/垂直", "Vertical"},
    {Msg::WordAcross, "垂直/水平", "Across"},
    {Msg::WordFrameNone, "无", "None"},
    {Msg::WordFrameSquare, "方框", "Square"},
    {Msg::WordFrameRound, "圆框", "Round"},
    {Msg::WordFramePointed, "尖框", "Pointed"},
    {Msg::WordFrameLeftPointed, "左尖框", "Left Pointed"},
    {Msg::WordFrameRightPointed, "右尖框", "Right Pointed"},
    {Msg::WordNarrow, "窄", "Narrow"},
    {Msg::WordMedium, "中", "Medium"},
    {Msg::WordWide, "宽", "Wide"},
    {Msg::WordAuto, "自动", "Auto"},
    {Msg::WordCenter, "居中", "Center"},
    {Msg::WordLeft, "左齐", "Left"},
    {Msg::WordMmHalf, "mm半", "mm half"},
    {Msg::WordMmFull, "mm全", "mm full"},

    {Msg::MaterialSleeve, "套管", "Tube"},
    {Msg::MaterialShrink, "热缩管", "Heat-Shrink Tube"},
    {Msg::MaterialLabel, "标签", "Label"},
    {Msg::MaterialStrip, "4mm标志条", "4 mm Marker Strip"},
    {Msg::MaterialClear, "透明管", "Clear Tube"},
    {Msg::DiameterMillimetres, "%s毫米", "%s mm"},

    {Msg::JobDialogTitle, "页面打印进行中", "Printing Pages"},
    {Msg::JobLabelMode, "打印方式:", "Print mode:"},
    {Msg::JobLabelMaterial, "材料类型:", "Material:"},
    {Msg::JobLabelDiameter, "材料直径:", "Diameter:"},
    {Msg::JobLabelTotalCopies, "总打印份数:", "Total copies:"},
    {Msg::JobLabelCopiesPrinted, "已打印份数:", "Copies printed:"},
    {Msg::JobLabelPageNumber, "当前页面号:", "Page:"},
    {Msg::JobLabelSequenceNumber, "顺序页面号:", "Sequence label:"},
    {Msg::JobButtonStart, "开始打印", "Start Printing"},
    {Msg::JobButtonCancel, "取消打印", "Cancel Printing"},
    {Msg::JobModeText, "文本方式", "Text Mode"},
    {Msg::JobModeGraphic, "图形方式", "Graphic Mode"},
    {Msg::JobAskCancel, "打印进行中，确定取消打印吗？",
     "Printing is in progress. Cancel printing?"},
    {Msg::JobAskClose, "打印正在进行中，想取消打印吗?",
     "Printing is in progress. Do you want to cancel it?"},
    {Msg::StoreFull, "打印机存储缓冲区已满，先打印这些数据吗?",
     "The printer's memory is full. Print what it holds first?"},
    {Msg::CloseWhenPrinted, "请在本次页面全部打印打印完毕后关闭本窗口。",
     "Close this message when all these pages have been printed."},
    {Msg::ClearStore, "打印缓冲区已满，清空先前内容继续输出吗?",
     "The print buffer is full. Clear what it holds and continue sending?"},
    {Msg::ChineseDropped, "无法将本页面中的汉字以文本方式打印，汉字将被忽略!",
     "Chinese characters on this page cannot be printed in text mode and will be left out!"},
    // Asked once before a text-mode job whose pages hold Chinese: Yes graphic mode, No text mode
    // without the Chinese, Cancel no job.
    {Msg::ChineseAskGraphic,
     "%s含有汉字。打印机的字体中没有汉字，以文本方式打印时这些汉字将被忽略。\n\n"
     "改用图形方式打印吗？",
     "%s hold Chinese characters. The printer's own fonts have none, so text mode leaves them "
     "out.\n\nPrint in graphic mode instead?"},
    {Msg::ChineseButtonGraphic, "图形方式打印", "Print in Graphic Mode"},
    {Msg::ChineseButtonWithout, "忽略汉字打印", "Print Without Them"},
    {Msg::PageList, "第%s页", "Pages %s"},
    {Msg::PreviewChineseDropped, "文本方式：本页有%d个汉字不能打印，打印时将被忽略（红色标记处）。",
     "Text mode: %d Chinese characters of this page cannot be printed and will be left out (at "
     "the red marks)."},
    {Msg::ControlsDropped, "本页面中包含不可显示字符，这些字符将被忽略!",
     "This page contains characters that cannot be shown; they will be left out!"},
    {Msg::NoRenderMemory, "申请不到足够的内存,打印无法继续进行!",
     "Not enough memory; printing cannot go on!"},
    {Msg::JobEndPrinted, "打印完毕", "Printing finished"},
    {Msg::JobEndCancelledLabels, "打印已取消：在第 %lld 个标签（共 %lld 个）之后停止。",
     "Printing cancelled after label %lld of %lld."},
    {Msg::JobEndCancelledPages, "打印已取消：在第 %lld 页（共 %lld 页）之后停止。",
     "Printing cancelled after page %lld of %lld."},
    {Msg::JobEndStoppedLabels, "打印在第 %lld 个标签（共 %lld 个）之后停止。",
     "Printing stopped after label %lld of %lld."},
    {Msg::JobEndStoppedPages, "打印在第 %lld 页（共 %lld 页）之后停止。",
     "Printing stopped after page %lld of %lld."},
    {Msg::JobPartialLabel,
     "打印机不再接收数据，它还存有第 %lld 个标签的一部分：下次打印前请先关闭打印机电源，再重新打开。",
     "The printer took no more data and holds part of label %lld: switch it off and on before "
     "the next job."},
    {Msg::JobPartialPage,
     "打印机不再接收数据，它还存有第 %lld 页的一部分：下次打印前请先关闭打印机电源，再重新打开。",
     "The printer took no more data and holds part of page %lld: switch it off and on before "
     "the next job."},
    {Msg::MarkerHoldsPart,
     "打印机不再接收数据，它还存有一个标签的一部分：下次打印前请先关闭打印机电源，再重新打开。",
     "The printer took no more data and holds part of a label: switch it off and on before the "
     "next job."},
    {Msg::JobLabelDestination, "打印机:", "Printer:"},
    {Msg::DestinationPort, "%s（%s）", "%s (%s)"},
    {Msg::DestinationQueue, "CUPS 队列 %s（服务器 %s）", "CUPS queue %s (server %s)"},
    {Msg::SetupEmptyPages, "其中 %d 个页面没有内容，每个打印出一张空白标签。",
     "Pages without content: %d (each prints a blank label)."},

    {Msg::FontReplaceTitle, "字体替换", "Replace Font"},
    {Msg::FontReplaceNote, "以文本方式打印，字体只能是下述列表中的某个。",
     "In text mode, the font must be one of those listed below."},
    {Msg::FontReplaceAsk, "请选择替换字体：", "Choose a replacement font:"},
    {Msg::FontReplaceCurrent, "替换当前", "Replace This"},
    {Msg::FontReplaceAll, "替换全部", "Replace All"},
    {Msg::FontItem2mmHalf, "2mm半角", "2 mm Half Width"},
    {Msg::FontItem2mmFull, "2mm全角", "2 mm Full Width"},
    {Msg::FontItem3mmHalf, "3mm半角", "3 mm Half Width"},
    {Msg::FontItem3mmFull, "3mm全角", "3 mm Full Width"},
    {Msg::FontItem6mmHalf, "6mm半角", "6 mm Half Width"},
    {Msg::FontItem6mmFull, "6mm全角", "6 mm Full Width"},

    {Msg::PortOpenFailed, "无法打开并口资源！", "Cannot open the printer port!"},
    {Msg::NotParallelPort, "得到的文件句柄不为并口句柄！", "The device is not a printer port!"},
    {Msg::NoStopEvent, "无法创建线程结束消息事件！", "Cannot create the thread's stop event!"},
    {Msg::NoThreadObject, "无法生成新进程，程序将终止！",
     "Cannot create the writer thread; the program will stop!"},
    {Msg::ThreadStartFailed, "无法启动新进程，程序将终止！",
     "Cannot start the writer thread; the program will stop!"},
    {Msg::OpenPortError, "打开端口出错，请查看正打开的端口是否正在被使用。",
     "Cannot open the port. Check whether it is being used."},
    {Msg::PortAlreadyOpen, "并口已经打开!", "The printer port is already open!"},
    {Msg::WriteError, "与打印机通信出错，请查看打印机设备是否连接正常！",
     "Error communicating with the printer! Check that the printer is connected properly."},
    {Msg::NoBufferMemory, "系统申请不到内存，无法继续传输数据！",
     "Out of memory; the data cannot be sent on!"},
    {Msg::StatusWriteStarted, "开始数据传输...", "Starting data transfer..."},
    {Msg::StatusWriteDone, "本页数据传输完毕", "Page data sent"},
    {Msg::StatusSending, "数据传输进行中", "Sending data"},
    {Msg::StatusSendingLong, "数据传输进行中...", "Still sending data..."},
    {Msg::StatusStalled, "打印异常,请查看连接是否正常!",
     "Printing problem: please check the connection!"},
    {Msg::HintPaperOut, "打印机缺纸", "Printer out of paper"},
    {Msg::HintOffLine, "打印机脱机", "Printer offline"},
    {Msg::PortReasonWithHint, "%s（%s）", "%s (%s)"},
    {Msg::HintNoPermission,
     "没有使用该端口的权限：打印机设备属于 lp 组，请执行 sudo usermod -aG lp $USER 后重新登录",
     "no permission to use the port: printer devices belong to the group lp; run sudo usermod "
     "-aG lp $USER and log in again"},
    {Msg::HintPortBusy, "端口正被另一个打印作业使用，请等它结束后再打印",
     "another print job is using the port; print again when it has finished"},
    {Msg::HintNoDevice, "没有这个设备，请查看打印机是否连接、端口设置是否正确",
     "no such device; check that the printer is connected and the port is set correctly"},
    {Msg::HintRefused, "打印服务器拒绝连接，请查看地址和端口",
     "the print server refused the connection; check its address and port"},
    {Msg::HintUnreachable, "连不上打印服务器，请查看它是否开着、网络是否正常",
     "cannot reach the print server; check that it is on and the network works"},
    {Msg::CommandTally, "最后一条命令已有 %zu/%zu 字节送到端口。",
     "%zu/%zu bytes of the last command reached the port."},
    {Msg::PortNotFound, "找不到端口 %s", "Cannot find the port %s"},
    {Msg::PortNoPermission, "没有使用端口 %s 的权限", "No permission to use the port %s"},
    {Msg::PortNotDevice, "端口 %s 不是打印机设备", "The port %s is not a printer device"},
    {Msg::PortServerUnreachable, "连不上打印服务器 %s", "Cannot reach the print server %s"},
    {Msg::HintNoPermissionBackend,
     "CUPS 以用户 lp 运行后端：设备须属于 lp 组并可由该组写入（USB 打印机请安装 udev 规则 "
     "60-kelvora.rules）",
     "CUPS runs the backend as user lp: the device must belong to the group lp and be writable "
     "by it (for a USB marker install the udev rule 60-kelvora.rules)"},
    {Msg::StatusDraining, "等待打印机接收完毕...", "Waiting for the printer to finish..."},
    {Msg::ServerReset, "打印服务器在接收完之前断开了连接，还有 %zu 字节没有接收。",
     "The print server broke off the connection with %zu bytes not taken."},
    {Msg::ServerNotTaken, "打印服务器没有接收最后 %zu 字节。",
     "The print server did not take the last %zu bytes."},
    {Msg::PrinterWentAway, "打印机在打印中断开了", "the printer went away during the job"},

    {Msg::QueueJobLine, "CUPS 作业 %s-%d：%s", "CUPS job %s-%d: %s"},
    {Msg::QueueJobMessage, "（%s）", " (%s)"},
    {Msg::QueuePending, "排队等待", "queued"},
    {Msg::QueueHeld, "暂缓打印", "held"},
    {Msg::QueueProcessing, "正在打印", "printing"},
    {Msg::QueueStopped, "打印机已停止", "printer stopped"},
    {Msg::QueueCanceled, "已取消", "canceled"},
    {Msg::QueueAborted, "打印出错，已中止", "aborted after an error"},
    {Msg::QueueCompleted, "打印完毕", "completed"},
    {Msg::QueueUnknown, "状态不明", "state unknown"},
    {Msg::QueueHalted, "（队列已停止：%s）", " (the queue is stopped: %s)"},
    {Msg::QueueRejecting, "（队列不接受作业：%s）", " (the queue takes no jobs: %s)"},
    {Msg::QueueUnreachable, "连不上 CUPS 服务器 %s", "Cannot reach %s"},
    {Msg::QueueMissing, "没有队列 %s（CUPS 服务器 %s）", "No queue %s on %s"},
    {Msg::QueueNoAnswer, "CUPS 服务器 %s 没有按时回答", "No answer in time from %s"},
    {Msg::QueueRefused, "CUPS 服务器 %s 没有接受作业", "%s did not take the job"},
    {Msg::UndoVerb, "撤销", "Undo"},
    {Msg::RedoVerb, "重做", "Redo"},
    {Msg::HistoryDropped, "申请不到系统运行所需的内存！\n修改已经完成，但此前的修改不能再撤销。",
     "Out of memory!\nThe change was made, but earlier changes can no longer be undone."},
    {Msg::StepInsertPage, "插入页面", "Insert Page"},
    {Msg::StepAppendPage, "添加页面", "Add Page"},
    {Msg::StepDeletePages, "删除页面", "Delete Pages"},
    {Msg::StepDeleteAll, "删除所有页", "Delete All Pages"},
    {Msg::StepMoveUp, "上移页面", "Move Page Up"},
    {Msg::StepMoveDown, "下移页面", "Move Page Down"},
    {Msg::StepCut, "剪切", "Cut"},
    {Msg::StepPaste, "粘贴", "Paste"},
    {Msg::StepImport, "导入", "Import"},
    {Msg::StepImportTable, "导入表格", "Import Table"},
    {Msg::StepEditContent, "修改页面内容", "Edit Content"},
    {Msg::StepEditFont, "修改字体", "Edit Font"},
    {Msg::StepEditRows, "修改行数", "Edit Rows"},
    {Msg::StepEditDirection, "修改方向", "Edit Direction"},
    {Msg::StepEditFrame, "修改边框", "Edit Frame"},
    {Msg::StepEditSpacing, "修改间距", "Edit Spacing"},
    {Msg::StepEditLength, "修改长度", "Edit Length"},
    {Msg::StepEditRepeat, "修改重复次数", "Edit Repeat Count"},
    {Msg::StepFormatFont, "设置字体", "Set Font"},
    {Msg::StepFormatRows, "设置行数", "Set Rows"},
    {Msg::StepFormatDirection, "设置方向", "Set Direction"},
    {Msg::StepFormatFrame, "设置边框", "Set Frame"},
    {Msg::StepFormatSpacing, "设置字间距", "Set Spacing"},
    {Msg::StepFormatLength, "设置长度", "Set Length"},
    {Msg::StepFormatRepeat, "设置重复次数", "Set Repeat Count"},

    {Msg::CodeKindDataMatrix, "DataMatrix码", "DataMatrix"},
    {Msg::CodeKindDataMatrixRect, "长方形DataMatrix码", "Rectangular DataMatrix"},
    {Msg::CodeKindQr, "QR码", "QR Code"},
    {Msg::CodeKindMicroQr, "Micro QR码", "Micro QR Code"},
    {Msg::CodeKindCode128, "Code 128条码", "Code 128"},
    {Msg::CodeModuleRange, "模块大小%d点不在%d至%d点之间。",
     "A module size of %d dots is not between %d and %d dots."},
    {Msg::CodeEmpty, "代码没有数据。", "The code has no data."},
    {Msg::CodeTooLong, "数据太长，%s放不下。", "The data is too long for a %s."},
    {Msg::CodeBadCharacters, "数据中有%s不能编码的字符。",
     "The data holds characters that a %s cannot encode."},
    {Msg::CodeAsciiOnly,
     "Code 128条码只能编码ASCII字符（字母、数字、空格和符号），数据中有其他字符。",
     "A Code 128 encodes ASCII characters only (letters, digits, blanks and signs); the data "
     "holds others."},
    {Msg::CodeFailed, "无法生成%s。", "The %s cannot be made."},
    {Msg::CodeTooHigh, "代码连同空白区高%d点（模块大小%d点），超出打印带的%d点。",
     "The code with its quiet zone is %d dots high (module size %d dots), more than the %d dots "
     "of the band."},
    {Msg::CodeSmallerModule, "模块大小为%d点时放得下。", " At a module size of %d dots it fits."},
    {Msg::CodeTooMuchData, "模块大小为最小的%d点时也放不下：数据太多。",
     " Even at the smallest module size of %d dots it does not fit: the data is too much."},
    {Msg::CodeLongerThanPage, "代码连同空白区长%s毫米，页面长度放不下。",
     "The code with its quiet zone is %s mm long; the page's length cannot hold it."},
    {Msg::CodeTwoCodes, "一个页面只能带一个代码。", "A page can carry one code only."},
    {Msg::CodeNoRoom, "页面长度放不下代码和文字。",
     "The page's length cannot hold the code and the text."},
    {Msg::CodeRefusedOnPage, "第%d页的代码无法打印：%s",
     "The code of page %d cannot be printed: %s"},
    {Msg::CodeRefusedOnLabel, "第%s页第%d个标识的代码无法打印：%s",
     "The code of page %s, label %d, cannot be printed: %s"},
    {Msg::CodeRefusedInList, "下列页面的代码无法打印，没有打印任何页面：\n%s",
     "The codes of these pages cannot be printed; nothing was printed:\n%s"},
    {Msg::CodeTextModeAsk,
     "第%s页带有代码。文本方式用打印机字体打印，不能打印代码。\n改用图形方式打印吗？[是] "
     "用图形方式打印，[否] 不打印。",
     "Pages %s carry codes. Text mode prints with the printer's fonts and cannot print codes.\n"
     "Print in graphic mode instead? [Yes] print in graphic mode, [No] do not print."},
    {Msg::CodeTextModeRefused,
     "第%s页带有代码，文本方式不能打印代码，没有打印任何页面。请用图形方式打印。",
     "Pages %s carry codes, which text mode cannot print; nothing was printed. Print in graphic "
     "mode."},
    {Msg::PageListSeparator, "、", ", "},
    {Msg::PageListMore, "等，共%d", " ... (%d in all)"},
    {Msg::StepFormatCode, "设置代码", "Set Code"},
};
// A Msg added without a row, or a row left over, makes the count differ from MSG_COUNT and the
// build fails here.
static_assert(std::size(kCatalogue) == MSG_COUNT, "one entry for each message");

// Evaluated by the compiler; a swapped pair of rows keeps the count right but fails here, while a
// dropped final row passes here and fails the size check, so both asserts are needed.
constexpr bool InOrder() {
  for (size_t i = 0; i < std::size(kCatalogue); ++i) {
    if (static_cast<size_t>(kCatalogue[i].id) != i) return false;
  }
  return true;
}
// With both checks passing, kCatalogue[i] is the row for the Msg whose value is i, for every i.
static_assert(InOrder(), "the entries stand in the order of Msg");

}  // namespace

// Gives the text of `id` in the asked language regardless of the current setting.
const char* Text(Msg id, Language language) {
  const auto i = static_cast<size_t>(id);
  // An id outside the table, such as an int cast to Msg, gives an empty string instead of reading
  // past the array.
  if (i >= std::size(kCatalogue)) return "";
  // Any language other than English gets the Chinese text, in line with Chinese being the default.
  return language == Language::English ? kCatalogue[i].en : kCatalogue[i].zh;
}

// Reads the current language at every call, so a text fetched before SetLanguage stays in the
// earlier language.
const char* Text(Msg id) { return Text(id, CurrentLanguage()); }

// The variadic arguments must match the format's conversions: %d needs int, %zu size_t, %lld long
// long and %s a C string, as the catalogue's rows expect. For ExportDone in English with 12, the
// result is "Export complete: 12 pages exported.".
std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf consumes `args`, so the writing pass needs a copy taken before it.
  va_copy(again, args);
  // With a null buffer and size 0 nothing is written; the return is the length of the full text
  // without its terminator, or negative when formatting fails.
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  // A count of 0 (empty text) or below 0 (a formatting error) leaves the result empty.
  if (n > 0) {
    // One byte more than the count, for the terminator vsnprintf always writes; "%d pages" with 7
    // gives n = 7 and a buffer of 8.
    text.resize(static_cast<size_t>(n) + 1);
    // Writing into the string's own storage avoids a separate buffer and a copy.
    std::vsnprintf(text.data(), text.size(), format, again);
    // Drops the terminator again, so size() is the text's length: 7 in the example above.
    text.resize(static_cast<size_t>(n));
  }
  // Every va_copy needs its own va_end, also when the writing pass was skipped.
  va_end(again);
  return text;
}

}  // namespace kelvora

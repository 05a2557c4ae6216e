// The texts of the printer link, exactly as the user sees them.
#pragma once

namespace kelvora {

// Opening the port (carried by PortError).
inline constexpr char MSG_PORT_OPEN_FAILED[] = "无法打开并口资源！";
inline constexpr char MSG_NOT_PARALLEL_PORT[] = "得到的文件句柄不为并口句柄！";
inline constexpr char MSG_NO_STOP_EVENT[] = "无法创建线程结束消息事件！";
inline constexpr char MSG_NO_THREAD_OBJECT[] = "无法生成新进程，程序将终止！";
inline constexpr char MSG_THREAD_START_FAILED[] = "无法启动新进程，程序将终止！";
// The one message the print job shows for any of the above.
inline constexpr char MSG_OPEN_PORT_ERROR[] = "打开端口出错，请查看正打开的端口是否正在被使用。";

inline constexpr char MSG_PORT_ALREADY_OPEN[] = "并口已经打开!";
inline constexpr char MSG_WRITE_ERROR[] = "与打印机通信出错，请查看打印机设备是否连接正常！";
inline constexpr char MSG_NO_BUFFER_MEMORY[] = "系统申请不到内存，无法继续传输数据！";

// The status line of the progress dialog.
inline constexpr char STATUS_WRITE_STARTED[] = "开始数据传输...";
inline constexpr char STATUS_WRITE_DONE[] = "本页数据传输完毕";  // followed by a turning mark
inline constexpr char STATUS_SENDING[] = "数据传输进行中";
inline constexpr char STATUS_SENDING_LONG[] = "数据传输进行中...";
inline constexpr char STATUS_STALLED[] = "打印异常,请查看连接是否正常!";

// What the printer's status lines tell about a stalled job (shown beside the status).
inline constexpr char HINT_PAPER_OUT[] = "打印机缺纸";
inline constexpr char HINT_OFF_LINE[] = "打印机脱机";

}  // namespace kelvora

// The messages and questions of a print job, exactly as the user sees them.
#pragma once

namespace kelvora {

// Text mode: the printer's store would overflow before the next page.
inline constexpr char MSG_STORE_FULL[] = "打印机存储缓冲区已满，先打印这些数据吗?";
inline constexpr char MSG_CLOSE_WHEN_PRINTED[] = "请在本次页面全部打印打印完毕后关闭本窗口。";
inline constexpr char MSG_CLEAR_STORE[] = "打印缓冲区已满，清空先前内容继续输出吗?";

// Text mode: characters the printer cannot print, told once per page.
inline constexpr char MSG_CHINESE_DROPPED[] = "无法将本页面中的汉字以文本方式打印，汉字将被忽略!";
inline constexpr char MSG_CONTROLS_DROPPED[] = "本页面中包含不可显示字符，这些字符将被忽略!";

// Graphic mode: no memory for a label's picture.
inline constexpr char MSG_NO_RENDER_MEMORY[] = "申请不到足够的内存,打印无法继续进行!";

}  // namespace kelvora

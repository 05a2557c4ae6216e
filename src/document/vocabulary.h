// Words the program compares with page texts, as GBK bytes. Page texts are GBK everywhere in the
// core, so they are never compared with UTF-8 literals. The characters are in the comments.
#pragma once

namespace kelvora::gbk {

// Direction
inline constexpr char DIR_HORZ_HORZ[] = "\xcb\xae\xc6\xbd/\xcb\xae\xc6\xbd";  // 水平/水平
inline constexpr char DIR_VERT_VERT[] = "\xb4\xb9\xd6\xb1/\xb4\xb9\xd6\xb1";  // 垂直/垂直
inline constexpr char DIR_VERT_HORZ[] = "\xb4\xb9\xd6\xb1/\xcb\xae\xc6\xbd";  // 垂直/水平

// Frame
inline constexpr char FRAME_NONE_TEXT[] = "\xce\xde";                     // 无
inline constexpr char FRAME_BOX_TEXT[] = "\xb7\xbd\xbf\xf2";              // 方框
inline constexpr char FRAME_ROUND_TEXT[] = "\xd4\xb2\xbf\xf2";            // 圆框
inline constexpr char FRAME_POINTED_TEXT[] = "\xbc\xe2\xbf\xf2";          // 尖框
inline constexpr char FRAME_LEFT_POINTED_TEXT[] = "\xd7\xf3\xbc\xe2\xbf\xf2";   // 左尖框
inline constexpr char FRAME_RIGHT_POINTED_TEXT[] = "\xd3\xd2\xbc\xe2\xbf\xf2";  // 右尖框

// Spacing
inline constexpr char SPACING_NARROW_TEXT[] = "\xd5\xad";  // 窄
inline constexpr char SPACING_MEDIUM_TEXT[] = "\xd6\xd0";  // 中
inline constexpr char SPACING_WIDE_TEXT[] = "\xbf\xed";    // 宽

// Length
inline constexpr char LENGTH_AUTO_TEXT[] = "\xd7\xd4\xb6\xaf";    // 自动
inline constexpr char LENGTH_CENTRE_TEXT[] = "\xbe\xd3\xd6\xd0";  // 居中
inline constexpr char LENGTH_LEFT_TEXT[] = "\xd7\xf3\xc6\xeb";    // 左齐

// Font
inline constexpr char DEFAULT_FONT[] = "0,Arial,8,b,3mm\xc8\xab";  // 0,Arial,8,b,3mm全
inline constexpr char MM_HALF[] = "mm\xb0\xeb";                    // mm半
inline constexpr char MM_FULL[] = "mm\xc8\xab";                    // mm全
inline constexpr char FULL_WIDTH[] = "\xc8\xab";                   // 全
inline constexpr char HALF_WIDTH[] = "\xb0\xeb";                   // 半
inline constexpr char WIDTH_WORD[] = "\xbd\xc7";                   // 角 (of 半角, 全角)
inline constexpr char FIXED_2MM_HALF[] = "2mm\xb0\xeb";            // 2mm半
inline constexpr char FIXED_2MM_FULL[] = "2mm\xc8\xab";            // 2mm全
inline constexpr char FIXED_3MM_HALF[] = "3mm\xb0\xeb";            // 3mm半
inline constexpr char FIXED_3MM_FULL[] = "3mm\xc8\xab";            // 3mm全
inline constexpr char FIXED_6MM_HALF[] = "6mm\xb0\xeb";            // 6mm半
inline constexpr char FIXED_6MM_FULL[] = "6mm\xc8\xab";            // 6mm全
// A double-byte character measured for the advance of double-byte text.
inline constexpr char MEASURE_DOUBLE[] = "\xb0\xa2";  // 阿

}  // namespace kelvora::gbk

// Every profile key the program reads or writes, with its default and reading rule.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ini_profile.h"

namespace kelvora {

inline constexpr char PROFILE_PREVIEW[] = "Preview";
inline constexpr char PROFILE_PRINTER[] = "Printer";
inline constexpr char PROFILE_BKPICTURE[] = "BkPicture";
inline constexpr char PROFILE_RECENT[] = "Recent File List";
inline constexpr char PROFILE_PORTS[] = "Ports";
inline constexpr char PROFILE_SETTINGS[] = "Settings";
inline constexpr char PROFILE_WINDOW[] = "Window";
inline constexpr char PROFILE_TABLE_IMPORT[] = "Table Import";

inline constexpr char KEY_SOUND[] = "Sound";
inline constexpr char KEY_DISP_PREVIEW[] = "DispPreview";
inline constexpr char KEY_PRE_LENGTH[] = "PreLength";
inline constexpr char KEY_POST_LENGTH[] = "PostLength";
inline constexpr char KEY_PRINTER_NAME[] = "Name";
inline constexpr char KEY_SLEEP_TIME[] = "SleepTime";
inline constexpr char KEY_CLEAR_PRINTER[] = "ClearPrinter";
inline constexpr char KEY_HANDSHAKE[] = "Handshake";
inline constexpr char KEY_CUPS_SERVER[] = "Server";
inline constexpr char KEY_LANGUAGE[] = "Language";

// One row of the key table: what is there when the key is missing.
struct ProfileKeyInfo {
  const char* section;
  const char* key;
  bool isInteger;
  int intDefault;
  const char* stringDefault;
};

// The whole table, in a stable order (tests and documentation walk it).
const std::vector<ProfileKeyInfo>& ProfileKeyTable();

// Typed readers with the clamping each key has.
bool ReadSoundFlag(const IniProfile& p);           // Preview/Sound, default 1
bool ReadDispPreview(const IniProfile& p);         // Preview/DispPreview, default 1, non-zero = on
int ReadPreLength(const IniProfile& p);            // Preview/PreLength, default 0, held to 0..30
int ReadPostLength(const IniProfile& p);           // Preview/PostLength, default 0, held to 0..30
std::string ReadPrinterName(const IniProfile& p);  // Printer/Name, default "LPT1"
int ReadSleepTime(const IniProfile& p);     // Printer/SleepTime, default 200, held to 50..300
int ReadClearPrinter(const IniProfile& p);  // Printer/ClearPrinter, default 0
bool ReadHandshake(const IniProfile& p);    // Printer/Handshake, default 0, non-zero = on
// Settings/Language, default "" (the locale's); "zh_CN" or "en" (language.h reads it).
std::string ReadLanguageSetting(const IniProfile& p);

// The printer's port: Printer/Name trimmed and upper-cased when it is one of "LPT1".."LPT5",
// else "LPT1".
std::string ReadPortName(const IniProfile& p);
// The device behind a port name: Ports/LPT1..LPT5, default /dev/lp0../dev/lp4 (also for an empty
// value). A name outside LPT1..LPT5 counts as LPT1.
std::string ReadPortDevice(const IniProfile& p, const std::string& portName);
// "LPT1".."LPT5" for n = 1..5.
std::string PortKey(int n);

// BkPicture key of a material index 0..4 ("Taoguan", "Resuoguan", "Biaoqian", "Biaozhitiao",
// "Toumingguan"); nullptr outside the table.
const char* MaterialPictureKey(int material);

// "File1" .. "File3".
std::string RecentFileKey(int n);

// Where a window stood: Window/Frame and Window/Preview as "left,top,width,height" (the frame
// also ",max" when it was maximised), written when the main window closes.
struct WindowPlace {
  int left = 0, top = 0, width = 0, height = 0;
  bool maximized = false;
};
// "Frame" or "Preview"; nothing when the key is missing or not four numbers with a positive size.
std::optional<WindowPlace> ReadWindowPlace(const IniProfile& p, const char* key);
void WriteWindowPlace(IniProfile& p, const char* key, const WindowPlace& place);
inline constexpr char KEY_FRAME_PLACE[] = "Frame";
inline constexpr char KEY_PREVIEW_PLACE[] = "Preview";

// The table import dialog's last choices (section "Table Import"): the folder of the file, the
// sheet by its name, the header switch and the template (UTF-8), written when it imports.
struct TableImportMemory {
  std::string folder;
  std::string sheet;
  bool header = false;
  std::string templateText;
};
TableImportMemory ReadTableImportMemory(const IniProfile& p);
void WriteTableImportMemory(IniProfile& p, const TableImportMemory& m);

}  // namespace kelvora

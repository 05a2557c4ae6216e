#include "platform/profile_keys.h"

#include <algorithm>

namespace kelvora {
namespace {

constexpr const char* kPictureKeys[] = {"Taoguan", "Resuoguan", "Biaoqian", "Biaozhitiao",
                                        "Toumingguan"};

}  // namespace

const std::vector<ProfileKeyInfo>& ProfileKeyTable() {
  static const std::vector<ProfileKeyInfo> table = {
      {PROFILE_PREVIEW, KEY_SOUND, true, 1, ""},
      {PROFILE_PREVIEW, KEY_DISP_PREVIEW, true, 1, ""},
      {PROFILE_PREVIEW, KEY_PRE_LENGTH, true, 0, ""},
      {PROFILE_PREVIEW, KEY_POST_LENGTH, true, 0, ""},
      {PROFILE_BKPICTURE, kPictureKeys[0], false, 0, ""},
      {PROFILE_BKPICTURE, kPictureKeys[1], false, 0, ""},
      {PROFILE_BKPICTURE, kPictureKeys[2], false, 0, ""},
      {PROFILE_BKPICTURE, kPictureKeys[3], false, 0, ""},
      {PROFILE_BKPICTURE, kPictureKeys[4], false, 0, ""},
      {PROFILE_PRINTER, KEY_PRINTER_NAME, false, 0, "LPT1"},
      {PROFILE_PRINTER, KEY_SLEEP_TIME, true, 200, ""},
      {PROFILE_PRINTER, KEY_CLEAR_PRINTER, true, 0, ""},
      {PROFILE_RECENT, "File1", false, 0, ""},
      {PROFILE_RECENT, "File2", false, 0, ""},
      {PROFILE_RECENT, "File3", false, 0, ""},
  };
  return table;
}

bool ReadSoundFlag(const IniProfile& p) { return p.GetInt(PROFILE_PREVIEW, KEY_SOUND, 1) != 0; }

bool ReadDispPreview(const IniProfile& p) {
  return p.GetInt(PROFILE_PREVIEW, KEY_DISP_PREVIEW, 1) != 0;
}

int ReadPreLength(const IniProfile& p) {
  return std::clamp(p.GetInt(PROFILE_PREVIEW, KEY_PRE_LENGTH, 0), 0, 30);
}

int ReadPostLength(const IniProfile& p) {
  return std::clamp(p.GetInt(PROFILE_PREVIEW, KEY_POST_LENGTH, 0), 0, 30);
}

std::string ReadPrinterName(const IniProfile& p) {
  return p.GetString(PROFILE_PRINTER, KEY_PRINTER_NAME, "LPT1");
}

int ReadSleepTime(const IniProfile& p) {
  return std::clamp(p.GetInt(PROFILE_PRINTER, KEY_SLEEP_TIME, 200), 50, 300);
}

int ReadClearPrinter(const IniProfile& p) {
  return p.GetInt(PROFILE_PRINTER, KEY_CLEAR_PRINTER, 0);
}

const char* MaterialPictureKey(int material) {
  if (material < 0 || material > 4) return nullptr;
  return kPictureKeys[material];
}

std::string RecentFileKey(int n) { return "File" + std::to_string(n); }

}  // namespace kelvora

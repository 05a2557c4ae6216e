/*
 * Reads and writes the program's INI profile settings through typed helpers. Each reader asks
 * IniProfile for one section/key with a fallback and then applies that key's rule: a non-zero
 * test, a clamp, or a port-name check. ProfileKeyTable lists the keys with the fallbacks their
 * readers use, so the table and the readers must be changed together. Port names, material picture
 * keys and window places are turned into or out of the exact strings stored under their keys.
 */
#include "platform/profile_keys.h"

#include <algorithm>
#include <cstdio>

#include "platform/link_pace.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

// Indexed by material number 0..4 through MaterialPictureKey, so their order is the material
// order; the key table below uses the same array.
constexpr const char* kPictureKeys[] = {"Taoguan", "Resuoguan", "Biaoqian", "Biaozhitiao",
                                        "Toumingguan"};

}  // namespace

const std::vector<ProfileKeyInfo>& ProfileKeyTable() {
  // isInteger picks which of intDefault and stringDefault applies. The values repeat the fallbacks
  // passed to GetInt/GetString in the readers below.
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
      {PROFILE_PRINTER, KEY_HANDSHAKE, true, 0, ""},
      {PROFILE_PRINTER, KEY_CUPS_SERVER, false, 0, ""},
      {PROFILE_PORTS, "LPT1", false, 0, "/dev/lp0"},
      {PROFILE_PORTS, "LPT2", false, 0, "/dev/lp1"},
      {PROFILE_PORTS, "LPT3", false, 0, "/dev/lp2"},
      {PROFILE_PORTS, "LPT4", false, 0, "/dev/lp3"},
      {PROFILE_PORTS, "LPT5", false, 0, "/dev/lp4"},
      {PROFILE_RECENT, "File1", false, 0, ""},
      {PROFILE_RECENT, "File2", false, 0, ""},
      {PROFILE_RECENT, "File3", false, 0, ""},
      {PROFILE_SETTINGS, KEY_LANGUAGE, false, 0, ""},
      {PROFILE_WINDOW, KEY_FRAME_PLACE, false, 0, ""},
      {PROFILE_WINDOW, KEY_PREVIEW_PLACE, false, 0, ""},
      {PROFILE_TABLE_IMPORT, "Folder", false, 0, ""},
      {PROFILE_TABLE_IMPORT, "Sheet", false, 0, ""},
      {PROFILE_TABLE_IMPORT, "Header", true, 0, ""},
      {PROFILE_TABLE_IMPORT, "Template", false, 0, ""},
  };
  return table;
}

bool ReadSoundFlag(const IniProfile& p) { return p.GetInt(PROFILE_PREVIEW, KEY_SOUND, 1) != 0; }

bool ReadDispPreview(const IniProfile& p) {
  return p.GetInt(PROFILE_PREVIEW, KEY_DISP_PREVIEW, 1) != 0;
}

int ReadPreLength(const IniProfile& p) {
  // Out-of-range values are clamped, not refused: 45 reads as 30 and -3 as 0.
  return std::clamp(p.GetInt(PROFILE_PREVIEW, KEY_PRE_LENGTH, 0), 0, 30);
}

int ReadPostLength(const IniProfile& p) {
  return std::clamp(p.GetInt(PROFILE_PREVIEW, KEY_POST_LENGTH, 0), 0, 30);
}

std::string ReadLanguageSetting(const IniProfile& p) {
  return p.GetString(PROFILE_SETTINGS, KEY_LANGUAGE);
}

std::string ReadPrinterName(const IniProfile& p) {
  return p.GetString(PROFILE_PRINTER, KEY_PRINTER_NAME, "LPT1");
}

int ReadSleepTime(const IniProfile& p) {
  return ClampSleepTime(p.GetInt(PROFILE_PRINTER, KEY_SLEEP_TIME, SLEEP_TIME_DEFAULT));
}

bool ReadHandshake(const IniProfile& p) { return p.GetInt(PROFILE_PRINTER, KEY_HANDSHAKE, 0) != 0; }

int ReadClearPrinter(const IniProfile& p) {
  // Unlike the other readers, any integer stored here is returned as it is.
  return p.GetInt(PROFILE_PRINTER, KEY_CLEAR_PRINTER, 0);
}

namespace {

// 1..5 for "LPT1".."LPT5" exactly, else 0.
int PortNumber(const std::string& name) {
  // Needs exactly four characters, so "LPT10" and "LPT" give 0.
  if (name.size() != 4 || name.compare(0, 3, "LPT") != 0) return 0;
  return (name[3] >= '1' && name[3] <= '5') ? name[3] - '0' : 0;
}

}  // namespace

std::string PortKey(int n) { return "LPT" + std::to_string(n); }

std::string ReadPortName(const IniProfile& p) {
  std::string name = Trim(ReadPrinterName(p));
  // ASCII-only upper-casing that does not depend on the locale: " lpt2 " is trimmed to "lpt2" and
  // becomes "LPT2".
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  // Any other name, such as "COM1" or "LPT6", falls back to "LPT1".
  return PortNumber(name) != 0 ? name : PortKey(1);
}

std::string ReadPortDevice(const IniProfile& p, const std::string& portName) {
  // PortNumber gives 0 for an unknown name, and max lifts that to LPT1.
  int n = std::max(PortNumber(portName), 1);
  std::string device = p.GetString(PROFILE_PORTS, PortKey(n));
  // An empty stored value falls back to /dev/lp(n-1), so LPT3 gives /dev/lp2.
  return device.empty() ? "/dev/lp" + std::to_string(n - 1) : device;
}

const char* MaterialPictureKey(int material) {
  // Checked before indexing the five-entry array.
  if (material < 0 || material > 4) return nullptr;
  return kPictureKeys[material];
}

std::string RecentFileKey(int n) { return "File" + std::to_string(n); }

std::optional<WindowPlace> ReadWindowPlace(const IniProfile& p, const char* key) {
  const std::string text = p.GetString(PROFILE_WINDOW, key);
  WindowPlace w;
  char extra[8] = {};
  // %7s leaves room for the terminator in extra[8]. n counts the converted fields, and sscanf
  // returns EOF on an empty string.
  const int n =
      std::sscanf(text.c_str(), "%d,%d,%d,%d,%7s", &w.left, &w.top, &w.width, &w.height, extra);
  // "10,20,800,600" gives n = 4 and a normal window, while "10,20,0,600" gives nothing.
  if (n < 4 || w.width <= 0 || w.height <= 0) return std::nullopt;
  w.maximized = n == 5 && std::string(extra) == "max";
  return w;
}

void WriteWindowPlace(IniProfile& p, const char* key, const WindowPlace& w) {
  std::string text = std::to_string(w.left) + "," + std::to_string(w.top) + "," +
                     std::to_string(w.width) + "," + std::to_string(w.height);
  // Written in the same layout ReadWindowPlace parses, so the two calls round-trip.
  if (w.maximized) text += ",max";
  p.WriteString(PROFILE_WINDOW, key, text);
}

TableImportMemory ReadTableImportMemory(const IniProfile& p) {
  TableImportMemory m;
  m.folder = p.GetString(PROFILE_TABLE_IMPORT, "Folder");
  m.sheet = p.GetString(PROFILE_TABLE_IMPORT, "Sheet");
  m.header = p.GetInt(PROFILE_TABLE_IMPORT, "Header", 0) != 0;
  m.templateText = p.GetString(PROFILE_TABLE_IMPORT, "Template");
  return m;
}

void WriteTableImportMemory(IniProfile& p, const TableImportMemory& m) {
  // A value the profile cannot hold (a line break) is not kept: the key keeps its last value.
  p.WriteString(PROFILE_TABLE_IMPORT, "Folder", m.folder);
  p.WriteString(PROFILE_TABLE_IMPORT, "Sheet", m.sheet);
  // Stored as 1 or 0; ReadTableImportMemory treats any non-zero value as true.
  p.WriteInt(PROFILE_TABLE_IMPORT, "Header", m.header ? 1 : 0);
  p.WriteString(PROFILE_TABLE_IMPORT, "Template", m.templateText);
}

}  // namespace kelvora

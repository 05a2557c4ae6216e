/*
 * Exercises IniProfile, which parses profile text, answers typed lookups with defaults, and writes
 * single keys back to its file while keeping every other line. Several tests open two instances on
 * one path or edit the file between calls, showing that each lookup and write works from the
 * file's current contents. Other tests cover refusing writes that would not read back as written,
 * and leaving alone files that are not regular or exceed PROFILE_MAX_BYTES. The profile-key
 * helpers and DefaultProfilePath are checked as well.
 */
#include "platform/ini_profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/profile_keys.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(IniProfile, ReadsWithPrivateProfileRules) {
  IniProfile p;
  // SetText parses text with no file behind it; CRLF and LF endings are mixed on purpose, and the
  // section name has blanks inside its brackets.
  p.SetText(
      "; comment\r\n"
      "[Preview]\r\n"
      "  sound = 0 \r\n"
      "PreLength=12abc\n"
      "PostLength=-7\n"
      "Empty=\n"
      "Words=abc\n"
      "[ printer ]\n"
      "Name=\"lpt2\"\n");
  struct Case {
    const char* section;
    const char* key;
    int def;
    int want;
  };
  const Case ints[] = {
      {"PREVIEW", "Sound", 1, 0},        // names compare without case, blanks trimmed
      {"Preview", "prelength", 0, 12},   // leading digits only
      {"Preview", "PostLength", 0, -7},  // a sign counts
      {"Preview", "Empty", 9, 9},        // an empty value gives the default
      {"Preview", "Words", 9, 0},        // no digits give 0
      {"Preview", "Missing", 5, 5},     {"Nowhere", "Sound", 3, 3},
  };
  for (const auto& c : ints) EXPECT_EQ(p.GetInt(c.section, c.key, c.def), c.want) << c.key;
  // The section "[ printer ]" is found as "Printer", so blanks inside the brackets are trimmed and
  // case is ignored.
  EXPECT_EQ(p.GetString("Printer", "name", "LPT1"), "lpt2");  // quotes dropped
  EXPECT_EQ(p.GetString("Printer", "Port", "LPT1"), "LPT1");
  EXPECT_EQ(p.GetString("Preview", "Empty", "x"), "");
}

TEST(IniProfile, WritesBackKeepingEverythingElse) {
  TempDir dir;
  const std::string path = dir.File("sub/Kelvora.ini");
  {
    // Neither the folder "sub" nor the file exists yet: the write creates both, and the file holds
    // only the new section.
    IniProfile p(path);
    ASSERT_TRUE(p.WriteString("Printer", "Name", "LPT2"));
  }
  std::string text = ReadBytes(path);
  ASSERT_EQ(text, "[Printer]\nName=LPT2\n");

  WriteBytes(path, "; keep me\n[Preview]\nSound=1\n\n[Printer]\nName=LPT2\n");
  IniProfile p(path);
  // The key is matched without case, so the existing line is rewritten in place and keeps its own
  // spelling "Sound".
  ASSERT_TRUE(p.WriteInt("preview", "SOUND", 0));
  ASSERT_TRUE(p.WriteInt("Preview", "DispPreview", 0));
  ASSERT_TRUE(p.WriteString("BkPicture", "Taoguan", "/pics/a.bmp"));
  // A new key goes at the end of its section, ahead of the blank line that separates it from the
  // next section, and a new section goes at the end of the file.
  EXPECT_EQ(ReadBytes(path),
            "; keep me\n[Preview]\nSound=0\nDispPreview=0\n\n[Printer]\nName=LPT2\n"
            "[BkPicture]\nTaoguan=/pics/a.bmp\n");
  IniProfile again(path);
  EXPECT_EQ(again.GetInt("Preview", "Sound", 1), 0);
  ASSERT_TRUE(again.DeleteSection("Printer"));
  // A fresh instance reads the file again, so this shows the deletion reached the disk.
  EXPECT_FALSE(IniProfile(path).HasKey("Printer", "Name"));
}

TEST(IniProfile, KeepsWhatWasAddedByHandAndByAnotherCopy) {
  TempDir dir;
  const std::string path = dir.File("Kelvora.ini");
  WriteBytes(path, "[Preview]\nSound=1\n");
  IniProfile window(path);
  IniProfile other(path);  // another copy of the program, started at the same time
  EXPECT_EQ(ReadPortDevice(window, "LPT2"), "/dev/lp1");

  // The user edits the file while both run.
  WriteBytes(path,
             "[Preview]\nSound=1\n\n; the printer on the USB adapter\n[Ports]\n"
             "LPT2=/dev/usb/lp0\n[Printer]\nHandshake=1 ; it paces itself\n");
  EXPECT_EQ(ReadPortDevice(window, "LPT2"), "/dev/usb/lp0");  // read again once it changed
  ASSERT_TRUE(window.WriteInt("Preview", "DispPreview", 0));
  // Each write merges into the file as it is now, not into an older copy held in memory, so
  // neither instance loses the other's key or the user's comment lines.
  ASSERT_TRUE(other.WriteInt("Preview", "Sound", 0));
  ASSERT_TRUE(window.WriteString("Printer", "Name", "LPT2"));
  EXPECT_EQ(ReadBytes(path),
            "[Preview]\nSound=0\nDispPreview=0\n\n; the printer on the USB adapter\n[Ports]\n"
            "LPT2=/dev/usb/lp0\n[Printer]\nHandshake=1 ; it paces itself\nName=LPT2\n");
  EXPECT_EQ(other.GetInt("Preview", "DispPreview", 1), 0);

  // The recent-file list rewrites its own section only.
  ASSERT_TRUE(other.DeleteSection("Recent File List"));
  ASSERT_TRUE(other.WriteString("Recent File List", "File1", "/a.lab"));
  EXPECT_NE(ReadBytes(path).find("[Ports]\nLPT2=/dev/usb/lp0\n"), std::string::npos);

  // Taken away while the program runs: the defaults, and a write makes it again with its key.
  ASSERT_EQ(::unlink(path.c_str()), 0);
  EXPECT_EQ(window.GetInt("Preview", "Sound", 1), 1);
  ASSERT_TRUE(window.WriteInt("Preview", "Sound", 0));
  // After the file is removed, the write recreates it with only the key written; nothing read
  // earlier comes back from memory.
  EXPECT_EQ(ReadBytes(path), "[Preview]\nSound=0\n");
}

TEST(IniProfile, AFileThatCannotBeReadAnyMoreIsNotWrittenOver) {
  TempDir dir;
  const std::string path = dir.File("Kelvora.ini");
  WriteBytes(path, "[Preview]\nSound=1\n");
  IniProfile p(path);
  // This text is larger than PROFILE_MAX_BYTES, so the write must refuse to replace a file it can
  // no longer read in full.
  const std::string big = "[Preview]\nSound=1\n" + std::string(PROFILE_MAX_BYTES, ';') + "\n";
  WriteBytes(path, big);
  EXPECT_FALSE(p.WriteInt("Preview", "Sound", 0));
  EXPECT_EQ(p.GetInt("Preview", "Sound", 1), 0);  // for this run
  EXPECT_EQ(ReadBytes(path), big);
}

TEST(IniProfile, ValuesReadBackExactlyAsWritten) {
  TempDir dir;
  const std::string path = dir.File("Kelvora.ini");
  struct Case {
    std::string value;
    std::string line;  // as the file holds it
  };
  const Case cases[] = {
      {"/home/u/victim.lab ", "\"/home/u/victim.lab \""},
      {" leading", "\" leading\""},
      {"\tboth\t", "\"\tboth\t\""},
      {"\"quoted\"", "\"\"quoted\"\""},
      {"'single'", "\"'single'\""},
      {"\"\"", "\"\"\"\""},
      {"\"", "\""},
      {"a \"b\" c", "a \"b\" c"},
      {"/plain/标签 1.lab", "/plain/标签 1.lab"},
      {"", ""},
  };
  // Each case opens a new instance on the same file and replaces File1. Values with blanks at
  // either end, or that begin and end with a double or single quote, are stored inside double
  // quotes, because reading trims blanks and drops one surrounding pair of quotes. A lone quote,
  // or quotes only in the middle, are stored as they are.
  for (const Case& c : cases) {
    IniProfile p(path);
    ASSERT_TRUE(p.WriteString("Recent File List", "File1", c.value)) << c.value;
    EXPECT_EQ(ReadBytes(path), "[Recent File List]\nFile1=" + c.line + "\n") << c.value;
    EXPECT_EQ(IniProfile(path).GetString("Recent File List", "File1", "x"), c.value) << c.value;
  }
}

TEST(IniProfile, TextReadsBackAsItself) {
  IniProfile p;
  // A run of CRs right before an LF counts as a single line end, so "\r\r\r\n\r\r\n" becomes one
  // blank line. A lone CR inside a line is kept, and Text always writes LF endings.
  p.SetText("[a]\r\r\nk=v\r\r\r\n\r\r\nx=1\ry\r\n");
  EXPECT_EQ(p.Text(), "[a]\nk=v\n\nx=1\ry\n");
  EXPECT_EQ(p.GetString("a", "k"), "v");
  IniProfile again;
  again.SetText(p.Text());
  EXPECT_EQ(again.Text(), p.Text());
}

TEST(IniProfile, RefusesWhatWouldNotReadBackAsWritten) {
  TempDir dir;
  const std::string path = dir.File("Kelvora.ini");
  const std::string before = "[Recent File List]\nFile1=/a.lab\n";
  WriteBytes(path, before);
  IniProfile p(path);
  struct Case {
    const char* name;
    std::string section, key, value;
  };
  const Case cases[] = {
      {"value with LF", "Recent File List", "File1", "report\n[Ports]\nLPT1=/dev/tty1\n;.lab"},
      {"value with CR", "Recent File List", "File1", "a\rb"},
      {"key with LF", "Recent File List", "File1\nLPT1", "x"},
      {"key with =", "Recent File List", "a=b", "x"},
      {"key read as a section", "Recent File List", "[Ports]", "x"},
      {"key read as a comment", "Recent File List", ";c", "x"},
      {"empty key", "Recent File List", " ", "x"},
      {"section with LF", "Ports]\n[Printer", "Name", "LPT2"},
      {"section with ]", "Ports]x", "Name", "LPT2"},
  };
  // Every refused write leaves both the in-memory text and the file as they were.
  for (const Case& c : cases) {
    EXPECT_FALSE(p.WriteString(c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(p.Text(), before) << c.name;
  }
  EXPECT_EQ(ReadBytes(path), before);
  // No [Ports] section was slipped in by the refused writes, so LPT1 still maps to its default
  // device.
  EXPECT_EQ(ReadPortDevice(IniProfile(path), "LPT1"), "/dev/lp0");
  EXPECT_TRUE(IniProfile::CanStoreValue("/home/u/标签 1.lab"));
  EXPECT_FALSE(IniProfile::CanStoreValue("a\nb"));
}

TEST(IniProfile, OnlyARegularFileOfAtMostOneMebibyteIsReadAndWritten) {
  TempDir dir;
  const std::string fifo = dir.File("fifo.ini");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir.File("big.ini");
  WriteBytes(big, "[Preview]\nSound=0\n" + std::string(PROFILE_MAX_BYTES, '\n'));
  const std::string folder = dir.File("folder.ini");
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::string limit = dir.File("limit.ini");
  // The 18-byte "[Preview]\nSound=0\n" plus PROFILE_MAX_BYTES - 18 newlines makes this file
  // exactly PROFILE_MAX_BYTES long, the largest size that is accepted.
  WriteBytes(limit, "[Preview]\nSound=0\n" + std::string(PROFILE_MAX_BYTES - 18, '\n'));

  struct Case {
    const char* name;
    std::string path;
    bool leftAlone;
  };
  const Case cases[] = {
      {"FIFO: the open must not wait for a writer", fifo, true},
      {"device that never ends", "/dev/zero", true},
      {"larger than 1 MiB", big, true},
      {"folder", folder, true},
      {"exactly 1 MiB", limit, false},
      {"missing: created by the first write", dir.File("new/Kelvora.ini"), false},
  };
  for (const Case& c : cases) {
    IniProfile p(c.path);
    // Problem is non-empty exactly when the file was refused, and its message names the path.
    EXPECT_EQ(!p.Problem().empty(), c.leftAlone) << c.name;
    if (c.leftAlone) {
      EXPECT_NE(p.Problem().find(c.path), std::string::npos) << c.name;
      EXPECT_EQ(p.GetInt("Preview", "Sound", 1), 1) << c.name;  // defaults
      // The change holds for this run; the file is not touched.
      EXPECT_FALSE(p.WriteInt("Preview", "Sound", 0)) << c.name;
      EXPECT_EQ(p.GetInt("Preview", "Sound", 1), 0) << c.name;
    } else {
      EXPECT_TRUE(p.WriteInt("Preview", "Sound", 0)) << c.name;
    }
  }
  struct stat st {};
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // The refused oversized file keeps its full PROFILE_MAX_BYTES + 18 bytes.
  EXPECT_EQ(ReadBytes(big).size(), PROFILE_MAX_BYTES + 18);
  EXPECT_EQ(IniProfile(limit).GetInt("Preview", "Sound", 1), 0);
}

TEST(ProfileKeys, EveryKeyHasItsDefaultWhenMissing) {
  const IniProfile empty;
  // Each table entry carries either an integer or a string default, picked by isInteger.
  for (const ProfileKeyInfo& k : ProfileKeyTable()) {
    if (k.isInteger) {
      EXPECT_EQ(empty.GetInt(k.section, k.key, k.intDefault), k.intDefault) << k.key;
    } else {
      EXPECT_EQ(empty.GetString(k.section, k.key, k.stringDefault), k.stringDefault) << k.key;
    }
  }
  EXPECT_TRUE(ReadSoundFlag(empty));
  EXPECT_TRUE(ReadDispPreview(empty));
  EXPECT_EQ(ReadPreLength(empty), 0);
  EXPECT_EQ(ReadPostLength(empty), 0);
  EXPECT_EQ(ReadPrinterName(empty), "LPT1");
  EXPECT_EQ(ReadSleepTime(empty), 200);
  EXPECT_EQ(ReadClearPrinter(empty), 0);
  EXPECT_FALSE(ReadHandshake(empty));
  EXPECT_EQ(ReadLanguageSetting(empty), "");
  // The key table holds 29 entries.
  EXPECT_EQ(ProfileKeyTable().size(), 29u);
}

TEST(ProfileKeys, WindowPlaces) {
  IniProfile p;
  EXPECT_FALSE(ReadWindowPlace(p, KEY_FRAME_PLACE));
  WriteWindowPlace(p, KEY_FRAME_PLACE, {-8, 20, 1024, 700, true});
  WriteWindowPlace(p, KEY_PREVIEW_PLACE, {45, 500, 730, 110, false});
  // A place is stored as four comma-separated numbers, followed by ",max" when the window is
  // maximized.
  EXPECT_EQ(p.Text(), "[Window]\nFrame=-8,20,1024,700,max\nPreview=45,500,730,110\n");
  const std::optional<WindowPlace> frame = ReadWindowPlace(p, KEY_FRAME_PLACE);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->left, -8);
  EXPECT_EQ(frame->width, 1024);
  EXPECT_TRUE(frame->maximized);
  EXPECT_FALSE(ReadWindowPlace(p, KEY_PREVIEW_PLACE)->maximized);
  // A place is refused when it is empty, has fewer than four numbers, holds a non-number, or has a
  // width of zero or less.
  for (const char* bad : {"", "1,2,3", "1,2,0,5", "a,b,c,d", "1,2,-3,4"}) {
    p.WriteString("Window", "Frame", bad);
    EXPECT_FALSE(ReadWindowPlace(p, KEY_FRAME_PLACE)) << bad;
  }
}

TEST(ProfileKeys, ClampedReaders) {
  IniProfile p;
  p.SetText("[Preview]\nPreLength=45\nPostLength=-3\n[Printer]\nSleepTime=10\n");
  // PreLength is clamped to at most 30, PostLength to at least 0, and SleepTime to the range 50 to
  // 300.
  EXPECT_EQ(ReadPreLength(p), 30);
  EXPECT_EQ(ReadPostLength(p), 0);
  EXPECT_EQ(ReadSleepTime(p), 50);
  p.SetText("[Printer]\nSleepTime=9999\n");
  EXPECT_EQ(ReadSleepTime(p), 300);
}

TEST(ProfileLocation, FollowsEnvironment) {
  const char* oldProfile = getenv("KELVORA_PROFILE");
  const char* oldXdg = getenv("XDG_CONFIG_HOME");
  // The values are copied, because setenv and unsetenv can invalidate the pointers getenv
  // returned.
  std::string keepProfile = oldProfile ? oldProfile : "";
  std::string keepXdg = oldXdg ? oldXdg : "";

  setenv("KELVORA_PROFILE", "/tmp/x/my.ini", 1);
  // KELVORA_PROFILE names the file directly and takes precedence; without it, XDG_CONFIG_HOME and
  // then HOME/.config are used, each with Kelvora/Kelvora.ini added.
  EXPECT_EQ(DefaultProfilePath(), "/tmp/x/my.ini");
  unsetenv("KELVORA_PROFILE");
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(DefaultProfilePath(), "/cfg/Kelvora/Kelvora.ini");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(DefaultProfilePath(), "/home/u/.config/Kelvora/Kelvora.ini");

  if (oldProfile) setenv("KELVORA_PROFILE", keepProfile.c_str(), 1);
  if (oldXdg) setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1);
}

}  // namespace
}  // namespace kelvora

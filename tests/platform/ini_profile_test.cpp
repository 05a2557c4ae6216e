#include "platform/ini_profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/profile_keys.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(IniProfile, ReadsWithPrivateProfileRules) {
  IniProfile p;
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
      {"PREVIEW", "Sound", 1, 0},       // names compare without case, blanks trimmed
      {"Preview", "prelength", 0, 12},  // leading digits only
      {"Preview", "PostLength", 0, -7}, // a sign counts
      {"Preview", "Empty", 9, 9},       // an empty value gives the default
      {"Preview", "Words", 9, 0},       // no digits give 0
      {"Preview", "Missing", 5, 5},
      {"Nowhere", "Sound", 3, 3},
  };
  for (const auto& c : ints) EXPECT_EQ(p.GetInt(c.section, c.key, c.def), c.want) << c.key;
  EXPECT_EQ(p.GetString("Printer", "name", "LPT1"), "lpt2");  // quotes dropped
  EXPECT_EQ(p.GetString("Printer", "Port", "LPT1"), "LPT1");
  EXPECT_EQ(p.GetString("Preview", "Empty", "x"), "");
}

TEST(IniProfile, WritesBackKeepingEverythingElse) {
  TempDir dir;
  const std::string path = dir.File("sub/Kelvora.ini");
  {
    IniProfile p(path);
    ASSERT_TRUE(p.WriteString("Printer", "Name", "LPT2"));
  }
  std::string text = ReadBytes(path);
  ASSERT_EQ(text, "[Printer]\nName=LPT2\n");

  WriteBytes(path, "; keep me\n[Preview]\nSound=1\n\n[Printer]\nName=LPT2\n");
  IniProfile p(path);
  ASSERT_TRUE(p.WriteInt("preview", "SOUND", 0));
  ASSERT_TRUE(p.WriteInt("Preview", "DispPreview", 0));
  ASSERT_TRUE(p.WriteString("BkPicture", "Taoguan", "/pics/a.bmp"));
  EXPECT_EQ(ReadBytes(path),
            "; keep me\n[Preview]\nSound=0\nDispPreview=0\n\n[Printer]\nName=LPT2\n"
            "[BkPicture]\nTaoguan=/pics/a.bmp\n");
  IniProfile again(path);
  EXPECT_EQ(again.GetInt("Preview", "Sound", 1), 0);
  ASSERT_TRUE(again.DeleteSection("Printer"));
  EXPECT_FALSE(IniProfile(path).HasKey("Printer", "Name"));
}

TEST(ProfileKeys, EveryKeyHasItsDefaultWhenMissing) {
  const IniProfile empty;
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
  EXPECT_EQ(ProfileKeyTable().size(), 21u);
}

TEST(ProfileKeys, ClampedReaders) {
  IniProfile p;
  p.SetText("[Preview]\nPreLength=45\nPostLength=-3\n[Printer]\nSleepTime=10\n");
  EXPECT_EQ(ReadPreLength(p), 30);
  EXPECT_EQ(ReadPostLength(p), 0);
  EXPECT_EQ(ReadSleepTime(p), 50);
  p.SetText("[Printer]\nSleepTime=9999\n");
  EXPECT_EQ(ReadSleepTime(p), 300);
}

TEST(ProfileLocation, FollowsEnvironment) {
  const char* oldProfile = getenv("KELVORA_PROFILE");
  const char* oldXdg = getenv("XDG_CONFIG_HOME");
  std::string keepProfile = oldProfile ? oldProfile : "";
  std::string keepXdg = oldXdg ? oldXdg : "";

  setenv("KELVORA_PROFILE", "/tmp/x/my.ini", 1);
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

/*
 * Tests how the interface language is chosen and how the message catalogue serves its texts.
 * LocaleEnvironment records LC_ALL, LC_MESSAGES and LANG when it is built and puts them back when
 * it is destroyed, so a test can change them with Use. The first tests cover the mapping from
 * locale to language, which variable wins, names accepted for the setting, and the order command
 * line, then profile, then locale. The catalogue tests check that every Msg has a Chinese text and
 * an English text with the same printf conversions. They also check that Text, Format and profile
 * problems follow the language in force, and that no catalogue text is also a source text in the
 * window's .ts file.
 */
#include "platform/language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/ini_profile.h"
#include "platform/language_choice.h"
#include "platform/messages.h"
#include "support/scoped_language.h"

namespace kelvora {
namespace {

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment {
 public:
  // Saves one entry per name in kNames order, nullopt for an unset variable, so saved_[i] always
  // belongs to kNames[i]; the destructor depends on that pairing.
  LocaleEnvironment() {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      saved_.push_back(v != nullptr ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  // A variable that was unset before the test is unset again rather than set to an empty string,
  // because an empty value is treated differently from a missing one (see the test of the first
  // non-empty variable).
  ~LocaleEnvironment() {
    for (size_t i = 0; i < saved_.size(); ++i)
      Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  // nullptr unsets the variable.
  void Use(const char* lcAll, const char* lcMessages, const char* lang) {
    Set("LC_ALL", lcAll);
    Set("LC_MESSAGES", lcMessages);
    Set("LANG", lang);
  }

 private:
  // setenv is called with overwrite 1 so an existing value is replaced; a null value removes the
  // variable with unsetenv.
  static void Set(const char* name, const char* value) {
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // The order here fixes the index order of saved_.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

// Chinese comes from any zh language part whatever its region, codeset or modifier, and also from
// C, C.UTF-8, C.utf8, POSIX and an empty locale; everything else is English. "zhx_YY" and "CA"
// show that the language part must match whole, not by prefix.
TEST(Language, OfLocale) {
  struct Case {
    const char* locale;
    Language language;
  };
  const Case cases[] = {
      {"zh_CN.UTF-8", Language::Chinese},
      {"zh_TW.Big5", Language::Chinese},
      {"zh", Language::Chinese},
      {"zh_SG@pinyin", Language::Chinese},
      {"C", Language::Chinese},
      {"C.UTF-8", Language::Chinese},
      {"C.utf8", Language::Chinese},
      {"POSIX", Language::Chinese},
      {"", Language::Chinese},
      {"en_US.UTF-8", Language::English},
      {"en_GB", Language::English},
      {"de_DE.UTF-8", Language::English},
      {"fr", Language::English},
      {"zhx_YY", Language::English},
      {"CA", Language::English},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

// Precedence is LC_ALL, then LC_MESSAGES, then LANG, and an empty value is skipped as if unset.
// With all three unset the result is "C", which with an empty profile makes ChooseLanguage pick
// Chinese.
TEST(Language, TheFirstNonEmptyLocaleVariableCounts) {
  LocaleEnvironment env;
  env.Use("de_DE.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8");
  EXPECT_EQ(MessagesLocale(), "de_DE.UTF-8");
  env.Use("", "zh_CN.UTF-8", "en_US.UTF-8");
  EXPECT_EQ(MessagesLocale(), "zh_CN.UTF-8");
  env.Use(nullptr, "", "en_US.UTF-8");
  EXPECT_EQ(MessagesLocale(), "en_US.UTF-8");
  env.Use(nullptr, nullptr, nullptr);
  EXPECT_EQ(MessagesLocale(), "C");
  EXPECT_EQ(ChooseLanguage(IniProfile()), Language::Chinese);
}

// Case does not matter ("EN_us") and a region may follow the code, but a full language name,
// another language or an empty text gives nullopt.
TEST(Language, NamesOfTheSetting) {
  EXPECT_EQ(ParseLanguageName("zh_CN"), Language::Chinese);
  EXPECT_EQ(ParseLanguageName("zh"), Language::Chinese);
  EXPECT_EQ(ParseLanguageName("en"), Language::English);
  EXPECT_EQ(ParseLanguageName("EN_us"), Language::English);
  EXPECT_EQ(ParseLanguageName("fr"), std::nullopt);
  EXPECT_EQ(ParseLanguageName(""), std::nullopt);
  EXPECT_EQ(ParseLanguageName("english"), std::nullopt);
}

// Section and key names match regardless of case and spaces round '=' are allowed (the chinese
// profile is all lower case). An unknown value falls back to the locale, and a language passed as
// the second argument beats the profile.
TEST(Language, CommandLineOverProfileOverLocale) {
  LocaleEnvironment env;
  IniProfile english;
  english.SetText("[Settings]\nLanguage = en\n");
  IniProfile chinese;
  chinese.SetText("[settings]\nlanguage=zh_CN\n");
  IniProfile unknown;
  unknown.SetText("[Settings]\nLanguage=klingon\n");

  env.Use(nullptr, nullptr, "zh_CN.UTF-8");
  EXPECT_EQ(ChooseLanguage(IniProfile()), Language::Chinese);
  EXPECT_EQ(ChooseLanguage(english), Language::English);
  EXPECT_EQ(ChooseLanguage(unknown), Language::Chinese);
  EXPECT_EQ(ChooseLanguage(english, Language::Chinese), Language::Chinese);

  env.Use(nullptr, "en_US.UTF-8", "zh_CN.UTF-8");
  EXPECT_EQ(ChooseLanguage(IniProfile()), Language::English);
  EXPECT_EQ(ChooseLanguage(chinese), Language::Chinese);
  EXPECT_EQ(ChooseLanguage(unknown), Language::English);
  EXPECT_EQ(ChooseLanguage(chinese, Language::English), Language::English);
}

// The printf conversions of a text, in order.
std::vector<std::string> Conversions(const std::string& text) {
  // Matches "%%" or %d and %s with an optional z, so "%zd of %s, 5%%" yields {"%zd", "%s", "%%"};
  // any other conversion is not collected.
  static const std::regex conversion("%(%|z?[ds])");
  std::vector<std::string> found;
  for (std::sregex_iterator i(text.begin(), text.end(), conversion), end; i != end; ++i) {
    found.push_back(i->str());
  }
  return found;
}

// Equal conversion lists, in order, let Format pass the same arguments to either language;
// EXPECT_NE catches a text copied without translation.
TEST(MessageCatalogue, EveryMessageHasBothTexts) {
  for (int i = 0; i < MSG_COUNT; ++i) {
    const auto id = static_cast<Msg>(i);
    const std::string zh = Text(id, Language::Chinese);
    const std::string en = Text(id, Language::English);
    EXPECT_FALSE(zh.empty()) << i;
    EXPECT_FALSE(en.empty()) << i;
    EXPECT_NE(zh, en) << i;
    EXPECT_EQ(Conversions(zh), Conversions(en)) << i << ": " << zh;
    // English is plain ASCII apart from what the user supplies.
    for (unsigned char c : en) EXPECT_LT(c, 0x80) << i << ": " << en;
  }
}

TEST(MessageCatalogue, TextFollowsTheCurrentLanguage) {
  // Without a ScopedLanguage the test process reads Chinese.
  EXPECT_STREQ(Text(Msg::CaptionInfo), "提示信息");
  {
    // The scope switches to English only up to its closing brace, which is why the Format after
    // the block is Chinese again.
    ScopedLanguage english(Language::English);
    EXPECT_STREQ(Text(Msg::CaptionInfo), "Message");
    EXPECT_EQ(Format(Msg::ImportDone, 3), "Import complete: 3 pages imported.");
  }
  EXPECT_EQ(Format(Msg::ImportDone, 3), "导入完毕！共导入3个页面数据。");
  // An id one past the last message gives an empty text.
  EXPECT_STREQ(Text(static_cast<Msg>(MSG_COUNT)), "");
}

TEST(MessageCatalogue, TheProfileProblemIsToldInTheLanguageOfTheMoment) {
  const std::string folder = ::testing::TempDir();
  // The same object p answers in both languages, so Problem() builds its text in the language of
  // the moment rather than when the profile was read.
  const IniProfile p(folder);  // a folder is not a regular file
  EXPECT_EQ(p.Problem(),
            "配置文件" + folder + "不是普通文件，没有读取，也不会被改写；程序使用默认设置。");
  ScopedLanguage english(Language::English);
  EXPECT_EQ(p.Problem(), "The settings file " + folder +
                             " is not a regular file; it was not read and will not be "
                             "overwritten. Default settings are used.");
}

// A text is translated in one place: the window's .ts files never hold a text of the catalogue
// (a widget that shows one takes it from the catalogue).
TEST(MessageCatalogue, NoTextIsAlsoInTheWindowsTranslations) {
  std::ifstream file(KELVORA_TS_FILE);
  // ASSERT ends the test at once when the file cannot be opened, so the parse below never runs on
  // an empty stream.
  ASSERT_TRUE(file) << KELVORA_TS_FILE;
  const std::string ts((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The capture stops at the first '<', which is enough because a literal '<' in a .ts source is
  // written as an entity and decoded below.
  static const std::regex source("<source>([^<]*)</source>");
  std::set<std::string> sources;
  for (std::sregex_iterator i(ts.begin(), ts.end(), source), end; i != end; ++i) {
    std::string s = (*i)[1];
    // "&amp;" is decoded last so that an escaped entity such as "&amp;lt;" turns into the text
    // "&lt;" and not into "<".
    for (const auto& [entity, c] : {std::pair<std::string, std::string>{"&quot;", "\""},
                                    {"&apos;", "'"},
                                    {"&lt;", "<"},
                                    {"&gt;", ">"},
                                    {"&amp;", "&"}}) {
      // Replaces every occurrence, searching again from the start after each replacement.
      for (size_t at; (at = s.find(entity)) != std::string::npos;) s.replace(at, entity.size(), c);
    }
    sources.insert(s);
  }
  // Guards against a file that parsed to almost nothing, which would let the check below pass
  // without checking anything.
  EXPECT_GT(sources.size(), 20u);
  for (int i = 0; i < MSG_COUNT; ++i) {
    // Each Chinese catalogue text must be absent from the set of decoded sources.
    EXPECT_EQ(sources.count(Text(static_cast<Msg>(i), Language::Chinese)), 0u) << i;
  }
}

}  // namespace
}  // namespace kelvora

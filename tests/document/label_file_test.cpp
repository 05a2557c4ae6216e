/*
 * Tests the label project file format: EncodeLabelFile and WriteLabelFile on the way out,
 * ReadLabelFile in open and insert mode on the way in. The helpers build the expected bytes by
 * hand: every field is a two-byte big-endian length followed by its bytes, a header holds the
 * identifier and three one-byte settings, and a record holds one page's content and format fields.
 * The tests cover exact bytes, values replaced on reading, damaged or unreadable files, settings
 * taken in open mode only, where inserted pages go, oversized fields and failed writes.
 */
#include "document/open_label_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "doc_fixture.h"
#include "document/vocabulary.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::DocTest;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

const char kWriteError[] = "打开标签文件时出错！\n请查看该文件是否正在被使用。";
const char kReadError[] = "打开标签文件时出错。\n请查看该文件是否正在被使用。";
const char kBadId[] = "标签文件标识不对。\n错误格式的标签文件。";

// The identifier field has length 25 (24 letters and a zero), then material, diameter and mode as
// one-byte fields: 27 + 3 × 3 = 36 bytes, with the values at 29, 32 and 35.
std::string Header(int material = 0, int diameter = 5, int mode = 1) {
  std::string h("\x00\x19", 2);
  h += "THISISFORORBLABELPROJECT";
  h.push_back('\0');
  for (int v : {material, diameter, mode}) {
    h += std::string("\x00\x01", 2);
    h.push_back(static_cast<char>(v));
  }
  return h;
}

// Big-endian length prefix, e.g. "abc" gives 00 03 'a' 'b' 'c'; a length of 65535 gives FF FF.
std::string Field(const std::string& bytes) {
  std::string out;
  out.push_back(static_cast<char>(bytes.size() >> 8));
  out.push_back(static_cast<char>(bytes.size() & 0xFF));
  return out + bytes;
}

// The value goes in as a char, so -1 is stored as the byte FF.
std::string Byte(int v) { return std::string("\x00\x01", 2) + static_cast<char>(v); }

// Fields in file order; the defaults are what a page added by AddPages writes, as
// WritesTheDocumentedBytes shows.
std::string Record(const std::string& content, const std::string& font = gbk::DEFAULT_FONT,
                   int rows = 1, int dir = 0, int frame = 0, int spacing = 0,
                   const std::string& length = gbk::LENGTH_AUTO_TEXT,
                   const std::string& repeat = "1") {
  return Field(content) + Field(font) + Byte(rows) + Byte(dir) + Byte(frame) + Byte(spacing) +
         Field(length) + Field(repeat);
}

class LabelFileTest : public DocTest {
 protected:
  // Writes the bytes to in.lab and returns the number of pages ReadLabelFile took.
  int Read(const std::string& bytes, bool insert = false) {
    WriteBytes(dir.File("in.lab"), bytes);
    return ReadLabelFile(doc, dir.File("in.lab"), insert);
  }
  TempDir dir;
};

TEST_F(LabelFileTest, WritesTheDocumentedBytes) {
  AddPages({"A1"});
  std::string want = Header(0, 5, 1) + Record("A1");
  EXPECT_EQ(EncodeLabelFile(doc.Pages(), doc.Settings()), want);
  ASSERT_TRUE(WriteLabelFile(doc, dir.File("out.lab")));
  EXPECT_EQ(ReadBytes(dir.File("out.lab")), want);
  EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(LabelFileTest, WriterRules) {
  // The page's 1500 bytes are written as the first 1024; the font, not a known descriptor, is
  // written as the default font.
  AddPages({std::string(1500, 'x')});
  PageStore& p = doc.Pages();
  p.SetText(0, PageColumn::Font, "  0,Arial,8,b,3mm\xc8\xab\t");
  p.SetText(0, PageColumn::Rows, " 2 ");
  p.SetText(0, PageColumn::Frame, std::string(" ") + gbk::FRAME_ROUND_TEXT);  // trimmed first
  p.SetText(0, PageColumn::Spacing, "huge");                                  // no match: 0
  p.SetText(0, PageColumn::Repeat, " 7 ");
  doc.Settings().material = 7;   // stored as 7 % 5
  doc.Settings().diameter = -1;  // a negative remainder, stored as its low byte
  std::string bytes = EncodeLabelFile(doc.Pages(), doc.Settings());
  // Material 7 becomes 7 % 5 = 2; diameter -1 is written as byte FF, which Header(…, -1) builds
  // the same way.
  EXPECT_EQ(bytes.substr(0, 36), Header(2, -1, 1));
  // Rows " 2" and repeat " 7 " are trimmed to 2 and "7"; the trimmed frame word gives code 2;
  // "huge" matches no spacing and gives 0.
  EXPECT_EQ(bytes.substr(36), Record(std::string(1024, 'x'), gbk::DEFAULT_FONT, 2, 0, 2, 0,
                                     gbk::LENGTH_AUTO_TEXT, "7"));
  // The page keeps its full text.
  EXPECT_EQ(p.GetText(0, PageColumn::Content).size(), 1500u);
}

TEST_F(LabelFileTest, RoundTripKeepsEveryField) {
  AddPages({"\xb1\xea\xc7\xa9\\A01", "B"});
  PageStore& p = doc.Pages();
  p.SetText(1, PageColumn::Direction, gbk::DIR_VERT_HORZ);
  p.SetText(1, PageColumn::Frame, gbk::FRAME_LEFT_POINTED_TEXT);
  p.SetText(1, PageColumn::Spacing, gbk::SPACING_WIDE_TEXT);
  p.SetText(1, PageColumn::Length, std::string(gbk::LENGTH_CENTRE_TEXT) + "30,2");
  p.SetText(1, PageColumn::Repeat, "100");
  ASSERT_TRUE(WriteLabelFile(doc, dir.File("rt.lab")));

  std::vector<std::vector<std::string>> before;
  // Every column, numbers included, is saved before Clear and must come back unchanged, including
  // a content with a backslash.
  for (int c = 0; c < PAGE_COLUMN_COUNT; ++c) before.push_back(Column(c));
  doc.Pages().Clear();
  ASSERT_EQ(ReadLabelFile(doc, dir.File("rt.lab"), false), 2);
  for (int c = 0; c < PAGE_COLUMN_COUNT; ++c) EXPECT_EQ(Column(c), before[static_cast<size_t>(c)]);
}

TEST_F(LabelFileTest, ReaderReplacesUnknownValues) {
  struct Case {
    std::string record;
    int column;
    std::string want;
  };
  const std::string L = std::string(gbk::LENGTH_LEFT_TEXT) + "20";
  // Font too short or blank becomes the default and padding is trimmed; rows 3 becomes 1;
  // direction 7 or -2 and frame 9 fall back; spacing 4 gives narrow; "30mm" becomes automatic
  // while texts holding the left word stay as stored; repeat 0, 101 or empty becomes 1, while 100
  // and "7x" stay.
  const Case cases[] = {
      {Record("a", "short font"), PageColumn::Font, gbk::DEFAULT_FONT},
      {Record("a", "             "), PageColumn::Font, gbk::DEFAULT_FONT},
      {Record("a", " 0,Arial,8,b,2mm\xb0\xeb "), PageColumn::Font, "0,Arial,8,b,2mm\xb0\xeb"},
      {Record("a", gbk::DEFAULT_FONT, 3), PageColumn::Rows, "1"},
      {Record("a", gbk::DEFAULT_FONT, 2), PageColumn::Rows, "2"},
      {Record("a", gbk::DEFAULT_FONT, 1, 7), PageColumn::Direction, gbk::DIR_HORZ_HORZ},
      {Record("a", gbk::DEFAULT_FONT, 1, -2), PageColumn::Direction, gbk::DIR_HORZ_HORZ},
      {Record("a", gbk::DEFAULT_FONT, 1, 0, 9), PageColumn::Frame, gbk::FRAME_NONE_TEXT},
      {Record("a", gbk::DEFAULT_FONT, 1, 0, 0, 4), PageColumn::Spacing, gbk::SPACING_NARROW_TEXT},
      {Record("a", gbk::DEFAULT_FONT, 1, 0, 0, 0, "30mm"), PageColumn::Length,
       gbk::LENGTH_AUTO_TEXT},
      {Record("a", gbk::DEFAULT_FONT, 1, 0, 0, 0, L), PageColumn::Length, L},
      {Record("a", gbk::DEFAULT_FONT, 1, 0, 0, 0, "x" + L), PageColumn::Length, "x" + L},
      {Record("a", gbk::DEFAULT_FONT, 1, 0, 0, 0, "", "0"), PageColumn::Repeat, "1"},
      {Record("a", gbk::DEFAULT_FONT, 1, 0, 0, 0, "", "101"), PageColumn::Repeat, "1"},
      {Record("a", gbk::DEFAULT_FONT, 1, 0, 0, 0, "", ""), PageColumn::Repeat, "1"},
      {Record("a", gbk::DEFAULT_FONT, 1, 0, 0, 0, "", "100"), PageColumn::Repeat, "100"},
      {Record("a", gbk::DEFAULT_FONT, 1, 0, 0, 0, "", "7x"), PageColumn::Repeat, "7x"},
  };
  for (const auto& c : cases) {
    doc.Pages().Clear();
    ASSERT_EQ(Read(Header() + c.record), 1);
    EXPECT_EQ(doc.Pages().GetText(0, c.column), c.want) << "column " << c.column;
  }
}

TEST_F(LabelFileTest, BadFilesGiveTheirMessagesAndKeepTheDocument) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;  // nullptr: none
  };
  std::string wrongLetter = Header();
  // Byte 5 is one of the identifier letters.
  wrongLetter[5] = 'x';
  std::string noZero = Header();
  // Byte 26 is the zero that ends the identifier.
  noZero[26] = 'x';
  const Case cases[] = {
      {"empty", "", nullptr},
      {"one byte", std::string(1, '\0'), nullptr},
      {"identifier length", std::string("\x00\x18", 2) + std::string(30, 'a'), kBadId},
      {"identifier letters", wrongLetter, kBadId},
      {"identifier without zero", noZero, kBadId},
      {"cut identifier", Header().substr(0, 20), nullptr},
      {"header only", Header(), nullptr},
      {"damaged setting", Header().substr(0, 30) + std::string("\x00\x02", 2), nullptr},
      {"cut record", Header() + Record("abc").substr(0, 9), nullptr},
      {"huge field past the end", Header() + std::string("\xff\xff", 2) + "abc", nullptr},
  };
  // Every case starts from one page, "keep"; a bad file reads no pages and leaves it in place.
  // Only identifier faults warn; empty, cut or damaged files are silent.
  for (const auto& c : cases) {
    prompt.Reset();
    doc.Pages().Clear();
    AddPages({"keep"});
    EXPECT_EQ(Read(c.bytes), 0) << c.name;
    EXPECT_EQ(Column(PageColumn::Content), std::vector<std::string>{"keep"}) << c.name;
    if (c.message == nullptr) {
      EXPECT_TRUE(prompt.messages.empty()) << c.name;
    } else {
      ASSERT_EQ(prompt.messages.size(), 1u) << c.name;
      EXPECT_EQ(prompt.messages[0].text, c.message);
      EXPECT_EQ(prompt.messages[0].caption, "提示信息");
      EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Warning);
    }
  }
}

TEST_F(LabelFileTest, UnreadablePathsShowTheReaderMessage) {
  std::filesystem::create_directory(dir.File("folder.lab"));
  ::mkfifo(dir.File("pipe.lab").c_str(), 0600);  // must not hang
  // A missing file, a folder and a named pipe each read no pages and show the read error once.
  for (const std::string& path :
       {dir.File("missing.lab"), dir.File("folder.lab"), dir.File("pipe.lab")}) {
    prompt.Reset();
    EXPECT_EQ(ReadLabelFile(doc, path, false), 0) << path;
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{kReadError}) << path;
  }
}

TEST_F(LabelFileTest, OpenModeTakesSettingsEvenWithoutPages) {
  // The picture for material 2 comes from this profile key, with its blanks trimmed.
  profile.WriteString("BkPicture", "Biaoqian", "  /pics/label.bmp ");
  AddPages({"old"});
  // Open mode takes all three settings even though the file has no records, and the pages stay;
  // diameter 7 gives 60 tenths.
  EXPECT_EQ(Read(Header(2, 7, 0)), 0);
  EXPECT_EQ(doc.Settings().material, 2);
  EXPECT_EQ(doc.Settings().diameter, 7);
  EXPECT_EQ(doc.Settings().diameterTenths, 60);
  EXPECT_EQ(doc.Settings().printMode, PrintMode::Graphic);
  EXPECT_EQ(doc.MaterialPicture(), "/pics/label.bmp");
  EXPECT_EQ(hooks.pictures, std::vector<std::string>{"/pics/label.bmp"});  // announced once
  EXPECT_EQ(Column(PageColumn::Content), std::vector<std::string>{"old"});

  // Insert mode reads the settings and ignores them.
  EXPECT_EQ(Read(Header(1, 2, 1) + Record("n"), true), 1);
  EXPECT_EQ(doc.Settings().material, 2);
  EXPECT_EQ(doc.Settings().printMode, PrintMode::Graphic);
}

TEST_F(LabelFileTest, DamagedSettingsLeaveTenthsAndPictureFollowingWhatIsInForce) {
  profile.WriteString("BkPicture", "Taoguan", "/pics/tube.bmp");
  profile.WriteString("BkPicture", "Biaoqian", "/pics/label.bmp");
  // Each case cuts or damages the header after a different setting.
  const std::string header = Header(2, 5, 0);  // material at 29, diameter at 32, mode at 35
  struct Case {
    const char* name;
    std::string bytes;
    int material, diameter, tenths;
    const char* picture;
  };
  const Case cases[] = {
      // The document starts at material 0, diameter 5 (65).
      {"only the material record", header.substr(0, 30), 2, 5, 60, "/pics/label.bmp"},
      {"diameter record damaged", header.substr(0, 30) + std::string("\x00\x02\x01", 3), 2, 5, 60,
       "/pics/label.bmp"},
      {"material and diameter, no mode", header.substr(0, 33), 2, 5, 60, "/pics/label.bmp"},
      {"material record cut", header.substr(0, 29), 0, 5, 65, "/pics/tube.bmp"},
  };
  for (const Case& c : cases) {
    // Reset to material 0, whose tenths are 65 and picture the tube one, so each case starts
    // alike.
    doc.Settings() = PrintSettings();
    doc.TakeOverMaterial(0);
    EXPECT_EQ(Read(c.bytes), 0) << c.name;
    EXPECT_EQ(doc.Settings().material, c.material) << c.name;
    EXPECT_EQ(doc.Settings().diameter, c.diameter) << c.name;
    EXPECT_EQ(doc.Settings().diameterTenths, c.tenths) << c.name;
    EXPECT_EQ(doc.MaterialPicture(), c.picture) << c.name;
  }
}

TEST_F(LabelFileTest, OpenReplacesPagesAndKeepsGoodRecordsBeforeDamage) {
  AddPages({"old1", "old2", "old3"});
  doc.SetModified(false);
  // The third record is cut inside its fields, so only a and b are read.
  std::string bytes = Header() + Record("a") + Record("b") + Record("c").substr(0, 12);
  EXPECT_EQ(Read(bytes), 2);
  EXPECT_EQ(Column(PageColumn::Content), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Column(PageColumn::Number), (std::vector<std::string>{"1", "2"}));
  // Open mode replaces the old pages, renumbers from 1, marks the document modified and leaves
  // nothing selected.
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(Selected().empty());
}

TEST_F(LabelFileTest, InsertModeGoesAfterTheFirstSelectedPage) {
  AddPages({"p1", "p2", "p3", "p4", "p5"});
  Select({2});
  // Row 2 is the first selected, so x and y go in at rows 3 and 4, all rows are renumbered and
  // only the new rows end up selected.
  EXPECT_EQ(Read(Header() + Record("x") + Record("y"), true), 2);
  EXPECT_EQ(Column(PageColumn::Content),
            (std::vector<std::string>{"p1", "p2", "p3", "x", "y", "p4", "p5"}));
  EXPECT_EQ(Column(PageColumn::Number),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(Selected(), (std::vector<int>{3, 4}));

  // Nothing selected: at the end.
  doc.Pages().ClearSelection();
  // With no selection the page goes at the end: row 7, number 8.
  EXPECT_EQ(Read(Header() + Record("z"), true), 1);
  EXPECT_EQ(doc.Pages().GetText(7, PageColumn::Content), "z");
  EXPECT_EQ(doc.Pages().GetText(7, PageColumn::Number), "8");
}

// A file written elsewhere may hold fields up to 65535 bytes. The format fields are read whole;
// a content longer than the file can hold again is cut at once, on a whole character, and the
// user told, so that saving writes exactly the pages shown.
TEST_F(LabelFileTest, OversizedFieldsAreReadWholeButTheContentIsCutOnAWholeCharacter) {
  std::string big(65535, 'q');
  // "线" (two bytes) straddling byte 1024: the cut keeps 1023 bytes, not half of it.
  const std::string gbk = std::string(1023, 'a') + "\xCF\xDF" + "tail";
  // Both records have a 65535-byte font; the first content is 65535 bytes of q, the second the
  // 1027 bytes below, yet one cut message covers both.
  EXPECT_EQ(Read(Header() + Record(big, big) + Record(gbk, big)), 2);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{Text(Msg::ContentCut)});
  // Cut to 1024 bytes; the second content loses the two-byte character and the tail, keeping 1023.
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Content), std::string(1024, 'q'));
  EXPECT_EQ(doc.Pages().GetText(1, PageColumn::Content), std::string(1023, 'a'));
  ASSERT_TRUE(WriteLabelFile(doc, dir.File("big.lab")));
  doc.Pages().Clear();
  prompt.Reset();
  ASSERT_EQ(ReadLabelFile(doc, dir.File("big.lab"), false), 2);
  // Written back and read again, the pages fit, so no message comes and the 65535-byte font
  // survives whole.
  EXPECT_TRUE(prompt.Texts().empty());
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Content), std::string(1024, 'q'));
  EXPECT_EQ(doc.Pages().GetText(1, PageColumn::Content), std::string(1023, 'a'));
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Font).size(), 65535u);
}

TEST_F(LabelFileTest, WriteFailureKeepsTheOldFileAndReportsIt) {
  const std::string path = dir.File("doc.lab");
  WriteBytes(path, "old contents");
  // 200 pages of 500 bytes are far more than the 4096-byte limit set below.
  AddPages(std::vector<std::string>(200, std::string(500, 'w')));

  // A full disk: the file size limit makes every write past 4 KiB fail.
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // SIGXFSZ is ignored so passing the file size limit fails the write instead of ending the
  // process; the limit and handler are put back before checking.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &small);
  bool ok = WriteLabelFile(doc, path);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  // The failed write leaves the old bytes, and the folder still holds only one entry.
  EXPECT_EQ(ReadBytes(path), "old contents");
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{kWriteError});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

  prompt.Reset();
  // A path in a folder that does not exist gives the same write message.
  EXPECT_FALSE(WriteLabelFile(doc, dir.File("no/such/folder.lab")));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{kWriteError});
}

}  // namespace
}  // namespace kelvora

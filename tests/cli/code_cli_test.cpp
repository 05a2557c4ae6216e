// Codes on printed labels, read back by real readers: zbarimg (QR, Code 128), dmtxread
// (DataMatrix) and ZXing (Micro QR, which zbar does not read). Every label of a sequence page
// carries its own number, in render's picture and in the raster that stream sends.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <array>
#include <cstdio>
#include <memory>

#include "run_tool.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::Result;
using testing::RunTool;
using testing::TempDir;

// What a command printed on its standard output.
std::string Output(const std::string& command) {
  // The command runs through the shell. The unique_ptr closes the stream with pclose, and the
  // command's exit status is ignored. If popen fails, the result is empty.
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return out;
  std::array<char, 512> buf;
  // Reads 512 bytes at a time until fread returns 0 at the end of the stream.
  for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe.get())) > 0;)
    out.append(buf.data(), n);
  return out;
}

std::string MicroQrText(const std::string& png) {
  QImage image(QString::fromStdString(png));
  // Grayscale8 gives one byte per pixel, which matches ImageFormat::Lum below.
  image = image.convertToFormat(QImage::Format_Grayscale8);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::MicroQRCode);
  hints.setTryHarder(true);
  const ZXing::Result r =
      ZXing::ReadBarcode({image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                          static_cast<int>(image.bytesPerLine())},
                         hints);
  // If no Micro QR is found, the result is an empty string, which never equals an expected number.
  return r.isValid() ? r.text() : std::string();
}

// The text of the one code of the picture, read by the reader made for its kind.
std::string Decoded(const std::string& kind, const std::string& png) {
  std::string text;
  if (kind == "microqr") return MicroQrText(png);
  // rfind at position 0 is a prefix test, so both "datamatrix" and "datamatrix-rect" go to
  // dmtxread.
  if (kind.rfind("datamatrix", 0) == 0) {
    text = Output("dmtxread -n -N 1 '" + png + "' 2>/dev/null");
  } else {
    text = Output("zbarimg -q --raw '" + png + "' 2>/dev/null");
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string MakeLab(const TempDir& dir, const std::string& json) {
  testing::WriteBytes(dir.File("doc.json"), json);
  const Result r = RunTool({"build", dir.File("doc.json"), "-o", dir.File("doc.lab")});
  // EXPECT rather than ASSERT, because ASSERT cannot return from a function that returns a value.
  // The path is returned even when the build failed.
  EXPECT_EQ(r.status, 0) << r.err;
  return dir.File("doc.lab");
}

struct Kind {
  const char* name;
  int module;
  int material, diameter;  // a material whose band holds the code
};
// 6.5 mm sleeve (76 dots), 3 mm sleeve (35), 9 mm label (106), 4 mm sleeve (47).
constexpr Kind kKinds[] = {{"datamatrix", 4, 0, 5},
                           {"datamatrix-rect", 3, 0, 1},
                           {"qr", 3, 2, 1},
                           {"microqr", 4, 0, 5},
                           {"code128", 3, 0, 2}};

std::string SequencePage(const Kind& k) {
  return std::string(R"({"material":)") + std::to_string(k.material) + R"(,"diameter":)" +
         std::to_string(k.diameter) + R"(,"printMode":0,"pages":[)" +
         R"({"content":"X1-\\A10103\\[)" + k.name + "," + std::to_string(k.module) +
         R"(:X1-\\A10103\\]","frame":"方框"}]})";
}

TEST(CodeDecoding, EveryKindEveryLabelOfASequenceReadsItsOwnNumber) {
  for (const Kind& k : kKinds) {
    TempDir dir;
    const std::string lab = MakeLab(dir, SequencePage(k));
    for (int copy = 0; copy < 3; ++copy) {
      const std::string png = dir.File("label.png");
      // Each copy overwrites the same picture. Copies count from 0, so copy 0 must read X1-01.
      const Result r =
          RunTool({"render", lab, "--page", "1", "--copy", std::to_string(copy), "-o", png});
      ASSERT_EQ(r.status, 0) << k.name << ": " << r.err;
      EXPECT_EQ(Decoded(k.name, png), "X1-0" + std::to_string(copy + 1))
          << k.name << " copy " << copy;
    }
  }
}

TEST(CodeDecoding, TheRasterStreamSendsReadsBackTheSame) {
  for (const Kind& k : kKinds) {
    TempDir dir;
    const std::string lab = MakeLab(dir, SequencePage(k));
    const Result s = RunTool({"stream", lab, "-o", dir.File("job.bin")});
    ASSERT_EQ(s.status, 0) << k.name << ": " << s.err;
    // decode writes one PNG per raster block. Sorting the list by name puts block i in the place
    // of copy i, and the three blocks match the three copies of the sequence.
    ASSERT_EQ(RunTool({"decode", dir.File("job.bin"), "--png-dir", dir.File("png")}).status, 0);
    const QStringList blocks =
        QDir(QString::fromStdString(dir.File("png"))).entryList({"*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(blocks.size(), 3) << k.name;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Decoded(k.name, dir.File("png/" + blocks[i].toStdString())),
                "X1-0" + std::to_string(i + 1))
          << k.name << " block " << i;
    }
  }
}

TEST(CodeCli, CodeExpandAndTheTextModeRefusal) {
  Result c = RunTool({"code", "datamatrix", "X1-\\A10120"});
  EXPECT_EQ(c.status, 0);
  // code wraps the data in \[kind:…\] and writes the kind in lower case.
  EXPECT_EQ(c.out, "\\[datamatrix:X1-\\A10120\\]\n");
  c = RunTool({"code", "QR", "a\\]b", "--module", "3"});
  // The module follows the kind after a comma. The data's backslash is doubled, so the \] inside
  // it does not close the code.
  EXPECT_EQ(c.out, "\\[qr,3:a\\\\]b\\]\n");
  struct Bad {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // A kind or module the command cannot take gives 2. Data that cannot be encoded, or that does
  // not fit at the default module, gives 1.
  const Bad bad[] = {
      {{"code", "pdf417", "x"}, 2, "unknown kind 'pdf417'"},
      {{"code", "qr", "x", "--module", "9"}, 2, "--module takes a number from 3 to 8"},
      {{"code", "code128", "中文"}, 1, "Code 128条码只能编码ASCII字符"},
      {{"code", "qr", "x"}, 1, "模块大小为3点时放得下"},
  };
  for (const Bad& b : bad) {
    c = RunTool(b.args);
    EXPECT_EQ(c.status, b.status) << b.args[1];
    EXPECT_NE(c.err.find(b.err), std::string::npos) << c.err;
  }

  // --copy counts from 0, so copy 4 carries X1-05. With the code placed after the text, row 2 is
  // left empty.
  const Result e = RunTool({"expand", "X1-\\A10120\\[datamatrix:X1-\\A10120\\]", "--copy", "4"});
  EXPECT_EQ(e.out,
            "{\"row1\":\"X1-05\",\"row2\":\"\",\"count\":20,\"code\":{\"kind\":\"datamatrix\","
            "\"module\":4,\"data\":\"X1-05\",\"place\":\"after\"}}\n");

  // A text job with codes: graphic mode as the answer says, or nothing at all.
  TempDir dir;
  // fit tells why a code cannot stand.
  const std::string fitLab =
      MakeLab(dir, R"({"pages":[{"content":"A\\[qr:X1-01\\]"},{"content":"B"}]})");
  const Result fit = RunTool({"fit", fitLab});
  // For the first page, fit reports that the code cannot stand, keeps "A" as the cut text and
  // tells why.
  EXPECT_NE(fit.out.find("\"fits\":false,\"cut\":\"A\",\"code\":\"代码连同空白区高116点"),
            std::string::npos)
      << fit.out;
  const std::string lab =
      MakeLab(dir, R"({"printMode":1,"pages":[{"content":"A"},{"content":"B\\[qr,3:B\\]"},)"
                   R"({"content":"\\[code128:C\\]C"}]})");
  // Answering no refuses the whole job with status 1, names pages 2 and 3, which carry codes, and
  // writes no file.
  Result no = RunTool({"stream", lab, "-o", dir.File("no.bin"), "--answer", "no"});
  EXPECT_EQ(no.status, 1);
  EXPECT_NE(no.err.find("第2-3页带有代码。文本方式用打印机字体打印，不能打印代码。"),
            std::string::npos)
      << no.err;
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.File("no.bin"))));
  // Without --answer, the job is written in graphic mode: its blocks decode as RASTER and none as
  // TEXT.
  Result yes = RunTool({"stream", lab, "-o", dir.File("yes.bin")});
  ASSERT_EQ(yes.status, 0) << yes.err;
  const Result lines = RunTool({"decode", dir.File("yes.bin")});
  EXPECT_NE(lines.out.find("RASTER"), std::string::npos);
  EXPECT_EQ(lines.out.find("TEXT"), std::string::npos);
}

}  // namespace
}  // namespace kelvora

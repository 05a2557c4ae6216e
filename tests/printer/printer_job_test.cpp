// kelvora-printer as IPP clients meet it: a server of the test's own on 127.0.0.1, a printer
// added with `kelvora-printer add` on a pseudo-terminal (the virtual printer), jobs sent and
// followed with ipptool. What arrives on the pseudo-terminal is checked byte for byte against
// kelvora-cli stream, or decoded.
#include <gtest/gtest.h>

#include <cups/raster.h>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <thread>

#include "cli/run_tool.h"
#include "ipp_jobs.h"
#include "print/job/raster_dots.h"
#include "print/stream/stream_decoder.h"
#include "printer_server.h"
#include "qtplatform/gui_app.h"
#include "support/pty_pair.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::PrintFile;
using testing::RunTool;
using testing::WaitForEnd;

constexpr char kPrinter[] = "marker";
// The bytes of one 30 mm label: the raster header, 44 column groups and 6 blank ones.
constexpr size_t kLabel30 = 11 + 50 * 128;

class MarkerPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(testing::FindProgram("ipptool").empty())
        << "ipptool (Debian cups-ipp-utils) is needed";
    server = std::make_unique<testing::PrinterServer>();
    ASSERT_EQ(server->Problem(), "");
    pty.StartReading();
    ASSERT_EQ(server->AddPrinter(kPrinter, "kelvora:" + pty.SlavePath()), "");
    Pace({"kelvora-handshake=true"});
  }
  void TearDown() override {
    if (HasFailure() && server) std::cerr << "server log:\n" << server->Log();
  }

  // The printer's pace, changed as a user does it: kelvora-printer modify.
  void Pace(const std::vector<std::string>& settings) {
    std::vector<std::string> args = {"modify", "-d", kPrinter};
    for (const std::string& s : settings) args.insert(args.end(), {"-o", s});
    const testing::ToolResult r = server->Command(args);
    ASSERT_EQ(r.status, 0) << r.output;
  }

  std::string MakeLab(const std::string& json) {
    const std::string source = dir.File("label.json"), lab = dir.File("label.lab");
    testing::WriteBytes(source, json);
    EXPECT_EQ(RunTool({"build", source, "-o", lab}).status, 0);
    return lab;
  }

  // What kelvora-cli stream makes of `lab` with `options`.
  std::string Stream(const std::string& lab, std::vector<std::string> options) {
    std::vector<std::string> args = {"stream", lab, "-o", dir.File("stream.bin")};
    args.insert(args.end(), options.begin(), options.end());
    const testing::Result r = RunTool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return testing::ReadBytes(dir.File("stream.bin"));
  }

  // What reached the printer since the last look, once the job has ended: at least `least`
  // bytes (a slow machine's reader may lag behind the job), then whatever follows until the
  // pseudo-terminal stays quiet.
  std::string Arrived(size_t least = 0) {
    std::string all = pty.WaitFor(seen + least, 120s);
    for (;;) {
      std::this_thread::sleep_for(300ms);
      const std::string more = pty.WaitFor(0, 0ms);
      if (more.size() == all.size()) break;
      all = more;
    }
    const std::string part = all.substr(std::min(seen, all.size()));
    seen = all.size();
    return part;
  }

  // Prints and waits for the job's end; the job's id.
  int PrintAndWait(const std::string& file, const std::string& format,
                   const std::vector<std::string>& attributes, const char* expectState) {
    std::string why;
    const int job = PrintFile(*server, kPrinter, file, format, attributes, &why);
    EXPECT_GT(job, 0) << why;
    if (job > 0) {
      EXPECT_EQ(WaitForEnd(*server, kPrinter, job).state, expectState);
    }
    return job;
  }

  testing::TempDir dir;
  testing::PtyPair pty;
  std::unique_ptr<testing::PrinterServer> server;
  size_t seen = 0;
};

// Five labels, one per frame, as the README draws them; graphic mode in the file.
std::string FramesJson() {
  return testing::ReadBytes(std::string(KELVORA_SOURCE_DIR) + "/docs/labels/frames.json");
}

// A picture of a label as Qt's PNG or JPEG writer saves it at 300 dots per inch: white, with a
// block at its start on the top half.
std::string LabelPicture(int width, int height, const char* format) {
  EnsureGuiApplication();
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter(&image).fillRect(0, 0, 16, height / 2, Qt::black);
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format, 95));
  return bytes.toStdString();
}

// The raster blocks of a stream, decoded whole; an undecodable byte fails the test.
std::vector<DecodedCommand> Blocks(const std::string& bytes) {
  StreamDecoder decoder;
  std::vector<DecodedCommand> all = decoder.Feed(bytes);
  for (DecodedCommand& c : decoder.Finish()) all.push_back(std::move(c));
  std::vector<DecodedCommand> blocks;
  for (DecodedCommand& c : all) {
    EXPECT_NE(c.kind, DecodedCommand::Kind::Error) << "at offset " << c.offset;
    if (c.kind == DecodedCommand::Kind::Raster) blocks.push_back(std::move(c));
  }
  return blocks;
}

TEST_F(MarkerPrinterTest, ClientsSeeTheMarker) {
  const auto attrs = testing::PrinterAttributes(
      *server, kPrinter,
      {"printer-make-and-model", "printer-kind", "document-format-supported",
       "printer-resolution-supported", "pwg-raster-document-type-supported",
       "print-color-mode-supported", "media-type-supported", "media-ready", "media-supported",
       "media-size-supported", "printer-state-reasons", "job-creation-attributes-supported",
       "kelvora-mode-supported", "kelvora-replace-font-supported", "kelvora-sleep-time-supported",
       "kelvora-handshake-default", "kelvora-sleep-time-default"});
  EXPECT_EQ(attrs.at("printer-make-and-model"), "Kelvora marker");
  EXPECT_NE(attrs.at("printer-kind").find("label"), std::string::npos);
  for (const char* format : {"application/x-kelvora-project", "application/x-kelvora-stream",
                             "image/png", "image/jpeg", "image/pwg-raster"}) {
    EXPECT_NE(attrs.at("document-format-supported").find(format), std::string::npos) << format;
  }
  EXPECT_EQ(attrs.at("printer-resolution-supported"), "300dpi");
  EXPECT_EQ(attrs.at("pwg-raster-document-type-supported"), "black_1,sgray_8");
  EXPECT_EQ(attrs.at("print-color-mode-supported"), "bi-level,monochrome");
  EXPECT_EQ(attrs.at("media-type-supported"),
            "kelvora-tube,kelvora-heat-shrink-tube,kelvora-label,kelvora-marker-strip,"
            "kelvora-clear-tube");
  EXPECT_EQ(attrs.at("media-ready"), "om_kelvora-6.5mm-auto_6.5x150mm");
  EXPECT_NE(attrs.at("media-supported").find("om_kelvora-12x30mm_12x30mm"), std::string::npos);
  EXPECT_NE(attrs.at("media-size-supported").find("x-dimension=250-1200 y-dimension=800-15000"),
            std::string::npos);
  EXPECT_EQ(attrs.at("printer-state-reasons"), "none");
  for (const char* name :
       {"kelvora-mode", "kelvora-clear", "kelvora-replace-font", "kelvora-data-only"}) {
    EXPECT_NE(attrs.at("job-creation-attributes-supported").find(name), std::string::npos) << name;
  }
  EXPECT_EQ(attrs.at("kelvora-mode-supported"), "auto,text,graphic");
  EXPECT_EQ(attrs.at("kelvora-replace-font-supported"),
            "none,2mm-half,2mm-full,3mm-half,3mm-full,6mm-half,6mm-full");
  EXPECT_EQ(attrs.at("kelvora-sleep-time-supported"), "50-300");
  // The pace the test set with kelvora-printer modify.
  EXPECT_EQ(attrs.at("kelvora-handshake-default"), "true");
  EXPECT_EQ(attrs.at("kelvora-sleep-time-default"), "200");
}

TEST_F(MarkerPrinterTest, LabelFilesArriveAsKelvoraCliStreamsThem) {
  const std::string lab = MakeLab(FramesJson());
  struct Case {
    const char* name;
    const char* format;
    std::vector<std::string> attributes;
    std::vector<std::string> options;  // of kelvora-cli stream
  };
  const Case cases[] = {
      {"graphic, as the file says", "application/x-kelvora-project", {}, {}},
      {"found by its identifier",
       "application/octet-stream",
       {"ATTR integer copies 2"},
       {"--copies", "2"}},
      {"text mode, two copies, no clearing",
       "application/x-kelvora-project",
       {"ATTR integer copies 2", "ATTR keyword kelvora-mode text",
        "ATTR boolean kelvora-clear false"},
       {"--mode", "text", "--copies", "2", "--clear", "0"}},
      {"text mode with a printer font for the screen fonts, page data only",
       "application/x-kelvora-project",
       {"ATTR keyword kelvora-mode text", "ATTR keyword kelvora-replace-font 2mm-half",
        "ATTR boolean kelvora-data-only true"},
       {"--mode", "text", "--replace-font", "2mm半角", "--data-only"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintAndWait(lab, c.format, c.attributes, "completed");
    const std::string expected = Stream(lab, c.options);
    const std::string got = Arrived(expected.size());
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
  }
}

TEST_F(MarkerPrinterTest, TwoMarkersOfOneServerPrintAtOnce) {
  testing::PtyPair second;
  second.StartReading();
  ASSERT_EQ(server->AddPrinter("second", "kelvora:" + second.SlavePath()), "");
  ASSERT_EQ(server->Command({"modify", "-d", "second", "-o", "kelvora-handshake=true"}).status, 0);
  const std::string lab = MakeLab(FramesJson());
  const std::string expected = Stream(lab, {"--copies", "3"});
  const int one =
      PrintFile(*server, kPrinter, lab, "application/x-kelvora-project", {"ATTR integer copies 3"});
  const int two =
      PrintFile(*server, "second", lab, "application/x-kelvora-project", {"ATTR integer copies 3"});
  ASSERT_GT(one, 0);
  ASSERT_GT(two, 0);
  EXPECT_EQ(WaitForEnd(*server, kPrinter, one).state, "completed");
  EXPECT_EQ(WaitForEnd(*server, "second", two).state, "completed");
  EXPECT_TRUE(Arrived(expected.size()) == expected);
  EXPECT_TRUE(second.WaitFor(expected.size(), 60s) == expected);
}

TEST_F(MarkerPrinterTest, StreamsArriveAsTheyAreOnlyWhenTheyDecodeWhole) {
  const std::string stream = Stream(MakeLab(FramesJson()), {"--mode", "text"});
  const std::string file = dir.File("frames.bin");
  testing::WriteBytes(file, stream);
  PrintAndWait(file, "application/x-kelvora-stream", {"ATTR integer copies 2"}, "completed");
  EXPECT_TRUE(Arrived(2 * stream.size()) == stream + stream);
  PrintAndWait(file, "application/octet-stream", {}, "completed");
  EXPECT_TRUE(Arrived(stream.size()) == stream);

  // A valid beginning does not let what follows through: nothing is sent.
  const std::pair<const char*, std::string> bad[] = {
      {"garbage after the commands", stream + "\x1B"
                                              "Q?"},
      {"a raster block cut short", stream +
                                       "\x1B"
                                       "B050100896" +
                                       std::string(300, '\0')},
      {"text before any command", "HELLO" + stream},
  };
  for (const auto& [name, bytes] : bad) {
    SCOPED_TRACE(name);
    testing::WriteBytes(file, bytes);
    const int job = PrintFile(*server, kPrinter, file, "application/x-kelvora-stream", {});
    ASSERT_GT(job, 0);
    const testing::JobState s = WaitForEnd(*server, kPrinter, job);
    EXPECT_EQ(s.state, "aborted");
    EXPECT_NE(s.reasons.find("document-format-error"), std::string::npos) << s.reasons;
    EXPECT_EQ(Arrived(), "");
  }
}

TEST_F(MarkerPrinterTest, PicturesAreLabelsOfTheLoadedMaterial) {
  // A label of 30 mm on a 9 mm flat label: material 2, diameter 1.
  ASSERT_EQ(testing::SetPrinter(
                *server, kPrinter,
                testing::ReadyMedia("kelvora-label", 900, 3000, "om_kelvora-9x30mm_9x30mm")),
            "");
  struct Case {
    const char* format;
    const char* name;
  };
  for (const Case& c : {Case{"image/png", "PNG"}, Case{"image/jpeg", "JPEG"}}) {
    SCOPED_TRACE(c.format);
    const std::string file = dir.File(std::string("label.") + c.name);
    testing::WriteBytes(file, LabelPicture(354, 77, c.name));
    PrintAndWait(file, c.format, {"ATTR integer copies 3"}, "completed");
    const std::vector<DecodedCommand> blocks = Blocks(Arrived(kLabel30));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].payload, "210306400");  // 3 copies, 44 groups: 30 mm
    const RasterDots dots = UnpackRasterGroups(blocks[0].LabelGroupBytes());
    EXPECT_TRUE(dots.Ink(0, 5));    // the block at the start, from the top (dot 5)
    EXPECT_FALSE(dots.Ink(0, 60));  // on the top half only
    EXPECT_FALSE(dots.Ink(100, 5));
  }
}

// A PWG raster document as libcups writes it: `pages` pages of `size`, 8-bit grey, white with
// the page's first lines inked on their left third.
void WriteRaster(const std::string& path, const char* size, int pages, int markLines) {
  cups_raster_t* ras = cupsRasterOpen(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                                      CUPS_RASTER_WRITE_PWG);
  ASSERT_NE(ras, nullptr);
  cups_page_header2_t h;
  ASSERT_TRUE(cupsRasterInitPWGHeader(&h, pwgMediaForPWG(size), "sgray_8", 300, 300, "one-sided",
                                      "normal"));
  h.cupsInteger[CUPS_RASTER_PWG_TotalPageCount] = static_cast<unsigned>(pages);
  std::vector<unsigned char> line(h.cupsBytesPerLine);
  for (int p = 0; p < pages; ++p) {
    ASSERT_TRUE(cupsRasterWriteHeader2(ras, &h));
    for (unsigned y = 0; y < h.cupsHeight; ++y) {
      std::fill(line.begin(), line.end(), 255);
      if (static_cast<int>(y) < markLines) {
        std::fill(line.begin(), line.begin() + h.cupsWidth / 3, 0);
      }
      ASSERT_EQ(cupsRasterWritePixels(ras, line.data(), h.cupsBytesPerLine), h.cupsBytesPerLine);
    }
  }
  cupsRasterClose(ras);
}

TEST_F(MarkerPrinterTest, RasterPagesAreLabels) {
  const std::string file = dir.File("pages.pwg");
  // Two pages of 6.5 x 30 mm: two labels of 30 mm. A page is the label turned a quarter
  // anticlockwise: its first lines are the end of the label, its left edge the label's top.
  WriteRaster(file, "om_kelvora-6.5x30mm_6.5x30mm", 2, 10);
  PrintAndWait(file, "image/pwg-raster", {"ATTR keyword media om_kelvora-6.5x30mm_6.5x30mm"},
               "completed");
  std::vector<DecodedCommand> blocks = Blocks(Arrived(2 * kLabel30));
  ASSERT_EQ(blocks.size(), 2u);
  for (const DecodedCommand& b : blocks) {
    EXPECT_EQ(b.payload, "050106400");  // the ready media at first: tube of 6.5 mm
    const RasterDots dots = UnpackRasterGroups(b.LabelGroupBytes());
    // 354 lines: the mark of lines 0..9 is on columns 344..353, of which 344..351 are sent.
    EXPECT_TRUE(dots.Ink(351, 5));   // the page's left edge on the band's top (dot 5)
    EXPECT_TRUE(dots.Ink(344, 29));  // a third of 77 dots across
    EXPECT_FALSE(dots.Ink(343, 5));
    EXPECT_FALSE(dots.Ink(351, 40));
    EXPECT_FALSE(dots.Ink(0, 5));
  }

  // On an automatic-length size the label holds what is drawn: 60 lines, in 8 mm at least.
  WriteRaster(file, "om_kelvora-6.5mm-auto_6.5x150mm", 1, 60);
  PrintAndWait(file, "image/pwg-raster", {"ATTR keyword media om_kelvora-6.5mm-auto_6.5x150mm"},
               "completed");
  blocks = Blocks(Arrived(11 + 17 * 128));
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].LabelGroups(), 11);
  const RasterDots dots = UnpackRasterGroups(blocks[0].LabelGroupBytes());
  EXPECT_TRUE(dots.Ink(0, 5));
  EXPECT_TRUE(dots.Ink(59, 5));
  EXPECT_FALSE(dots.Ink(60, 5));
}

TEST_F(MarkerPrinterTest, ACancelledJobLeavesWholeLabelsAndTheNextJobFollows) {
  // The program's own pace, 50 ms after each command: five labels take seconds.
  Pace({"kelvora-handshake=false", "kelvora-sleep-time=50"});
  const std::string lab = MakeLab(FramesJson());
  const int job = PrintFile(*server, kPrinter, lab, "application/x-kelvora-project", {});
  ASSERT_GT(job, 0);
  // Mid-way: the first label's header and some of its groups are there.
  pty.WaitFor(2000, 120s);
  ASSERT_TRUE(testing::CancelJob(*server, kPrinter, job));
  EXPECT_EQ(WaitForEnd(*server, kPrinter, job).state, "canceled");
  const std::string cancelled = Arrived();
  const std::string whole = Stream(lab, {});
  EXPECT_GE(cancelled.size(), 2000u);
  EXPECT_LT(cancelled.size(), whole.size());
  EXPECT_TRUE(cancelled == whole.substr(0, cancelled.size()));
  // Whole labels only: the stream decodes to its end, nothing is cut.
  const size_t labels = Blocks(cancelled).size();
  EXPECT_GE(labels, 1u);

  Pace({"kelvora-handshake=true"});
  const std::string file = dir.File("label.png");
  testing::WriteBytes(file, LabelPicture(354, 77, "PNG"));
  const int next = PrintAndWait(file, "image/png", {}, "completed");
  EXPECT_EQ(Blocks(Arrived(kLabel30)).size(), 1u);

  // The finished jobs can be looked up afterwards.
  const std::vector<std::string> finished = testing::FinishedJobs(*server, kPrinter);
  EXPECT_NE(std::find(finished.begin(), finished.end(), std::to_string(job) + " canceled"),
            finished.end());
  EXPECT_NE(std::find(finished.begin(), finished.end(), std::to_string(next) + " completed"),
            finished.end());
}

TEST_F(MarkerPrinterTest, AStalledMarkerShowsInThePrintersStateUntilItTakesDataAgain) {
  // A marker that takes nothing: nobody reads its pseudo-terminal until the test says.
  testing::PtyPair stalled;
  ASSERT_EQ(server->AddPrinter("stalled", "kelvora:" + stalled.SlavePath()), "");
  ASSERT_EQ(server->Command({"modify", "-d", "stalled", "-o", "kelvora-handshake=true"}).status,
            0);
  const std::string lab = MakeLab(FramesJson());
  const int job = PrintFile(*server, "stalled", lab, "application/x-kelvora-project",
                            {"ATTR integer copies 10"});
  ASSERT_GT(job, 0);
  auto reasons = [&] {
    return testing::PrinterAttributes(*server, "stalled", {"printer-state-reasons"})
        .at("printer-state-reasons");
  };
  const auto until = std::chrono::steady_clock::now() + 120s;
  while (reasons() != "other" && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_EQ(reasons(), "other");
  EXPECT_EQ(testing::GetJob(*server, "stalled", job).state, "processing");

  stalled.StartReading();
  EXPECT_EQ(WaitForEnd(*server, "stalled", job).state, "completed");
  EXPECT_EQ(reasons(), "none");
  const std::string expected = Stream(lab, {"--copies", "10"});
  EXPECT_TRUE(stalled.WaitFor(expected.size(), 60s) == expected);
}

TEST_F(MarkerPrinterTest, APortThatIsNotThereIsOfflineAndItsJobWaits) {
  // A pseudo-terminal number no system hands out.
  ASSERT_EQ(server->AddPrinter("gone", "kelvora:/dev/pts/9999"), "");
  EXPECT_EQ(testing::PrinterAttributes(*server, "gone", {"printer-state-reasons"})
                .at("printer-state-reasons"),
            "offline");
  const std::string file = dir.File("label.png");
  testing::WriteBytes(file, LabelPicture(354, 77, "PNG"));
  const int job = PrintFile(*server, "gone", file, "image/png", {});
  ASSERT_GT(job, 0);
  // The job waits for its port (as a queue does) until it is cancelled.
  const auto until = std::chrono::steady_clock::now() + 120s;
  testing::JobState s;
  while ((s = testing::GetJob(*server, "gone", job)).message.empty() &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(s.state, "processing");
  EXPECT_NE(s.message.find("/dev/pts/9999"), std::string::npos) << s.message;
  ASSERT_TRUE(testing::CancelJob(*server, "gone", job));
  EXPECT_EQ(WaitForEnd(*server, "gone", job).state, "canceled");
}

TEST_F(MarkerPrinterTest, OnlyPrinterPortsMakePrinters) {
  // The server runs as root for whoever may use its web page: no other device, no file.
  const std::string plain = dir.File("plain-file");
  testing::WriteBytes(plain, "");
  for (const std::string& uri :
       {std::string("usb://Kelvora/Marker"), std::string("socket://127.0.0.1:9100"),
        std::string("kelvora:/dev/lp0?sleep=100"), std::string("kelvora:relative/path"),
        "kelvora:" + plain, std::string("kelvora:/dev/watchdog"), std::string("kelvora:/dev/mem"),
        std::string("kelvora:/dev/pts/../watchdog"), std::string("kelvora:/dev/lp0/x")}) {
    EXPECT_NE(server->AddPrinter("other", uri), "") << uri;
  }
  EXPECT_EQ(testing::ReadBytes(plain), "");
  for (const char* uri : {"kelvora:/dev/lp3", "kelvora:/dev/usb/lp0",
                          "kelvora:socket://127.0.0.1:9101", "kelvora:socket://[::1]"}) {
    EXPECT_EQ(server->AddPrinter("p" + std::to_string(std::strlen(uri)), uri), "") << uri;
  }
}

}  // namespace
}  // namespace kelvora

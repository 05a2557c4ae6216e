// A workshop's CUPS and the marker's printer application: a private cupsd started by the test
// makes an IPP Everywhere queue of the printer (lpadmin -m everywhere, as the README says), and lp
// prints a picture of a label through it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <thread>

#include "print/stream/stream_decoder.h"
#include "printer_server.h"
#include "private_cupsd.h"
#include "qtplatform/gui_app.h"
#include "support/pty_pair.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;

TEST(MarkerPrinterThroughCups, AnEverywhereQueuePrintsAPictureWithLp) {
  testing::PrinterServer server;
  ASSERT_EQ(server.Problem(), "");
  testing::PtyPair pty;
  pty.StartReading();
  ASSERT_EQ(server.AddPrinter("marker", "kelvora:" + pty.SlavePath()), "");
  ASSERT_EQ(server.Command({"modify", "-d", "marker", "-o", "kelvora-handshake=true"}).status, 0);

  testing::PrivateCupsd cupsd;
  ASSERT_EQ(cupsd.Problem(), "");
  ASSERT_TRUE(cupsd.AddSystemBackend("ipp"));
  const testing::CommandResult add = cupsd.Tool(
      "lpadmin", {"-p", "marker", "-E", "-v", server.PrinterUri("marker"), "-m", "everywhere"});
  ASSERT_EQ(add.status, 0) << add.output << cupsd.ErrorLog();

  // A label of 30 x 6.5 mm at 300 dots per inch, as any program saves one.
  EnsureGuiApplication();
  QImage image(354, 77, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter(&image).fillRect(0, 0, 40, 30, Qt::black);
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  const std::string file = server.Dir().File("label.png");
  ASSERT_TRUE(image.save(QString::fromStdString(file), "PNG"));
  const testing::CommandResult lp = cupsd.Tool("lp", {"-d", "marker", file});
  ASSERT_EQ(lp.status, 0) << lp.output;

  // One whole label of 30 mm arrives (44 column groups and the 6 blank ones).
  const size_t blockBytes = 11 + 50 * 128;
  const std::string got = pty.WaitFor(blockBytes, 180s);
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(pty.WaitFor(0, 0ms).size(), blockBytes) << cupsd.ErrorLog() << server.Log();
  const std::vector<DecodedCommand> commands = DecodeStream(got);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].kind, DecodedCommand::Kind::Raster);
  EXPECT_EQ(commands[0].payload, "050106400");
}

}  // namespace
}  // namespace kelvora

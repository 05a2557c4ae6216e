/*
 * Covers the port side of printing. It checks how the profile's printer name, port device and
 * sleep time are read and bounded, and which paths OpenPortDevice accepts, with the error text and
 * detail it gives otherwise. It also checks how a failed write's errno is classed by port kind.
 * The opening test counts the process's descriptors to show that a failed open closes whatever it
 * opened.
 */
#include "print/link/printer_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/ini_profile.h"
#include "platform/messages.h"
#include "platform/profile_keys.h"
#include "print/link/printer_link.h"
#include "print/link/write_thread.h"
#include "support/pty_pair.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::TempDir;

// Counts the entries of /proc/self/fd. The iterator's own descriptor is in every count, so two
// counts still compare.
size_t OpenDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

TEST(PortProfile, PortNameRules) {
  struct Case {
    const char* profile;
    const char* name;
  };
  // The name is trimmed and upper-cased, and only LPT1 to LPT5 are kept. Anything else, including
  // an empty name or one with a space, falls back to LPT1.
  const Case cases[] = {
      {"", "LPT1"},
      {"[Printer]\nName=  lpt2  \n", "LPT2"},
      {"[Printer]\nName=LPT5\n", "LPT5"},
      {"[Printer]\nName=COM1\n", "LPT1"},
      {"[Printer]\nName=\n", "LPT1"},
      {"[Printer]\nName=LPT6\n", "LPT1"},
      {"[Printer]\nName=LPT 2\n", "LPT1"},
  };
  for (const Case& c : cases) {
    IniProfile p;
    p.SetText(c.profile);
    EXPECT_EQ(ReadPortName(p), c.name) << c.profile;
  }
}

TEST(PortProfile, DevicesAndSleepTime) {
  IniProfile p;
  // Without a [Ports] entry, LPTn maps to /dev/lp(n-1), and PRN maps to /dev/lp0.
  EXPECT_EQ(ReadPortDevice(p, "LPT1"), "/dev/lp0");
  EXPECT_EQ(ReadPortDevice(p, "LPT5"), "/dev/lp4");
  EXPECT_EQ(ReadPortDevice(p, "PRN"), "/dev/lp0");
  // An entry under [Ports] replaces the default device, but an empty entry does not. The name lpt3
  // is upper-cased before the lookup. SleepTime 10 reads as 50, 1000 reads as 300, and a missing
  // value gives 200.
  p.SetText("[Printer]\nName=lpt3\nSleepTime=10\n[Ports]\nLPT3=/dev/usb/lp0\nLPT2=\n");
  EXPECT_EQ(ReadPortDevice(p, "LPT2"), "/dev/lp1");
  LinkConfig c = ReadLinkConfig(p);
  EXPECT_EQ(c.portName, "LPT3");
  EXPECT_EQ(c.devicePath, "/dev/usb/lp0");
  EXPECT_EQ(c.sleepTime, 50);
  p.SetText("[Printer]\nSleepTime=1000\n");
  EXPECT_EQ(ReadLinkConfig(p).sleepTime, 300);
  EXPECT_EQ(ReadLinkConfig(IniProfile()).sleepTime, 200);
}

TEST(PortDevice, OnlyCharacterDevicesOpen) {
  TempDir dir;
  testing::WriteBytes(dir.File("LPT1"), "");
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  // A FIFO opens for writing only while someone reads it.
  UniqueFd fifoReader(::open(dir.File("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  ASSERT_TRUE(fifoReader.Valid());

  // Counted after the FIFO reader is open, so only descriptors left behind by OpenPortDevice could
  // change the count.
  const size_t before = OpenDescriptors();
  struct Case {
    std::string path;
    const char* error;
  };
  const Case cases[] = {
      {dir.File("missing"), Text(Msg::PortOpenFailed)},
      {dir.Path(), Text(Msg::NotParallelPort)},  // a folder is no device either
      {dir.File("LPT1"), Text(Msg::NotParallelPort)},
      {dir.File("fifo"), Text(Msg::NotParallelPort)},
  };
  for (const Case& c : cases) {
    try {
      // A null kind pointer is accepted. The error text names the cause, and Detail carries the
      // path.
      OpenPortDevice(c.path, nullptr);
      ADD_FAILURE() << c.path << " opened";
    } catch (const PortError& e) {
      EXPECT_STREQ(e.what(), c.error) << c.path;
      EXPECT_NE(e.Detail().find(c.path), std::string::npos) << e.Detail();
    }
  }
  EXPECT_EQ(OpenDescriptors(), before);  // what was opened was closed again

  testing::PtyPair pty;
  PortKind kind = PortKind::Other;
  // A pseudo-terminal slave is a character device, reports the Terminal kind and gives no port
  // hint.
  UniqueFd fd = OpenPortDevice(pty.SlavePath(), &kind);
  EXPECT_EQ(kind, PortKind::Terminal);
  EXPECT_EQ(ReadPortHint(fd.Get(), kind), PortHint::None);
  // (Not /dev/full: another test prints to it, and a port is one job's at a time.)
  if (::access("/dev/zero", W_OK) == 0) {
    UniqueFd zero = OpenPortDevice("/dev/zero", &kind);
    EXPECT_EQ(kind, PortKind::Other);
  }
}

TEST(WriteThread, WhatAFailedWriteMeans) {
  using C = WriteErrorClass;
  struct Case {
    int err;
    PortKind kind;
    C expected;
  };
  // The same errno means different things by kind. EAGAIN is Pending on a terminal or USB printer
  // but PendingBlind on the parallel lp driver, and EIO is PendingBlind on lp but Failed
  // elsewhere. EBADF means Closed.
  const Case cases[] = {
      {EAGAIN, PortKind::Terminal, C::Pending},
      {EAGAIN, PortKind::UsbPrinter, C::Pending},
      {EAGAIN, PortKind::ParallelLp, C::PendingBlind},  // lp always says "ready"
      {ENOSPC, PortKind::ParallelLp, C::PendingBlind},
      {ENOSPC, PortKind::Other, C::PendingBlind},
      {EIO, PortKind::ParallelLp, C::PendingBlind},  // off-line
      {EIO, PortKind::Terminal, C::Failed},          // the reader went away
      {EIO, PortKind::UsbPrinter, C::Failed},        // unplugged
      {ENODEV, PortKind::UsbPrinter, C::Failed},
      {EBADF, PortKind::Terminal, C::Closed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyWriteError(c.err, c.kind), c.expected) << c.err;
  }
}

}  // namespace
}  // namespace kelvora

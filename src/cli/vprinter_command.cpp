// A virtual printer: a pseudo-terminal whose device a port can be pointed at; what arrives is
// decoded live, as decode does.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/commands.h"
#include "cli/decode_output.h"
#include "print/link/unique_fd.h"
#include "print/stream/stream_decoder.h"
#include "qtplatform/raster_png.h"

namespace kelvora {
namespace {

// Written by the signal handler, read by the loop.
int g_interruptFd = -1;

void OnInterrupt(int) {
  const char c = 0;
  [[maybe_unused]] ssize_t n = ::write(g_interruptFd, &c, 1);
}

// SIGINT and SIGTERM end the loop for the life of this object.
class InterruptPipe {
 public:
  InterruptPipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    read_ = UniqueFd(fds[0]);
    write_ = UniqueFd(fds[1]);
    g_interruptFd = write_.Get();
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGINT, &sa, &oldInt_);
    ::sigaction(SIGTERM, &sa, &oldTerm_);
  }
  ~InterruptPipe() {
    if (!read_.Valid()) return;
    ::sigaction(SIGINT, &oldInt_, nullptr);
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
    g_interruptFd = -1;
  }
  int Fd() const { return read_.Get(); }

 private:
  UniqueFd read_, write_;
  struct sigaction oldInt_ {
  }, oldTerm_{};
};

}  // namespace

int RunVprinter(const Args& args, std::ostream& out, std::ostream& err) {
  std::string pngDir;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--png-dir" && i + 1 < args.size()) {
      pngDir = args[++i];
    } else {
      PrintCommandHelp("vprinter", err);
      return 2;
    }
  }
  DecodeOutput output(out, err, pngDir, SaveRasterPng);
  if (!output.Prepare()) return 1;

  UniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  char name[128] = {};
  if (!master.Valid() || ::grantpt(master.Get()) != 0 || ::unlockpt(master.Get()) != 0 ||
      ::ptsname_r(master.Get(), name, sizeof name) != 0) {
    err << "cannot open a pseudo-terminal: " << std::strerror(errno) << '\n';
    return 1;
  }
  // Raw, so that the bytes arrive as they were sent.
  termios t{};
  if (::tcgetattr(master.Get(), &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(master.Get(), TCSANOW, &t);
  }
  // Holding the device open keeps the terminal alive between jobs: otherwise the end of a job
  // would hang it up.
  UniqueFd keepAlive(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!keepAlive.Valid()) {
    err << "cannot open " << name << ": " << std::strerror(errno) << '\n';
    return 1;
  }
  InterruptPipe interrupt;
  out << name << '\n';
  out.flush();

  StreamDecoder decoder;
  auto show = [&](const std::vector<DecodedCommand>& commands) {
    for (const DecodedCommand& c : commands) output.Write(c);
  };
  char buf[8192];
  for (;;) {
    pollfd fds[2] = {{master.Get(), POLLIN, 0}, {interrupt.Fd(), POLLIN, 0}};
    // No timeout: what is shown depends on the bytes alone, never on when they came (raw text
    // shows when the next command starts, or at the end).
    int r = ::poll(fds, 2, -1);
    if (r < 0 && errno != EINTR) break;
    if (r > 0 && fds[1].revents != 0) break;
    if (r > 0 && (fds[0].revents & POLLIN)) {
      ssize_t n = ::read(master.Get(), buf, sizeof buf);
      if (n > 0) show(decoder.Feed(std::string_view(buf, static_cast<size_t>(n))));
    }
  }
  // What is still on its way.
  ::fcntl(master.Get(), F_SETFL, ::fcntl(master.Get(), F_GETFL) | O_NONBLOCK);
  for (ssize_t n; (n = ::read(master.Get(), buf, sizeof buf)) > 0;) {
    show(decoder.Feed(std::string_view(buf, static_cast<size_t>(n))));
  }
  show(decoder.Finish());
  return output.Errors() == 0 && output.PictureFailures() == 0 ? 0 : 1;
}

}  // namespace kelvora

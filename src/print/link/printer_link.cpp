#include "print/link/printer_link.h"

#include <poll.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/profile_keys.h"
#include "platform/text_util.h"
#include "print/link/cups_queue.h"
#include "print/link/link_messages.h"
#include "print/link/socket_port.h"

namespace kelvora {

LinkConfig ReadLinkConfig(const IniProfile& profile) {
  LinkConfig c;
  c.portName = ReadPortName(profile);
  c.devicePath = ReadPortDevice(profile, c.portName);
  c.sleepTime = ReadSleepTime(profile);
  c.handshake = ReadHandshake(profile);
  c.queue = QueueNameOf(ReadPrinterName(profile));
  return c;
}

int64_t SteadySeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

PrinterLink::PrinterLink(LinkConfig config, Prompt& prompt, LinkHost& host, SecondsClock clock)
    : config_(std::move(config)),
      prompt_(prompt),
      host_(host),
      clock_(clock ? std::move(clock) : SecondsClock(SteadySeconds)),
      m_timeSent(clock_()) {
  host_.AttachLink(this);
}

PrinterLink::~PrinterLink() {
  if (m_hPort.Valid()) ClosePrinterPort();
  host_.AttachLink(nullptr);
}

void PrinterLink::OpenPrinterPort() {
  if (m_hPort.Valid()) {
    prompt_.Warn(MSG_PORT_ALREADY_OPEN);
    return;
  }
  // Locals until the end: a failure on the way releases what was made.
  PortKind kind = PortKind::Socket;
  UniqueFd port = IsSocketUri(config_.devicePath)
                      ? ConnectSocketPort(config_.devicePath, config_.timings.connectTimeout)
                      : OpenPortDevice(config_.devicePath, &kind);
  // Released by hand on the way out: a terminal must leave its exclusive mode.
  struct PortGuard {
    UniqueFd& fd;
    PortKind kind;
    ~PortGuard() { ClosePortDevice(fd, kind); }
  } guard{port, kind};
  PurgePort(port.Get());
  StopEvent stop;
  if (!stop.Create()) {
    throw PortError(MSG_NO_STOP_EVENT, std::string("eventfd: ") + std::strerror(errno));
  }
  std::unique_ptr<TWriteThread> thread =
      TWriteThread::Create(port.Get(), kind, stop.Fd(), &host_, config_.timings.pacing);
  if (!thread) throw PortError(MSG_NO_THREAD_OBJECT, "no memory for the writer thread");
  ReadPortHint(port.Get(), kind);  // clears the error state
  std::this_thread::sleep_for(config_.timings.openSettle);
  try {
    thread->Start();
  } catch (const std::system_error& e) {
    throw PortError(MSG_THREAD_START_FAILED, e.what());
  }
  m_hPort = std::move(port);
  kind_ = kind;
  m_hStopEvent = std::move(stop);
  thread_ = std::move(thread);
  tally_ = {};
  m_bPortOpen = true;
  host_.SetWatchdogRunning(true);
}

bool PrinterLink::ClosePrinterPort() {
  m_bPortOpen = false;
  host_.SetWatchdogRunning(false);
  if (m_hPort.Valid()) {
    if (!m_bCancel && thread_) DrainPort();
    StopWriterThread();
    if (abandoned_) {
      // The thread that would not end may still touch them: never let the numbers be reused.
      [[maybe_unused]] int stop = m_hStopEvent.Release();
      [[maybe_unused]] int port = m_hPort.Release();
    }
    m_hStopEvent.Close();
    ClosePortDevice(m_hPort, kind_);
  }
  return true;
}

void PrinterLink::StopWriterThread() {
  if (thread_) {
    thread_->RaiseStop();
    std::this_thread::sleep_for(config_.timings.stopGrace);
  }
  if (thread_) {
    m_hStopEvent.Signal();
    bool ended = thread_->WaitForEnd(config_.timings.stopTimeout);
    tally_ = thread_->Tally();
    if (ended) {
      thread_.reset();
    } else {
      abandoned_ = true;
      TWriteThread::Abandon(std::move(thread_));
    }
  }
}

void PrinterLink::DrainPort() {
  // A print server learns that the job has ended, and nothing it has not taken is lost.
  if (kind_ == PortKind::Socket) {
    FinishSocketJob(m_hPort.Get(), config_.timings.drainTimeout);
    return;
  }
  // A USB printer takes a write into its queue at once; closing would throw the queue away.
  if (kind_ != PortKind::UsbPrinter) return;
  pollfd p{m_hPort.Get(), POLLOUT, 0};
  ::poll(&p, 1, static_cast<int>(config_.timings.drainTimeout.count()));
}

WriteTally PrinterLink::Tally() const { return thread_ ? thread_->Tally() : tally_; }

std::string CommandTallyText(const WriteTally& tally) {
  return "最后一条命令已有 " + std::to_string(tally.lastBufferWritten) + "/" +
         std::to_string(tally.lastBufferSize) + " 字节送到端口。";
}

}  // namespace kelvora

// Commands as they travel to the printer: the framing, the one operation that sends a command,
// and the sink that carries each framed buffer to the port (or to memory).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvora {

inline constexpr char PRINTER_ESC = 0x1B;
// One command is one buffer; an escape command thus carries at most 1022 payload bytes.
inline constexpr size_t STREAM_BUFFER_SIZE = 1024;

// Command codes below the letters: raw blocks that go on the wire without ESC and letter.
inline constexpr int CMD_RAW_TEXT = 0;
inline constexpr int CMD_RAW_DATA = 1;

// A command before framing: a letter ('D', 'B', ...) or one of the raw codes, and its payload.
struct PrinterCommand {
  int code = CMD_RAW_TEXT;
  std::string payload;
  bool operator==(const PrinterCommand&) const = default;
};

// The bytes of a command on the wire: the payload alone for the raw codes, else ESC, the letter
// and the payload. No length check.
std::string WireBytes(int code, std::string_view payload);
inline std::string WireBytes(const PrinterCommand& c) { return WireBytes(c.code, c.payload); }

// What a send tells its sender: everything was written, or the job must stop (cancelled, the
// port failed, a command that cannot be framed). A sender that goes on after a Stop sends into a
// job that has ended: every send's answer is looked at.
enum class Sent { Written, Stop };

// Where framed commands go. The print job's link hands each buffer to the writer thread and
// waits for it; the stream tool and the tests collect the bytes.
class CommandSink {
 public:
  virtual ~CommandSink() = default;
  // The job was cancelled (or failed): nothing more may be sent.
  virtual bool IsCancelled() const = 0;
  // Sends one framed buffer of 1..STREAM_BUFFER_SIZE bytes and waits until it is written.
  [[nodiscard]] virtual Sent SendBuffer(std::string_view framed) = 0;

  // The commands between these two calls are one unit the printer must get whole: a label's
  // raster block, a text page from its direction to its end, the three clear commands. A stop
  // asked for in between takes effect after the unit's end (IsCancelled stays false until then),
  // so that the printer is never left inside one. `whole` is false when the sender gave up
  // before the unit's last command.
  virtual void BeginUnit() {}
  virtual void EndUnit(bool whole) { (void)whole; }
};

// One unit for the life of this object: EndUnit(false) unless Done() was called.
class SinkUnit {
 public:
  explicit SinkUnit(CommandSink& sink) : sink_(sink) { sink_.BeginUnit(); }
  ~SinkUnit() { sink_.EndUnit(done_); }
  SinkUnit(const SinkUnit&) = delete;
  SinkUnit& operator=(const SinkUnit&) = delete;
  // The unit's last command was sent; returns Written for the sender's own return.
  [[nodiscard]] Sent Done() {
    done_ = true;
    return Sent::Written;
  }

 private:
  CommandSink& sink_;
  bool done_ = false;
};

// Frames the command and sends it as one buffer. Stop at once when the sink is cancelled; an
// empty raw text sends nothing and is Written. A raw block longer than one buffer goes as
// consecutive buffers (the bytes on the wire are the same); an escape command that does not fit
// one buffer is not sent: Stop.
[[nodiscard]] Sent SendCommand(CommandSink& sink, int code, std::string_view payload);
[[nodiscard]] inline Sent SendCommand(CommandSink& sink, const PrinterCommand& c) {
  return SendCommand(sink, c.code, c.payload);
}

// A sink that keeps every byte in memory, in order, and counts the buffers. Cancel() makes every
// later send fail, as a cancelled job does.
class CollectingSink : public CommandSink {
 public:
  bool IsCancelled() const override { return cancelled_; }
  Sent SendBuffer(std::string_view framed) override;

  void Cancel() { cancelled_ = true; }
  // After this many more buffers the sink cancels itself (a job stopped midway).
  void CancelAfter(int buffers) {
    cancelAfter_ = buffers;
    if (buffers <= 0) cancelled_ = true;
  }

  const std::string& Bytes() const { return bytes_; }
  size_t BufferCount() const { return buffers_; }
  size_t LargestBuffer() const { return largest_; }

 private:
  std::string bytes_;
  size_t buffers_ = 0;
  size_t largest_ = 0;
  int cancelAfter_ = 0;
  bool cancelled_ = false;
};

}  // namespace kelvora

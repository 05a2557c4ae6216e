/*
 * Names CUPS queues and talks to a CUPS server for one raw job at a time. The helpers read a queue
 * name from a printer name and a server from a setting, and they word job states for display.
 * CupsClient keeps one connection, reused until a call on it is cut off. Every call is bracketed
 * by Arm and Disarm, between which the Guard thread may shut the socket, and Disarm's result
 * decides whether the call counts as answered. A job goes through BeginJob, any number of Write
 * calls and FinishJob; JobState and CancelJob work once a job id is known.
 */
#include "print/link/cups_queue.h"

#include <cctype>

#include "platform/messages.h"
#include "platform/text_util.h"
#include "print/link/host_port.h"

#if KELVORA_HAVE_CUPS
#include <cups/cups.h>
#include <sys/socket.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#endif

namespace kelvora {

std::string QueueNameOf(std::string_view printerName) {
  const std::string name = Trim(std::string(printerName));
  // The prefix is a character array, so its length leaves out the terminating null; a name no
  // longer than the prefix has no queue.
  const size_t n = sizeof CUPS_QUEUE_PREFIX - 1;
  if (name.size() <= n) return {};
  for (size_t i = 0; i < n; ++i) {
    // Each byte of the name is compared in upper case against the prefix as it stands.
    if (std::toupper(static_cast<unsigned char>(name[i])) != CUPS_QUEUE_PREFIX[i]) return {};
  }
  // The rest is trimmed again, so spaces between the prefix and the queue name are dropped.
  return Trim(name.substr(n));
}

const char* QueueJobStateText(int state) {
  switch (state) {
    case QueueJobState::Pending:
      return Text(Msg::QueuePending);
    case QueueJobState::Held:
      return Text(Msg::QueueHeld);
    case QueueJobState::Processing:
      return Text(Msg::QueueProcessing);
    case QueueJobState::Stopped:
      return Text(Msg::QueueStopped);
    case QueueJobState::Canceled:
      return Text(Msg::QueueCanceled);
    case QueueJobState::Aborted:
      return Text(Msg::QueueAborted);
    case QueueJobState::Completed:
      return Text(Msg::QueueCompleted);
    default:
      return Text(Msg::QueueUnknown);
  }
}

std::string QueueJobStatusLine(const std::string& queue, int jobId, const QueueJobState& s) {
  std::string line = Format(Msg::QueueJobLine, queue.c_str(), jobId, QueueJobStateText(s.state));
  if (!s.message.empty()) line += Format(Msg::QueueJobMessage, s.message.c_str());
  // A job that waits in a queue that does not print says why.
  if (!s.Ended() && s.state != 0 && (s.queueStopped || s.queueRejects)) {
    // This line is added only for a job that is neither ended nor in state 0, which JobState
    // returns when it learned nothing. A stopped queue is named before one that rejects jobs, and
    // a missing reason shows as "-".
    line += Format(s.queueStopped ? Msg::QueueHalted : Msg::QueueRejecting,
                   s.queueReason.empty() ? "-" : s.queueReason.c_str());
  }
  return line;
}

std::optional<CupsServer> ParseCupsServer(std::string_view text) {
  const std::string t = Trim(std::string(text));
  if (t.empty()) return std::nullopt;
  CupsServer s;
  // A leading slash marks a local socket path, taken whole with the port left as CupsServer sets
  // it.
  if (t.front() == '/') {
    s.host = t;
    return s;
  }
  const std::optional<HostPort> a = ParseHostPort(t);
  if (!a) return std::nullopt;
  s.host = a->host;
  // A port of 0 from ParseHostPort keeps CupsServer's own port.
  if (a->port != 0) s.port = a->port;
  return s;
}

std::string CupsServerText(const CupsServer& s) {
  if (!s.host.empty() && s.host.front() == '/') return s.host;
  // A host with a colon is taken as IPv6 and bracketed: "::1" with port 631 gives "[::1]:631".
  const bool v6 = s.host.find(':') != std::string::npos;
  return (v6 ? "[" + s.host + "]" : s.host) + ":" + std::to_string(s.port);
}

#if KELVORA_HAVE_CUPS

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

bool HaveCups() { return true; }

CupsServer CupsServerOf(std::string_view setting) {
  if (auto s = ParseCupsServer(setting)) return *s;
  CupsServer s;
  // Without a usable setting, libcups's own server and port are used.
  s.host = cupsServer();
  s.port = ippPort();
  return s;
}

struct CupsClient::Connection {
  explicit Connection(http_t* h) : http(h) {}
  ~Connection() { httpClose(http); }
  http_t* const http;
  // Connect replaces a broken connection instead of reusing it.
  bool broken = false;  // the guard ended a call on it
};

// The watch over the calls: a thread that ends the call under way once its time is up or the
// job is stopped, by shutting the connection's socket (libcups's waits then end at once), and
// the answer libcups gets each second while it waits.
struct CupsClient::Guard {
  // The watch thread starts here and runs until the destructor sets quit and joins it.
  Guard(std::chrono::milliseconds limit, std::function<int()> stops)
      : limit(limit), stops(std::move(stops)), thread([this] { Run(); }) {}
  ~Guard() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      quit = true;
    }
    cv.notify_all();
    thread.join();
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!quit) {
      // Looks every 50 ms, or on a notify, but acts only while armed.
      cv.wait_for(lock, std::chrono::milliseconds(50));
      if (!armed) continue;
      // The guard fires when the deadline passes or the stops callback reaches the armed level;
      // once fired, it stays fired until the next Arm.
      if (!fired && Clock::now() < deadline && (!stops || stops() < stopLevel)) continue;
      fired = true;
      // Setting cancel ends an httpConnect2 under way, which may have no socket yet to shut.
      cancel = 1;
      // Again at every look: libcups may have connected anew meanwhile.
      if (http != nullptr) {
        const int fd = httpGetFd(http);
        if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
      }
    }
  }

  static int KeepWaiting(http_t*, void* data) {
    auto* g = static_cast<Guard*>(data);
    std::lock_guard<std::mutex> lock(g->mutex);
    // This is libcups's timeout callback: 1 keeps waiting, and 0 ends the wait once the guard has
    // fired.
    return g->fired ? 0 : 1;
  }

  const std::chrono::milliseconds limit;
  const std::function<int()> stops;
  std::mutex mutex;
  std::condition_variable cv;
  bool quit = false;
  bool armed = false;
  bool fired = false;
  // Ordinary calls use level 1 and CancelJob uses 2, so a first stop does not also end the
  // withdrawal of the job.
  int stopLevel = 1;
  Clock::time_point deadline;
  http_t* http = nullptr;
  int cancel = 0;  // httpConnect2's own stop
  std::thread thread;
};

CupsClient::CupsClient(CupsServer server, std::chrono::milliseconds limit,
                       std::function<int()> stops)
    : server_(std::move(server)),
      limit_(limit),
      guard_(std::make_unique<Guard>(limit, std::move(stops))) {}

CupsClient::~CupsClient() {
  // Dropping an open document needs the guard's mutex, so the guard is reset only afterwards.
  // Resetting it joins the watch thread before the remaining members, the connection among them,
  // are destroyed.
  AbandonJob();
  guard_.reset();
}

void CupsClient::Arm(int stopLevel) {
  std::lock_guard<std::mutex> lock(guard_->mutex);
  guard_->armed = true;
  guard_->fired = false;
  guard_->cancel = 0;
  guard_->stopLevel = stopLevel;
  // Each call gets the full limit, counted from its own start.
  guard_->deadline = Clock::now() + limit_;
  // While connecting this is null, so the guard can stop the connect only through `cancel`.
  guard_->http = http_ ? http_->http : nullptr;
}

bool CupsClient::Disarm() {
  std::lock_guard<std::mutex> lock(guard_->mutex);
  guard_->armed = false;
  guard_->http = nullptr;
  // A connection whose call was cut off is marked broken so that the next Connect opens a new one;
  // the result is true only when the call ended in time.
  if (guard_->fired && http_) http_->broken = true;
  return !guard_->fired;
}

bool CupsClient::Connect(CupsFailure& why, int stopLevel) {
  if (http_ && !http_->broken) return true;
  {
    std::lock_guard<std::mutex> lock(guard_->mutex);
    // The guard forgets the old connection before it is closed, so the watch thread never shuts a
    // socket of a closed connection.
    guard_->http = nullptr;
  }
  http_.reset();
  Arm(stopLevel);
  http_t* h = httpConnect2(server_.host.c_str(), server_.port, nullptr, AF_UNSPEC, cupsEncryption(),
                           1, static_cast<int>(limit_.count()), &guard_->cancel);
  const bool inTime = Disarm();
  if (h == nullptr) {
    // No connection within the time means the server could not be reached, and a cut-off connect
    // means it did not answer; errno supplies the system's reason.
    why = {inTime ? CupsFailure::Kind::Unreachable : CupsFailure::Kind::NoAnswer,
           std::strerror(errno)};
    return false;
  }
  httpSetTimeout(h, 1.0, &Guard::KeepWaiting, guard_.get());
  http_ = std::make_unique<Connection>(h);
  // libcups names the queue in its requests as ipp://localhost:PORT/...: the server's own port.
  if (server_.host.empty() || server_.host.front() != '/') ippSetPort(server_.port);
  return true;
}

bool CupsClient::BeginJob(const std::string& queue, const std::string& title, CupsFailure& why) {
  queue_ = queue;
  if (!Connect(why, 1)) return false;
  // The request is made here rather than by cupsCreateJob, which asks libcups's default server
  // about the queue first, on a connection of its own that no time limit watches.
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", queue.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  const std::string resource = "/printers/" + queue;
  Arm(1);
  ipp_t* response = cupsDoRequest(http_->http, request, resource.c_str());
  const ipp_status_t status = cupsLastError();
  const std::string reason = cupsLastErrorString();
  jobId_ = 0;
  // Statuses up to IPP_STATUS_OK_CONFLICTING are successes, and the job id is taken only then.
  if (status <= IPP_STATUS_OK_CONFLICTING && response != nullptr) {
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER)) {
      jobId_ = ippGetInteger(a, 0);
    }
  }
  ippDelete(response);
  // When the answer came too late, a job made anyway is cancelled so that it does not linger in
  // the queue.
  if (!Disarm()) {
    why = {CupsFailure::Kind::NoAnswer, reason};
    if (jobId_ != 0) {
      std::string ignored;
      CancelJob(ignored);
    }
    jobId_ = 0;
    return false;
  }
  if (jobId_ == 0) {
    // A missing queue is told apart from any other refusal.
    why = {status == IPP_STATUS_ERROR_NOT_FOUND ? CupsFailure::Kind::NoQueue
                                                : CupsFailure::Kind::Refused,
           reason};
    return false;
  }
  Arm(1);
  // The document is sent raw, with the last flag marking it as the job's only document.
  const http_status_t started =
      cupsStartDocument(http_->http, queue.c_str(), jobId_, title.c_str(), CUPS_FORMAT_RAW, 1);
  const bool inTime = Disarm();
  // Anything but CONTINUE means the server did not take the document, and the job made for it is
  // cancelled.
  if (!inTime || started != HTTP_STATUS_CONTINUE) {
    why = {inTime ? CupsFailure::Kind::Refused : CupsFailure::Kind::NoAnswer,
           cupsLastErrorString()};
    std::string ignored;
    CancelJob(ignored);
    return false;
  }
  documentOpen_ = true;
  return true;
}

bool CupsClient::Write(std::string_view bytes, CupsFailure& why) {
  // Nothing is written without a started document or on a cut-off connection.
  if (!documentOpen_ || !http_ || http_->broken) {
    why = {CupsFailure::Kind::Refused, "no document under way"};
    return false;
  }
  // Each write is armed anew, so the limit holds per write and not for the whole job.
  Arm(1);
  const http_status_t status = cupsWriteRequestData(http_->http, bytes.data(), bytes.size());
  if (!Disarm()) {
    why = {CupsFailure::Kind::NoAnswer, {}};
    return false;
  }
  if (status != HTTP_STATUS_CONTINUE) {
    why = {CupsFailure::Kind::Refused, cupsLastErrorString()};
    return false;
  }
  return true;
}

bool CupsClient::FinishJob(CupsFailure& why) {
  if (!documentOpen_ || !http_ || http_->broken) {
    why = {CupsFailure::Kind::Refused, "no document under way"};
    return false;
  }
  // Cleared before the call, so after any finish, failed or not, Write refuses and AbandonJob does
  // nothing.
  documentOpen_ = false;
  Arm(1);
  const ipp_status_t status = cupsFinishDocument(http_->http, queue_.c_str());
  const std::string reason = cupsLastErrorString();
  if (!Disarm()) {
    why = {CupsFailure::Kind::NoAnswer, reason};
    return false;
  }
  if (status > IPP_STATUS_OK_CONFLICTING) {
    why = {CupsFailure::Kind::Refused, reason};
    return false;
  }
  return true;
}

void CupsClient::AbandonJob() {
  // Only a document under way is abandoned: the connection is dropped under the guard's lock,
  // which closes it in the middle of its request.
  if (!documentOpen_) return;
  documentOpen_ = false;
  std::lock_guard<std::mutex> lock(guard_->mutex);
  guard_->http = nullptr;
  http_.reset();
}

namespace {

ipp_t* AskServer(http_t* http, ipp_t* request) { return cupsDoRequest(http, request, "/"); }

}  // namespace

QueueJobState CupsClient::JobState(int stopLevel) {
  QueueJobState s;
  s.state = 0;
  CupsFailure why;
  // State 0 stands for nothing known: no job id yet, or no connection.
  if (jobId_ == 0 || !Connect(why, stopLevel)) return s;
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/jobs/%d", jobId_);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  static const char* const kJob[] = {"job-state", "job-printer-state-message"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                kJob);
  Arm(stopLevel);
  ipp_t* response = AskServer(http_->http, request);
  // If this request is cut off or unanswered, the state stays 0.
  if (!Disarm() || response == nullptr) {
    ippDelete(response);
    return s;
  }
  if (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
    s.state = ippGetInteger(a, 0);
  }
  if (ipp_attribute_t* a = ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT)) {
    if (const char* text = ippGetString(a, 0, nullptr)) s.message = text;
  }
  ippDelete(response);

  request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", queue_.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kQueue[] = {"printer-state", "printer-state-message",
                                       "printer-state-reasons", "printer-is-accepting-jobs"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr,
                kQueue);
  Arm(stopLevel);
  response = AskServer(http_->http, request);
  // If the queue cannot be asked, the job's own state and message are still returned.
  if (!Disarm() || response == nullptr) {
    ippDelete(response);
    return s;
  }
  if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM)) {
    s.queueStopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
  }
  if (ipp_attribute_t* a =
          ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN)) {
    s.queueRejects = !ippGetBoolean(a, 0);
  }
  if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
    if (const char* text = ippGetString(a, 0, nullptr)) s.queueReason = text;
  }
  // Without a state message, the state reasons are joined and "none" is left out: "media-empty"
  // and "paused" give "media-empty, paused".
  if (s.queueReason.empty()) {
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD)) {
      for (int i = 0; i < ippGetCount(a); ++i) {
        const char* r = ippGetString(a, i, nullptr);
        if (r == nullptr || std::strcmp(r, "none") == 0) continue;
        s.queueReason += (s.queueReason.empty() ? "" : ", ") + std::string(r);
      }
    }
  }
  ippDelete(response);
  return s;
}

bool CupsClient::CancelJob(std::string& error) {
  CupsFailure why;
  // A stop asked for once must not keep the job from being withdrawn.
  if (jobId_ == 0) return true;
  // Connecting and cancelling are armed at level 2, so the guard ends them only at the time limit
  // or when the stop level reaches 2.
  if (!Connect(why, 2)) {
    error = why.reason;
    return false;
  }
  Arm(2);
  const ipp_status_t status = cupsCancelJob2(http_->http, queue_.c_str(), jobId_, 0);
  const std::string reason = cupsLastErrorString();
  if (!Disarm() || status > IPP_STATUS_OK_CONFLICTING) {
    error = reason;
    return false;
  }
  return true;
}

#else  // built without libcups

// Built without libcups, the server setting is still parsed, every job call fails with a reason,
// and JobState knows nothing (state 0).
bool HaveCups() { return false; }

CupsServer CupsServerOf(std::string_view setting) {
  if (auto s = ParseCupsServer(setting)) return *s;
  // Without a usable setting, the server is localhost on the standard IPP port.
  return CupsServer{"localhost", 631};
}

struct CupsClient::Connection {};
struct CupsClient::Guard {};
CupsClient::CupsClient(CupsServer server, std::chrono::milliseconds limit, std::function<int()>)
    : server_(std::move(server)), limit_(limit) {}
CupsClient::~CupsClient() = default;
bool CupsClient::BeginJob(const std::string&, const std::string&, CupsFailure& why) {
  why = {CupsFailure::Kind::Unreachable, "this program was built without CUPS (libcups2-dev)"};
  return false;
}
bool CupsClient::Write(std::string_view, CupsFailure& why) {
  why = {CupsFailure::Kind::Refused, "no CUPS"};
  return false;
}
bool CupsClient::FinishJob(CupsFailure& why) {
  why = {CupsFailure::Kind::Refused, "no CUPS"};
  return false;
}
void CupsClient::AbandonJob() {}
QueueJobState CupsClient::JobState(int) { return QueueJobState{0, {}, false, false, {}}; }
bool CupsClient::CancelJob(std::string& error) {
  error = "no CUPS";
  return false;
}

#endif

}  // namespace kelvora

#include "print/link/cups_queue.h"

#include <cctype>

#include "platform/messages.h"
#include "platform/text_util.h"

#if KELVORA_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace kelvora {

std::string QueueNameOf(std::string_view printerName) {
  const std::string name = Trim(std::string(printerName));
  const size_t n = sizeof CUPS_QUEUE_PREFIX - 1;
  if (name.size() <= n) return {};
  for (size_t i = 0; i < n; ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != CUPS_QUEUE_PREFIX[i]) return {};
  }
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
  return line;
}

#if KELVORA_HAVE_CUPS

bool HaveCups() { return true; }

struct QueueSubmission::Connection {
  http_t* http = nullptr;
  bool documentOpen = false;
  ~Connection() {
    if (http != nullptr) httpClose(http);
  }
};

QueueSubmission::QueueSubmission() = default;
QueueSubmission::~QueueSubmission() { Abandon(); }

bool QueueSubmission::Begin(const std::string& queue, const std::string& title,
                            std::string& error) {
  queue_ = queue;
  auto c = std::make_unique<Connection>();
  c->http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000,
                         nullptr);
  if (c->http == nullptr) {
    error = std::string("cannot reach the CUPS server ") + cupsServer();
    return false;
  }
  jobId_ = cupsCreateJob(c->http, queue.c_str(), title.c_str(), 0, nullptr);
  if (jobId_ == 0) {
    error = cupsLastErrorString();
    return false;
  }
  if (cupsStartDocument(c->http, queue.c_str(), jobId_, title.c_str(), CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    error = cupsLastErrorString();
    std::string ignored;
    CancelQueueJob(queue, jobId_, ignored);
    return false;
  }
  c->documentOpen = true;
  http_ = std::move(c);
  return true;
}

bool QueueSubmission::Write(std::string_view bytes, std::string& error) {
  if (!http_ || !http_->documentOpen) {
    error = "no document under way";
    return false;
  }
  if (cupsWriteRequestData(http_->http, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
    error = cupsLastErrorString();
    return false;
  }
  return true;
}

bool QueueSubmission::Finish(std::string& error) {
  if (!http_ || !http_->documentOpen) {
    error = "no document under way";
    return false;
  }
  http_->documentOpen = false;
  const ipp_status_t status = cupsFinishDocument(http_->http, queue_.c_str());
  http_.reset();
  if (status > IPP_STATUS_OK_CONFLICTING) {
    error = cupsLastErrorString();
    return false;
  }
  return true;
}

void QueueSubmission::Abandon() { http_.reset(); }

QueueJobState QueryQueueJob(int jobId) {
  QueueJobState s;
  s.state = 0;
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d",
                   jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  static const char* const kWanted[] = {"job-state", "job-printer-state-message"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                kWanted);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (response == nullptr) return s;
  if (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
    s.state = ippGetInteger(a, 0);
  }
  if (ipp_attribute_t* a = ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT)) {
    if (const char* text = ippGetString(a, 0, nullptr)) s.message = text;
  }
  ippDelete(response);
  return s;
}

bool CancelQueueJob(const std::string& queue, int jobId, std::string& error) {
  if (cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), jobId, 0) > IPP_STATUS_OK_CONFLICTING) {
    error = cupsLastErrorString();
    return false;
  }
  return true;
}

#else  // built without libcups

bool HaveCups() { return false; }

struct QueueSubmission::Connection {};
QueueSubmission::QueueSubmission() = default;
QueueSubmission::~QueueSubmission() = default;

bool QueueSubmission::Begin(const std::string&, const std::string&, std::string& error) {
  error = "this program was built without CUPS (libcups2-dev)";
  return false;
}
bool QueueSubmission::Write(std::string_view, std::string& error) {
  error = "no CUPS";
  return false;
}
bool QueueSubmission::Finish(std::string& error) {
  error = "no CUPS";
  return false;
}
void QueueSubmission::Abandon() {}

QueueJobState QueryQueueJob(int) { return QueueJobState{0, {}}; }

bool CancelQueueJob(const std::string&, int, std::string& error) {
  error = "no CUPS";
  return false;
}

#endif

}  // namespace kelvora

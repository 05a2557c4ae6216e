#include "printer/marker_state.h"

#include <sys/stat.h>

#include "print/link/socket_port.h"

namespace kelvora {
namespace {

// The reasons this file sets and clears; PAPPL's own (paused, identify, ...) are left alone.
constexpr pappl_preason_t kManaged =
    PAPPL_PREASON_OFFLINE | PAPPL_PREASON_MEDIA_EMPTY | PAPPL_PREASON_OTHER;

}  // namespace

void MarkerState::JobStarted(pappl_printer_t* printer) {
  ++jobs_;
  std::lock_guard<std::mutex> lock(mutex_);
  // What the last job saw is looked at again by this one.
  link_ = PAPPL_PREASON_NONE;
  missing_ = PAPPL_PREASON_NONE;
  Apply(printer);
}

void MarkerState::JobEnded(pappl_printer_t* printer, bool recovered) {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_ = PAPPL_PREASON_NONE;
  // A stall is over with its job; a printer out of paper or off-line stays so until a job gets
  // through again.
  link_ &= recovered ? PAPPL_PREASON_NONE : ~PAPPL_PREASON_OTHER;
  Apply(printer);
  --jobs_;
}

void MarkerState::SetLink(pappl_printer_t* printer, MarkerHint hint, bool stalled) {
  std::lock_guard<std::mutex> lock(mutex_);
  link_ = PAPPL_PREASON_NONE;
  if (hint == MarkerHint::PaperOut) link_ |= PAPPL_PREASON_MEDIA_EMPTY;
  if (hint == MarkerHint::OffLine) link_ |= PAPPL_PREASON_OFFLINE;
  if (stalled) link_ |= PAPPL_PREASON_OTHER;
  Apply(printer);
}

void MarkerState::SetWaiting(pappl_printer_t* printer, bool waiting) {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_ = waiting ? PAPPL_PREASON_OFFLINE : PAPPL_PREASON_NONE;
  Apply(printer);
}

void MarkerState::CheckIdle(pappl_printer_t* printer) {
  if (jobs_ > 0 || IsSocketUri(port_)) return;
  struct stat st {};
  const bool there = ::stat(port_.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
  std::lock_guard<std::mutex> lock(mutex_);
  const pappl_preason_t missing = there ? PAPPL_PREASON_NONE : PAPPL_PREASON_OFFLINE;
  if (missing == missing_) return;
  missing_ = missing;
  Apply(printer);
}

void MarkerState::Apply(pappl_printer_t* printer) {
  const pappl_preason_t now = link_ | waiting_ | missing_;
  papplPrinterSetReasons(printer, now, kManaged & ~now);
}

MarkerState* StateOf(pappl_printer_t* printer) {
  pappl_pr_driver_data_t data;
  if (papplPrinterGetDriverData(printer, &data) == nullptr) return nullptr;
  return static_cast<MarkerState*>(data.extension);
}

bool MarkerStatus(pappl_printer_t* printer) {
  if (MarkerState* state = StateOf(printer)) state->CheckIdle(printer);
  return true;
}

}  // namespace kelvora

/*
 * Keeps the undo history of a PageStore. A command brackets its page changes with Begin and End;
 * the store writes the inverse of each change into the open step through Recording, and End pushes
 * the step onto the undo stack together with the selections before and after. Undo and Redo apply
 * a step's record back to the store and move the step between the two stacks, and Trim keeps the
 * stacks within the step and byte limits. Each page state the stacks can reach has an id from
 * nextId_; MarkSaved and AtSavedPoint compare these ids, and Forget gives the pages a fresh id
 * whenever history and pages part.
 */
#include "document/page_history.h"

#include "platform/messages.h"

#include <iterator>
#include <new>
#include <utility>

namespace kelvora {
namespace {

// Indexed by HistoryStepKind, so the order must follow the enum; the static_assert checks only
// that the counts agree.
constexpr Msg kStepNames[] = {
    Msg::StepInsertPage,      Msg::StepAppendPage,    Msg::StepDeletePages,   Msg::StepDeleteAll,
    Msg::StepMoveUp,          Msg::StepMoveDown,      Msg::StepCut,           Msg::StepPaste,
    Msg::StepImport,          Msg::StepImportTable,   Msg::StepEditContent,   Msg::StepEditFont,
    Msg::StepEditRows,        Msg::StepEditDirection, Msg::StepEditFrame,     Msg::StepEditSpacing,
    Msg::StepEditLength,      Msg::StepEditRepeat,    Msg::StepFormatFont,    Msg::StepFormatRows,
    Msg::StepFormatDirection, Msg::StepFormatFrame,   Msg::StepFormatSpacing, Msg::StepFormatLength,
    Msg::StepFormatRepeat,    Msg::StepFormatCode,
};
static_assert(std::size(kStepNames) == static_cast<size_t>(HistoryStepKind::KindCount));

}  // namespace

const char* HistoryStepName(HistoryStepKind kind) {
  const auto i = static_cast<size_t>(kind);
  // A kind outside the table, KindCount included, gives an empty name.
  return i < std::size(kStepNames) ? Text(kStepNames[i]) : "";
}

// Maps by offset from Content, so column Content + 2 gives EditContent + 2, which is EditRows; any
// column outside Content..Repeat falls back to EditContent.
HistoryStepKind EditStepKind(int column) {
  if (column < PageColumn::Content || column > PageColumn::Repeat)
    return HistoryStepKind::EditContent;
  return static_cast<HistoryStepKind>(static_cast<int>(HistoryStepKind::EditContent) + column -
                                      PageColumn::Content);
}

// Same offset mapping from Font to FormatFont..FormatRepeat; FormatCode is never returned.
HistoryStepKind FormatStepKind(int column) {
  if (column < PageColumn::Font || column > PageColumn::Repeat) return HistoryStepKind::FormatFont;
  return static_cast<HistoryStepKind>(static_cast<int>(HistoryStepKind::FormatFont) + column -
                                      PageColumn::Font);
}

// Registers itself with the store; the destructor unregisters it, so the store does not call a
// history that no longer exists.
PageHistory::PageHistory(PageStore& pages) : pages_(pages) { pages_.SetHistory(this); }

PageHistory::~PageHistory() { pages_.SetHistory(nullptr); }

// A nested Begin only deepens the count, and the outer step keeps its kind. If copying the
// selection runs out of memory, the step is marked failed and the command still goes ahead.
void PageHistory::Begin(HistoryStepKind kind) {
  if (depth_++ > 0) return;
  open_ = Step{};  // not emplace(): clang takes the struct as not default-constructible here
  open_->kind = kind;
  try {
    open_->before = pages_.Selection();
  } catch (const std::bad_alloc&) {
    RecordingFailed();
  }
}

// Inside a step, a null return means the step has already failed and the store changes the pages
// without recording.
HistoryRecord* PageHistory::Recording() noexcept {
  if (depth_ > 0) return failed_ ? nullptr : &open_->changes;
  // A change no step records: the steps kept no longer lead to these pages.
  const bool had = !undo_.empty() || !redo_.empty();
  Forget();
  if (had) Changed();
  return nullptr;
}

void PageHistory::RecordingFailed() noexcept {
  // The change goes ahead unrecorded; what the history held is freed at once, which may be what
  // the rest of the command needs.
  failed_ = true;
  // Resetting the record frees what the step had gathered so far.
  open_->changes = HistoryRecord();
  Forget();
}

// The new baseId_ has never been used by any step, so AtSavedPoint turns false: with savedId_ 5,
// Forget may set baseId_ to 8, and CurrentId is then 8.
void PageHistory::Forget() noexcept {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  baseId_ = ++nextId_;
}

// Only the outermost End does any work. Copying the selection, reserving space and Recount can all
// throw, and they all come before the push_back, which cannot reallocate after the reserve. A
// throw forgets the whole history, because the pages have already changed. A step with no changes
// is dropped without calling the handler.
PageHistory::EndResult PageHistory::End() {
  EndResult r;
  if (depth_ == 0 || --depth_ > 0) return r;
  Step step = std::move(*open_);
  open_.reset();
  if (failed_) {
    failed_ = false;
    Forget();
    r.dropped = true;
    Changed();
    return r;
  }
  if (step.changes.Empty()) return r;
  try {
    step.after = pages_.Selection();
    // bytes_ stays the sum over both stacks, so the redo steps' bytes go out before the steps do.
    for (const Step& s : redo_) bytes_ -= s.bytes;
    redo_.clear();  // a new change: what was undone cannot come back
    undo_.reserve(undo_.size() + 1);
    Recount(step);
  } catch (const std::bad_alloc&) {
    Forget();
    r.dropped = true;
    Changed();
    return r;
  }
  step.id = ++nextId_;
  undo_.push_back(std::move(step));
  Trim();
  r.recorded = true;
  Changed();
  return r;
}

PageHistory::EndResult PageHistory::Abandon() {
  // Undoes only at depth 1 with a recorded, nonempty step; a nested, failed or empty step is
  // closed by End instead.
  if (depth_ != 1 || failed_ || open_->changes.Empty()) return End();
  try {
    pages_.Apply(open_->changes, true, open_->before);
  } catch (const std::bad_alloc&) {
    return End();  // the pages stay as the command left them, and so does the record
  }
  // Closed here rather than through End, so the step is discarded and the stacks, and therefore
  // the handler, are left untouched.
  --depth_;
  open_.reset();
  EndResult r;
  r.undone = true;
  return r;
}

// The reserve comes before Apply, so once the pages have changed the push_back needs no memory;
// the step is re-measured after Apply so bytes_ matches what it now holds.
bool PageHistory::Undo() {
  if (!CanUndo()) return false;
  Step& step = undo_.back();
  try {
    redo_.reserve(redo_.size() + 1);
    pages_.Apply(step.changes, true, step.before);
  } catch (const std::bad_alloc&) {
    return false;
  }
  Recount(step);
  redo_.push_back(std::move(step));
  undo_.pop_back();
  Trim();
  Changed();
  return true;
}

// Mirrors Undo: the record is applied forward and the selection after the step is restored.
bool PageHistory::Redo() {
  if (!CanRedo()) return false;
  Step& step = redo_.back();
  try {
    undo_.reserve(undo_.size() + 1);
    pages_.Apply(step.changes, false, step.after);
  } catch (const std::bad_alloc&) {
    return false;
  }
  Recount(step);
  undo_.push_back(std::move(step));
  redo_.pop_back();
  Trim();
  Changed();
  return true;
}

void PageHistory::Clear() {
  const bool had = !undo_.empty() || !redo_.empty();
  Forget();
  if (had) Changed();
}

// Takes effect at once; even a limit of zero keeps one step, because Trim never drops the last.
void PageHistory::SetLimits(size_t maxSteps, size_t maxBytes) {
  maxSteps_ = maxSteps;
  maxBytes_ = maxBytes;
  Trim();
}

// Subtracts the step's previous size first, so measuring a step again does not count it twice; a
// new step starts at 0.
void PageHistory::Recount(Step& step) {
  bytes_ -= step.bytes;
  step.bytes = sizeof(Step) + step.changes.Bytes() + step.before.Bytes() + step.after.Bytes();
  bytes_ += step.bytes;
}

void PageHistory::Trim() {
  // The oldest undo step goes first, then the redo step farthest away; the last one stays.
  while (undo_.size() + redo_.size() > 1 &&
         (undo_.size() + redo_.size() > maxSteps_ || bytes_ > maxBytes_)) {
    if (!undo_.empty()) {
      bytes_ -= undo_.front().bytes;
      // baseId_ moves to the id of the dropped step, which is the state before the next one; with
      // undo ids 3 and 4 over base 2, dropping 3 makes the base 3.
      baseId_ = undo_.front().id;
      undo_.erase(undo_.begin());
    } else {
      // The front of redo_ is the step farthest from the current state.
      bytes_ -= redo_.front().bytes;
      redo_.erase(redo_.begin());
    }
  }
}

}  // namespace kelvora

// The document's history: every change of the pages belongs to one step that can be undone and
// redone. A command opens a step (HistoryStep in history_step.h); the page store reports each
// change to the open step before making it, in the form that undoes it; the step also keeps the
// selection before and after. A change made with no step open cannot be undone: the history then
// forgets its steps, so that it never holds a step that no longer fits the pages.
//
// The history keeps at most HISTORY_MAX_STEPS steps and HISTORY_MAX_BYTES of memory, dropping
// the oldest; the newest step is always kept. It knows the step at which the document was last
// saved or opened, so the modified flag can follow undo and redo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "document/history_record.h"
#include "document/page_store.h"

namespace kelvora {

// The kinds of step, each with the name the Edit menu shows ("撤销 删除页面").
enum class HistoryStepKind : int {
  InsertPage,
  AppendPage,
  DeletePages,
  DeleteAll,
  MoveUp,
  MoveDown,
  Cut,
  Paste,
  Import,
  ImportTable,
  // An in-place edit of one cell, one kind per column (content, font .. repeat).
  EditContent,
  EditFont,
  EditRows,
  EditDirection,
  EditFrame,
  EditSpacing,
  EditLength,
  EditRepeat,
  // A format command on the selected pages, one kind per column (font .. repeat).
  FormatFont,
  FormatRows,
  FormatDirection,
  FormatFrame,
  FormatSpacing,
  FormatLength,
  FormatRepeat,
  // The code command on the selected pages.
  FormatCode,
  KindCount
};

// The step's name (UTF-8).
const char* HistoryStepName(HistoryStepKind kind);
// The kind of an in-place edit of `column` / of a format command on `column`.
HistoryStepKind EditStepKind(int column);
HistoryStepKind FormatStepKind(int column);

inline constexpr size_t HISTORY_MAX_STEPS = 100;
inline constexpr size_t HISTORY_MAX_BYTES = size_t{256} << 20;

class PageHistory : public HistoryRecorder {
 public:
  // Becomes the history of `pages`, which must outlive it.
  explicit PageHistory(PageStore& pages);
  ~PageHistory() override;
  PageHistory(const PageHistory&) = delete;
  PageHistory& operator=(const PageHistory&) = delete;

  // Steps. Begin opens a step, or joins the one already open (a command inside a command);
  // the outermost End closes it. A step that changed nothing is not kept.
  struct EndResult {
    bool recorded = false;  // a new step is on top
    bool dropped = false;   // a shortage of memory: the change was made, the history is empty
    bool undone = false;    // Abandon put the pages back
  };
  void Begin(HistoryStepKind kind);
  EndResult End();
  // Ends the open step of a command that failed: its changes are undone, it is not kept. (When
  // even that finds no memory, the step is kept as an ordinary one.)
  EndResult Abandon();
  bool StepOpen() const { return depth_ > 0; }

  bool CanUndo() const { return depth_ == 0 && !undo_.empty(); }
  bool CanRedo() const { return depth_ == 0 && !redo_.empty(); }
  // The step Undo / Redo would take; only while CanUndo / CanRedo.
  HistoryStepKind UndoKind() const { return undo_.back().kind; }
  HistoryStepKind RedoKind() const { return redo_.back().kind; }
  // False when there is nothing to do, or no memory for it: then nothing has changed.
  bool Undo();
  bool Redo();

  // Forgets every step (New, Open).
  void Clear();
  // The pages as they are now are the saved ones.
  void MarkSaved() { savedId_ = CurrentId(); }
  // Whether the pages are as they were when last saved or opened, as far as the history knows.
  bool AtSavedPoint() const { return CurrentId() == savedId_; }

  void SetLimits(size_t maxSteps, size_t maxBytes);
  size_t UndoCount() const { return undo_.size(); }
  size_t RedoCount() const { return redo_.size(); }
  size_t Bytes() const { return bytes_; }
  // Called whenever what Undo and Redo would do may have changed.
  void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

  // HistoryRecorder
  HistoryRecord* Recording() noexcept override;
  void RecordingFailed() noexcept override;

 private:
  struct Step {
    HistoryStepKind kind = HistoryStepKind::InsertPage;
    HistoryRecord changes;
    PageSelection before;
    PageSelection after;
    size_t bytes = 0;
    uint64_t id = 0;  // the state the pages are in after the step
  };

  // Each state of the pages the history can reach has its own number: the saved point is one.
  uint64_t CurrentId() const { return undo_.empty() ? baseId_ : undo_.back().id; }
  void Forget() noexcept;  // every step goes; the pages are in a state of their own
  void Recount(Step& step);
  void Trim();
  void Changed() const {
    if (changed_) changed_();
  }

  PageStore& pages_;
  std::vector<Step> undo_;  // oldest first
  std::vector<Step> redo_;  // the next to redo last
  std::optional<Step> open_;
  int depth_ = 0;
  bool failed_ = false;  // the open step could not be recorded
  uint64_t nextId_ = 0;
  uint64_t baseId_ = 0;  // the state before the oldest step kept
  uint64_t savedId_ = 0;
  size_t bytes_ = 0;
  size_t maxSteps_ = HISTORY_MAX_STEPS;
  size_t maxBytes_ = HISTORY_MAX_BYTES;
  std::function<void()> changed_;
};

}  // namespace kelvora

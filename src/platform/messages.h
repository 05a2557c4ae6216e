// The catalogue of every text the core shows: messages, questions, captions, the progress
// dialog's fields, the page list's headers and the vocabulary as shown. Each text is known by its
// identity and held in Chinese (the program's own, byte for byte) and in English; the core, the
// command-line tool and the widgets that show a core text fetch it here in the current language.
// Texts with printf conversions (%d, %s, %zu) have the same conversions in both languages.
#pragma once

#include <string>

#include "platform/language.h"

namespace kelvora {

enum class Msg : int {
  // Message boxes and the document
  CaptionInfo,
  UntitledName,
  TitlePrefix,
  LabFilter,
  ExportFilter,
  ImportFilter,
  TableFilter,
  NoMemory,
  AskSaveChanges,
  LabWriteError,
  LabReadError,
  LabBadIdentifier,
  FileNotFound,
  ExportAskRange,
  ExportWriteError,
  ExportDone,
  ExportLineBreak,
  ImportReadError,
  ImportDone,
  ImportTooLarge,
  ImportTooManyPages,
  AskDeleteAll,
  AskDeleteSelected,
  ClipboardBadFormat,
  ClipboardInsertRest,
  ContentCut,
  FormatRefused,
  FontRefused,
  LengthRefused,
  BadRowCount,
  ProfileProblem,
  ProfileNotRegular,
  ProfileTooLarge,
  ProfileUnreadable,
  // Tables and templates
  TemplateUnknownColumn,
  TemplateBraces,
  TableDamaged,
  TableTooBig,
  TableTooManyRows,
  TableUnsafeXml,
  TableOldExcel,
  TableNotATable,
  TableNoSheet,
  TableImportCut,
  TableReplaced,
  TableBadRepeat,
  TableRepeatColumn,
  // The page list: headers and the stored words as shown
  ColumnNumber,
  ColumnContent,
  ColumnFont,
  ColumnRows,
  ColumnDirection,
  ColumnFrame,
  ColumnSpacing,
  ColumnLength,
  ColumnRepeat,
  WordHorizontal,
  WordVertical,
  WordAcross,
  WordFrameNone,
  WordFrameSquare,
  WordFrameRound,
  WordFramePointed,
  WordFrameLeftPointed,
  WordFrameRightPointed,
  WordNarrow,
  WordMedium,
  WordWide,
  WordAuto,
  WordCenter,
  WordLeft,
  WordMmHalf,
  WordMmFull,
  // Materials
  MaterialSleeve,
  MaterialShrink,
  MaterialLabel,
  MaterialStrip,
  MaterialClear,
  DiameterMillimetres,
  // The print job and its progress dialog
  JobDialogTitle,
  JobLabelMode,
  JobLabelMaterial,
  JobLabelDiameter,
  JobLabelTotalCopies,
  JobLabelCopiesPrinted,
  JobLabelPageNumber,
  JobLabelSequenceNumber,
  JobButtonStart,
  JobButtonCancel,
  JobModeText,
  JobModeGraphic,
  JobAskCancel,
  JobAskClose,
  StoreFull,
  CloseWhenPrinted,
  ClearStore,
  ChineseDropped,
  ControlsDropped,
  NoRenderMemory,
  // The font replacement dialog
  FontReplaceTitle,
  FontReplaceNote,
  FontReplaceAsk,
  FontReplaceCurrent,
  FontReplaceAll,
  FontItem2mmHalf,
  FontItem2mmFull,
  FontItem3mmHalf,
  FontItem3mmFull,
  FontItem6mmHalf,
  FontItem6mmFull,
  // The printer link and its ports
  PortOpenFailed,
  NotParallelPort,
  NoStopEvent,
  NoThreadObject,
  ThreadStartFailed,
  OpenPortError,
  PortAlreadyOpen,
  WriteError,
  NoBufferMemory,
  StatusWriteStarted,
  StatusWriteDone,
  StatusSending,
  StatusSendingLong,
  StatusStalled,
  HintPaperOut,
  HintOffLine,
  PortReasonWithHint,
  HintNoPermission,
  HintPortBusy,
  HintNoDevice,
  HintRefused,
  HintUnreachable,
  CommandTally,
  // CUPS queues
  QueueJobLine,
  QueueJobMessage,
  QueuePending,
  QueueHeld,
  QueueProcessing,
  QueueStopped,
  QueueCanceled,
  QueueAborted,
  QueueCompleted,
  QueueUnknown,
  // The history of the pages: undo, redo and the names of their steps
  UndoVerb,
  RedoVerb,
  HistoryDropped,
  StepInsertPage,
  StepAppendPage,
  StepDeletePages,
  StepDeleteAll,
  StepMoveUp,
  StepMoveDown,
  StepCut,
  StepPaste,
  StepImport,
  StepImportTable,
  StepEditContent,
  StepEditFont,
  StepEditRows,
  StepEditDirection,
  StepEditFrame,
  StepEditSpacing,
  StepEditLength,
  StepEditRepeat,
  StepFormatFont,
  StepFormatRows,
  StepFormatDirection,
  StepFormatFrame,
  StepFormatSpacing,
  StepFormatLength,
  StepFormatRepeat,
  Count
};

inline constexpr int MSG_COUNT = static_cast<int>(Msg::Count);

// The text (UTF-8) in the current language, or in `language`.
const char* Text(Msg id);
const char* Text(Msg id, Language language);

// printf into a string.
std::string FormatText(const char* format, ...);

// The text with its printf conversions filled in, e.g. Format(Msg::ImportDone, count).
template <typename... Args>
std::string Format(Msg id, Args... args) {
  return FormatText(Text(id), args...);
}

}  // namespace kelvora

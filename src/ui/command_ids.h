// The names of the commands of the menus, keys and toolbar. Everything else about a command stands
// in its entry in the command table (command_table.cpp), its action's object name included.
#pragma once

namespace kelvora {

enum class CommandId {
  FileNew,
  FileOpen,
  FileClose,
  FileSave,
  FileSaveAs,
  // The recent files in list order, one after the other (RecentFileCommand).
  FileRecent1,
  FileRecent2,
  FileRecent3,
  Exit,
  About,
  EditCopy,
  EditCut,
  EditPaste,
  EditUndo,
  EditRedo,
  FormatFont,
  ViewToolBar,
  ViewStatusBar,
  PrintSetup,
  Print,
  FileExport,
  FileImport,
  DeleteAllPages,
  DeleteSelectedPages,
  InsertPage,
  HelpManual,
  SpacingNarrow,
  SpacingMedium,
  SpacingWide,
  FormatLength,
  DirectionHorizontal,
  DirectionVertical,
  DirectionVerticalHorizontal,
  RowsOne,
  RowsTwo,
  FrameNone,
  FrameSquare,
  FrameRound,
  FramePointed,
  FixedFont2mmHalf,
  FixedFont2mmFull,
  FixedFont3mmHalf,
  FixedFont3mmFull,
  FixedFont6mmHalf,
  FixedFont6mmFull,
  FrameLeftPointed,
  FrameRightPointed,
  BackgroundPicture,
  ViewPreview,
  FormatRepeat,
  MovePageUp,
  MovePageDown,
  RefreshPreview,
  ToggleSound,
  FileImportTable,
  FormatCode,
};

// The command that opens the recent file at this place of the list (1..3).
constexpr CommandId RecentFileCommand(int place) {
  return CommandId(int(CommandId::FileRecent1) + place - 1);
}
static_assert(RecentFileCommand(3) == CommandId::FileRecent3);

}  // namespace kelvora

// The main view: the page list filling it, the document it shows, and the commands of the menus,
// keys and toolbar, run and enabled as their entries in the command table say.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "document/clipboard_commands.h"
#include "document/document_files.h"
#include "document/label_document.h"
#include "document/print_settings.h"
#include "layout/char_metrics.h"
#include "layout/format_commands.h"
#include "print/link/printer_link.h"
#include "qtplatform/qt_clipboard.h"
#include "qtplatform/qt_fonts.h"
#include "ui/command_table.h"
#include "ui/format_dlgs.h"
#include "ui/page_list_ctrl.h"
#include "ui/preview_dlg.h"

namespace kelvora {

class KelvoraView : public QWidget,
                    public DocumentHooks,
                    public EditorClipboardHook,
                    public CommandView {
  Q_OBJECT

 public:
  // The document belongs to the application and outlives the view.
  explicit KelvoraView(LabelDocument& doc, QWidget* parent = nullptr);
  ~KelvoraView() override;

  LabelDocument& Document() { return doc_; }
  const LabelDocument& Document() const { return doc_; }
  // The document's file, title and recent files.
  DocumentFiles& Files() { return files_; }
  const DocumentFiles& Files() const { return files_; }
  PageListCtrl& PageList() { return list_; }
  FormatCommands& Format() { return format_; }
  const FormatCommands& Format() const { return format_; }
  ClipboardCommands& Clipboard() { return clipboardCommands_; }
  const ClipboardCommands& Clipboard() const { return clipboardCommands_; }
  FormatDialogs& Dialogs() { return *dialogs_; }

  // How modal dialogs are run (tests answer them without a loop of their own).
  void SetDialogRunner(DialogRunner run);
  int RunDialog(QDialog& dialog) { return run_(dialog); }
  // The format dialogs (tests may put scripted ones in).
  void SetFormatDialogs(FormatDialogs* dialogs) { dialogs_ = dialogs ? dialogs : &qtDialogs_; }

  // The window the window's own commands act on; without one they do nothing.
  void SetCommandWindow(CommandWindow* window);
  // Commands by name, through their entries in the command table; a disabled one does nothing.
  void OnCommand(CommandId id);
  bool IsCommandEnabled(CommandId id) const;
  bool IsCommandChecked(CommandId id) const;
  // The menu text where it changes at run time (the sound switch, undo and redo), else empty.
  QString CommandText(CommandId id) const;
  // The tool tip where it changes at run time (undo and redo name their step), else empty.
  QString CommandToolTip(CommandId id) const;

  void OnPrintSetup() override;
  // "导入表格...": the dialog, then the rows it shows become pages after the selected page.
  void OnFileImportTable() override;
  // "打印...": the settings first, whatever their outcome, then the progress dialog; a text job
  // with pages that carry codes asks first whether to print in graphic mode.
  void OnPrint() override;
  // "代码...": the code dialog for the selected pages, then the code written into them.
  void OnFormatCode() override;
  // Tests shorten the link's pauses and point it at their own device.
  void SetPrintLinkAdjust(std::function<void(LinkConfig&)> adjust, SecondsClock clock = {}) {
    linkAdjust_ = std::move(adjust);
    linkClock_ = std::move(clock);
  }
  // The splash has gone: printing becomes possible and the settings open once.
  Q_INVOKABLE void OnStartPrintSetup();
  bool PrintReady() const override { return printReady_; }
  bool CanClose() { return files_.CanCloseFrame(); }
  // The main window is going: whatever its windows do now is no choice of the user's.
  void OnFrameClosing();
  void SaveRecentFiles() { files_.SaveRecentFiles(); }
  void OnToggleSound() override;
  void OnHelpManual() override;
  void OnViewPreview() override;
  void OnRefreshPreview() override;
  void OnBkPicture() override;
  PreviewDlg* Preview() const { return preview_.data(); }
  bool PreviewShown() const override;
  // The preview follows the current page (CurrentPageRow): asked for by every change of the
  // pages, the selection or the focus, and done once the change is over (at the latest when the
  // command that made it returns). `force` draws the page again even when it is the one shown (a
  // new material, for instance).
  void RequestPreview(bool force = false);
  void FlushPreview();

  // DocumentHooks
  bool IsEditorOpen() const override;
  bool IsTextEditorOpen() const override;
  void CloseEditor(bool keepText) override;
  void OpenPrintSetup() override { OnPrintSetup(); }
  void TitleChanged(const std::string& title) override;
  void RecentFilesChanged() override { emit stateChanged(); }
  void Beep(int hz, int ms) override;
  void HistoryChanged() override { emit stateChanged(); }

  // EditorClipboardHook
  bool HasFocus() const override;
  bool HasSelection() const override;
  void Cut() override;
  void Copy() override;
  void Paste() override;

 signals:
  void titleChanged(const QString& title);
  // Selection, pages, mode, clipboard or editor focus changed: the commands' states may differ.
  void stateChanged();
  void statusMessage(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // After an in-place edit: the beep and the warning the user is owed.
  void OnCellEdited(bool changed, bool beep, const QString& message);
  void OnClipboardChanged();
  // Shows the current page in the preview unless it is the one shown already.
  void UpdatePreview(bool force);
  // What the command table's handlers and rules get.
  CommandContext Context();
  CommandState State() const;

  LabelDocument& doc_;
  DocumentFiles files_;
  IniProfile& profile_;
  QtFontMetrics fonts_;
  CharMetricsSource metrics_;
  FormatCommands format_;
  QtClipboard clipboard_;
  ClipboardCommands clipboardCommands_;
  DialogRunner run_;
  QtFormatDialogs qtDialogs_;
  FormatDialogs* dialogs_;
  CommandWindow* window_;
  bool printReady_ = false;
  bool firstShown_ = false;
  int dpiX_ = 86;
  int dpiY_ = 86;
  QPointer<PreviewDlg> preview_;
  bool previewPending_ = false;
  bool previewForced_ = false;
  // What the preview shows: the row, its texts and the settings it was drawn with.
  struct ShownPage {
    int row = -1;
    LabelPage page;
    PrintMode printMode = PrintMode::Text;
    int diameterTenths = -1;
    std::string picture;
    bool operator==(const ShownPage&) const = default;
  };
  std::optional<ShownPage> shown_;
  std::function<void(LinkConfig&)> linkAdjust_;
  SecondsClock linkClock_;
  // Last, so that it goes first: it uses the document and the metrics above.
  PageListCtrl list_;
};

}  // namespace kelvora

#include "ui/kelvora_view.h"

#include <QApplication>
#include <QClipboard>
#include <QResizeEvent>
#include <QThread>

#include "document/font_descriptor.h"
#include "layout/code_commands.h"
#include "layout/page_layout.h"
#include "layout/table_import.h"
#include "platform/profile_keys.h"
#include "print/job/print_setup.h"
#include "print/job/text_mode_chinese.h"
#include "print/job/text_mode_codes.h"
#include "qtplatform/qt_gbk.h"
#include "ui/bk_picture_dlg.h"
#include "ui/code_dlg.h"
#include "ui/command_table.h"
#include "ui/help_viewer.h"
#include "ui/page_edit.h"
#include "ui/print_progress_dlg.h"
#include "ui/print_setup_dlg.h"
#include "ui/table_import_dlg.h"
#include "ui/window_place.h"

namespace kelvora {
namespace {

// The window of a view that stands alone: its commands do nothing.
class NoCommandWindow final : public CommandWindow {
 public:
  void ToggleToolBar() override {}
  bool ToolBarShown() const override { return false; }
  void ToggleStatusBar() override {}
  bool StatusBarShown() const override { return false; }
  void ShowAbout() override {}
  void CloseWindow() override {}
};

CommandWindow& NoWindow() {
  static NoCommandWindow none;
  return none;
}

}  // namespace

KelvoraView::KelvoraView(LabelDocument& doc, QWidget* parent)
    : QWidget(parent),
      doc_(doc),
      files_(doc),
      profile_(doc.Profile()),
      metrics_(&fonts_, 86, 86),
      format_(doc_, metrics_),
      clipboardCommands_(doc_, clipboard_),
      run_([](QDialog& d) { return d.exec(); }),
      qtDialogs_(this, 86, [this](QDialog& d) { return run_(d); }),
      dialogs_(&qtDialogs_),
      window_(&NoWindow()),
      list_(doc_, metrics_, dpiY_, this) {
  setObjectName("view");
  doc_.SetHooks(this);
  clipboardCommands_.SetEditorHook(this);
  list_.move(0, 0);

  // Told once the editor has gone, so that a warning does not open inside its focus change.
  connect(
      &list_.Model(), &PageListModel::cellEdited, this,
      [this](int, int, bool changed, bool beep, const QString& message) {
        OnCellEdited(changed, beep, message);
      },
      Qt::QueuedConnection);
  connect(&list_.Model(), &PageListModel::charactersReplaced, this,
          [this] { emit statusMessage(tr("输入的部分字符无法用GBK编码保存，已替换为“?”。")); });
  // The preview follows the current page: one place, the model's signals, for every command,
  // key, click, undo and import alike. A reset (a new document, or a change the model announces
  // whole) is followed as any other change.
  auto follow = [this] { RequestPreview(); };
  connect(&list_.Model(), &QAbstractItemModel::dataChanged, this, follow);
  connect(&list_.Model(), &QAbstractItemModel::rowsInserted, this, follow);
  connect(&list_.Model(), &QAbstractItemModel::rowsRemoved, this, follow);
  connect(&list_.Model(), &QAbstractItemModel::rowsMoved, this, follow);
  connect(&list_.Model(), &QAbstractItemModel::modelReset, this, follow);
  connect(&list_.Model(), &QAbstractItemModel::layoutChanged, this, follow);
  connect(&list_.Model(), &PageListModel::rowStateChanged, this, follow);
  connect(&list_.Model(), &PageListModel::rowsStateChanged, this, follow);
  connect(list_.selectionModel(), &QItemSelectionModel::currentChanged, this, follow);
  connect(list_.selectionModel(), &QItemSelectionModel::selectionChanged, this, follow);
  // Anything that may change a command's state.
  auto changed = [this] { emit stateChanged(); };
  connect(list_.selectionModel(), &QItemSelectionModel::selectionChanged, this, changed);
  connect(&list_.Model(), &QAbstractItemModel::rowsInserted, this, changed);
  connect(&list_.Model(), &QAbstractItemModel::rowsRemoved, this, changed);
  connect(&list_.Model(), &QAbstractItemModel::modelReset, this, changed);
  connect(&list_.Model(), &PageListModel::rowStateChanged, this, changed);
  connect(&list_.Model(), &PageListModel::rowsStateChanged, this, changed);
  connect(qApp, &QApplication::focusChanged, this, changed);
  if (QClipboard* cb = QGuiApplication::clipboard()) {
    connect(cb, &QClipboard::dataChanged, this, changed);
  }
}

KelvoraView::~KelvoraView() {
  disconnect(qApp, nullptr, this, nullptr);
  doc_.SetHooks(nullptr);
  clipboardCommands_.SetEditorHook(nullptr);
}

void KelvoraView::OnFrameClosing() {
  // The preview closes with the main window; "DispPreview" keeps the user's last choice, and its
  // place is kept for the next run.
  if (preview_ == nullptr) return;
  disconnect(preview_, &PreviewDlg::hiddenByUser, this, nullptr);
  WriteWindowPlace(profile_, KEY_PREVIEW_PLACE, PlaceOf(preview_->geometry()));
}

void KelvoraView::SetDialogRunner(DialogRunner run) { run_ = std::move(run); }

void KelvoraView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The list never gets smaller than 90 by 60 pixels.
  list_.resize(std::max(e->size().width(), 90), std::max(e->size().height(), 60));
}

void KelvoraView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (firstShown_) return;
  firstShown_ = true;
  dpiX_ = logicalDpiX();
  dpiY_ = logicalDpiY();
  metrics_.SetResolution(dpiX_, dpiY_);
  qtDialogs_.SetDpiY(dpiY_);
  // Opened once the main window is up, so that it is placed from the window's real frame.
  if (ReadDispPreview(profile_)) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (preview_ == nullptr) OnViewPreview();
        },
        Qt::QueuedConnection);
  }
}

// --- hooks -----------------------------------------------------------------------------------

bool KelvoraView::IsEditorOpen() const { return list_.ActiveEditor() != nullptr; }
bool KelvoraView::IsTextEditorOpen() const { return list_.TextEditorOpen(); }
void KelvoraView::CloseEditor(bool keepText) { list_.CloseEditor(keepText); }

void KelvoraView::TitleChanged(const std::string& title) {
  emit titleChanged(QString::fromStdString(title));
}

void KelvoraView::Beep(int, int) { QApplication::beep(); }

void KelvoraView::RequestPreview(bool force) {
  previewForced_ = previewForced_ || force;
  if (previewPending_) return;
  previewPending_ = true;
  // Once the change is over: a command that changes many pages draws the preview once.
  QMetaObject::invokeMethod(this, &KelvoraView::FlushPreview, Qt::QueuedConnection);
}

void KelvoraView::FlushPreview() {
  if (!previewPending_) return;
  previewPending_ = false;
  const bool force = previewForced_;
  previewForced_ = false;
  UpdatePreview(force);
}

void KelvoraView::UpdatePreview(bool force) {
  if (preview_ == nullptr) return;
  const int row = CurrentPageRow(doc_.Pages());
  if (row < 0) {
    // No current page (a new or just opened document, the last page deleted): the material.
    if (shown_ && shown_->row < 0 && !force) return;
    shown_ = ShownPage{};
    preview_->ClearPage();
    return;
  }
  ShownPage now{row, doc_.Pages().Page(row), doc_.Settings().printMode,
                doc_.Settings().diameterTenths, doc_.MaterialPicture()};
  // The same page drawn again would only beep again over an overflow.
  if (!force && shown_ == now) return;
  preview_->OnPreviewUpdate(MakePageLayout(now.page, now.printMode));
  shown_ = std::move(now);
}

void KelvoraView::OnViewPreview() {
  if (preview_ == nullptr) {
    preview_ =
        new PreviewDlg(dpiX_, dpiY_, doc_.Settings(), doc_.MaterialPicture(), profile_, window());
    preview_->SetOverflowWarning([this] {
      if (!doc_.SoundOn()) return;
      QGuiApplication::setOverrideCursor(WarningCursor());
      QThread::msleep(150);
      QApplication::beep();
      QGuiApplication::restoreOverrideCursor();
    });
    connect(preview_, &PreviewDlg::hiddenByUser, this, [this] {
      profile_.WriteInt(PROFILE_PREVIEW, KEY_DISP_PREVIEW, 0);
      emit stateChanged();
    });
    // Where the user left it, else along the bottom of the main window.
    const std::optional<WindowPlace> place = ReadWindowPlace(profile_, KEY_PREVIEW_PLACE);
    const std::optional<QRect> kept = place ? ShownPlace(*place) : std::nullopt;
    const QRect r = window()->frameGeometry();
    preview_->setGeometry(kept ? *kept
                               : QRect(r.left() + 45, r.bottom() - 160, r.width() - 70, 110));
    preview_->show();
    profile_.WriteInt(PROFILE_PREVIEW, KEY_DISP_PREVIEW, 1);
    shown_.reset();
    RequestPreview(true);
  } else if (preview_->isVisible()) {
    profile_.WriteInt(PROFILE_PREVIEW, KEY_DISP_PREVIEW, 0);
    preview_->hide();
  } else {
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
    profile_.WriteInt(PROFILE_PREVIEW, KEY_DISP_PREVIEW, 1);
  }
  emit stateChanged();
}

void KelvoraView::OnRefreshPreview() {
  if (preview_ != nullptr) preview_->ReloadPicture();
}

void KelvoraView::OnBkPicture() {
  BkPictureDlg dialog(profile_, doc_.GetPrompt(), this);
  if (run_(dialog) != QDialog::Accepted) return;
  doc_.ReloadMaterialPicture();
  RequestPreview(true);
  FlushPreview();
}

bool KelvoraView::HasFocus() const {
  const PageEdit* e = list_.TextEditor();
  return e != nullptr && e->hasFocus();
}

bool KelvoraView::HasSelection() const {
  const PageEdit* e = list_.TextEditor();
  return e != nullptr && e->hasSelectedText();
}

void KelvoraView::Cut() {
  if (PageEdit* e = list_.TextEditor()) e->cut();
}
void KelvoraView::Copy() {
  if (PageEdit* e = list_.TextEditor()) e->copy();
}
void KelvoraView::Paste() {
  if (PageEdit* e = list_.TextEditor()) e->paste();
}

// --- commands --------------------------------------------------------------------------------

void KelvoraView::SetCommandWindow(CommandWindow* window) {
  window_ = window != nullptr ? window : &NoWindow();
}

bool KelvoraView::IsCommandEnabled(CommandId id) const {
  const CommandEntry* c = FindCommand(id);
  return c != nullptr && (c->enabled == nullptr || c->enabled(State()));
}

bool KelvoraView::IsCommandChecked(CommandId id) const {
  const CommandEntry* c = FindCommand(id);
  return c != nullptr && c->checked != nullptr && c->checked(State());
}

QString KelvoraView::CommandText(CommandId id) const {
  const CommandEntry* c = FindCommand(id);
  if (c == nullptr || c->liveText == nullptr) return {};
  return c->liveText(State());
}

QString KelvoraView::CommandToolTip(CommandId id) const {
  const CommandEntry* c = FindCommand(id);
  if (c == nullptr || c->liveTip == nullptr) return {};
  return c->liveTip(State());
}

CommandContext KelvoraView::Context() {
  return CommandContext{doc_, files_, format_, clipboardCommands_, *dialogs_, *this, *window_};
}

CommandState KelvoraView::State() const {
  return CommandState{doc_, files_, format_, clipboardCommands_, *this, *window_};
}

bool KelvoraView::PreviewShown() const { return preview_ != nullptr && preview_->isVisible(); }

void KelvoraView::OnCommand(CommandId id) {
  if (!IsCommandEnabled(id)) return;
  CommandContext context = Context();
  FindCommand(id)->run(context);
  FlushPreview();
  emit stateChanged();
}

void KelvoraView::OnPrintSetup() {
  PrintSetupMembers m = BeginPrintSetup(doc_.Settings(), doc_.Pages());
  LinkConfig link = ReadLinkConfig(profile_);
  if (linkAdjust_) linkAdjust_(link);
  m.destination = LinkDestinationText(link);
  PrintSetupDlg dialog(m, this);
  if (run_(dialog) != QDialog::Accepted) return;
  m = dialog.Members();
  profile_.WriteInt(PROFILE_PRINTER, KEY_CLEAR_PRINTER, m.clearPrinter ? 1 : 0);
  EndPrintSetup(doc_, m);
  RequestPreview(true);  // the material and the mode may be others
  FlushPreview();
  emit stateChanged();
}

void KelvoraView::OnPrint() {
  CloseEditor(true);
  OnPrintSetup();
  // Before a text job: codes ask for graphic mode or nothing; then pages with Chinese ask for
  // graphic mode, on without the Chinese, or nothing. Each asked once before the job starts.
  PrintSettings job = doc_.Settings();
  if (!AskBeforeTextJob(doc_.Pages(), job, doc_.GetPrompt())) return;
  if (!AskTextModeChinese(doc_.Pages(), job, doc_.GetPrompt())) return;
  PrintProgressDlg dialog(doc_.Pages(), job, profile_, doc_.GetPrompt(), ScreenDpi{dpiX_, dpiY_},
                          run_, this, linkAdjust_, linkClock_);
  run_(dialog);
}

void KelvoraView::OnFormatCode() {
  if (doc_.Pages().SelectedCount() == 0) return;
  // The dialog opens on the first selected page's content, so an open edit is committed first.
  doc_.CloseEditor();
  const PrintMode mode = doc_.Settings().printMode;
  CodeDlg dialog(doc_.Pages().GetText(doc_.Pages().FirstSelected(), PageColumn::Content), mode,
                 this);
  if (run_(dialog) != QDialog::Accepted) return;
  SetSelectedCode(doc_, metrics_, dialog.Choice());
  emit stateChanged();
}

void KelvoraView::OnFileImportTable() {
  // The preview takes the selected page's format, so an open edit is committed first.
  doc_.CloseEditor();
  TableImportDlg dialog(doc_, metrics_, doc_.GetPrompt(), this);
  dialog.Recall(ReadTableImportMemory(profile_));
  if (run_(dialog) != QDialog::Accepted) return;
  WriteTableImportMemory(profile_, dialog.Remembered());
  ImportTablePages(doc_, dialog.SheetTable(), dialog.Options(), metrics_);
}

void KelvoraView::OnStartPrintSetup() {
  printReady_ = true;
  emit stateChanged();
  OnPrintSetup();
}

void KelvoraView::OnToggleSound() {
  doc_.SetSoundOn(!doc_.SoundOn());
  profile_.WriteInt(PROFILE_PREVIEW, KEY_SOUND, doc_.SoundOn() ? 1 : 0);
}

void KelvoraView::OnHelpManual() {
  if (!ShowUserManual(this)) {
    doc_.GetPrompt().Warn(tr("找不到系统帮助文件%1!").arg(UserManualName()).toStdString());
  }
}

void KelvoraView::OnCellEdited(bool changed, bool beep, const QString& message) {
  if (beep) Beep(300, 200);
  if (!message.isEmpty()) doc_.GetPrompt().Warn(message.toStdString());
  (void)changed;  // the preview follows the cell through the model
  emit stateChanged();
}

}  // namespace kelvora

#include "ui/kelvora_view.h"

#include <QApplication>
#include <QClipboard>
#include <QResizeEvent>
#include <QThread>

#include "layout/code_commands.h"
#include "layout/font_descriptor.h"
#include "layout/page_layout.h"
#include "layout/table_import.h"
#include "platform/profile_keys.h"
#include "print/job/print_setup.h"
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

CKelvoraView::CKelvoraView(LabelDocument& doc, QWidget* parent)
    : QWidget(parent),
      doc_(doc),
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
  connect(&list_, &PageListCtrl::listClicked, this, [this](int row) { PreviewFor(0, -1, row); });
  connect(&list_, &PageListCtrl::arrowKey, this,
          [this](bool up) { ShowPageInPreview(up ? Qt::Key_Up : Qt::Key_Down, -2); });
  connect(&list_.Model(), &PageListModel::charactersReplaced, this,
          [this] { emit statusMessage(tr("输入的部分字符无法用GBK编码保存，已替换为“?”。")); });
  // A new or opened document: the preview no longer shows a page of the one before.
  connect(&list_.Model(), &QAbstractItemModel::modelReset, this, [this] {
    lastPreviewRow_ = -1;
    if (preview_ != nullptr) preview_->ClearPage();
  });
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

CKelvoraView::~CKelvoraView() {
  disconnect(qApp, nullptr, this, nullptr);
  doc_.SetHooks(nullptr);
  clipboardCommands_.SetEditorHook(nullptr);
}

void CKelvoraView::OnFrameClosing() {
  // The preview closes with the main window; "DispPreview" keeps the user's last choice.
  if (preview_ != nullptr) disconnect(preview_, &CPreviewDlg::hiddenByUser, this, nullptr);
}

void CKelvoraView::SetDialogRunner(DialogRunner run) { run_ = std::move(run); }

void CKelvoraView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The list never gets smaller than 90 by 60 pixels.
  list_.resize(std::max(e->size().width(), 90), std::max(e->size().height(), 60));
}

void CKelvoraView::showEvent(QShowEvent* e) {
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

bool CKelvoraView::IsEditorOpen() const { return list_.ActiveEditor() != nullptr; }
bool CKelvoraView::IsTextEditorOpen() const { return list_.TextEditorOpen(); }
void CKelvoraView::CloseEditor(bool keepText) { list_.CloseEditor(keepText); }

void CKelvoraView::TitleChanged(const std::string& title) {
  emit titleChanged(QString::fromStdString(title));
}

void CKelvoraView::Beep(int, int) { QApplication::beep(); }

void CKelvoraView::ShowPageInPreview(int key, int mode) {
  int pointer = -1;
  if (mode == -1) {
    pointer = list_.HitTestCell(list_.viewport()->mapFromGlobal(QCursor::pos())).first;
  }
  PreviewFor(key, mode, pointer);
}

void CKelvoraView::PreviewFor(int key, int mode, int pointer) {
  lastPreviewRow_ = ChoosePreviewRow(doc_.Pages(), mode, key == Qt::Key_Up, pointer);
  if (preview_ == nullptr || lastPreviewRow_ == -1) return;
  // No page under the pointer: an empty page.
  const LabelPage page = lastPreviewRow_ >= 0 ? doc_.Pages().Page(lastPreviewRow_) : LabelPage();
  preview_->OnPreviewUpdate(MakePageLayout(page, doc_.Settings().m_nPrintMode));
}

void CKelvoraView::OnViewPreview() {
  if (preview_ == nullptr) {
    preview_ =
        new CPreviewDlg(dpiX_, dpiY_, doc_.Settings(), doc_.MaterialPicture(), profile_, window());
    preview_->SetOverflowWarning([this] {
      if (!doc_.SoundOn()) return;
      QGuiApplication::setOverrideCursor(WarningCursor());
      QThread::msleep(150);
      QApplication::beep();
      QGuiApplication::restoreOverrideCursor();
    });
    connect(preview_, &CPreviewDlg::hiddenByUser, this, [this] {
      profile_.WriteInt(PROFILE_PREVIEW, KEY_DISP_PREVIEW, 0);
      emit stateChanged();
    });
    const QRect r = window()->frameGeometry();
    preview_->setGeometry(r.left() + 45, r.bottom() - 160, r.width() - 70, 110);
    preview_->show();
    profile_.WriteInt(PROFILE_PREVIEW, KEY_DISP_PREVIEW, 1);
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

void CKelvoraView::OnRefreshPreview() {
  if (preview_ != nullptr) preview_->ReloadPicture();
}

void CKelvoraView::OnBkPicture() {
  CBkPictureDlg dialog(profile_, doc_.GetPrompt(), this);
  if (run_(dialog) != QDialog::Accepted) return;
  doc_.ReloadMaterialPicture();
  ShowPageInPreview(0, 0);
}

bool CKelvoraView::HasFocus() const {
  const CPageEdit* e = list_.TextEditor();
  return e != nullptr && e->hasFocus();
}

bool CKelvoraView::HasSelection() const {
  const CPageEdit* e = list_.TextEditor();
  return e != nullptr && e->hasSelectedText();
}

void CKelvoraView::Cut() {
  if (CPageEdit* e = list_.TextEditor()) e->cut();
}
void CKelvoraView::Copy() {
  if (CPageEdit* e = list_.TextEditor()) e->copy();
}
void CKelvoraView::Paste() {
  if (CPageEdit* e = list_.TextEditor()) e->paste();
}

// --- commands --------------------------------------------------------------------------------

void CKelvoraView::SetCommandWindow(CommandWindow* window) {
  window_ = window != nullptr ? window : &NoWindow();
}

bool CKelvoraView::IsCommandEnabled(int id) const {
  const CommandEntry* c = FindCommand(id);
  return c != nullptr && (c->enabled == nullptr || c->enabled(CommandState{*this, *window_}));
}

bool CKelvoraView::IsCommandChecked(int id) const {
  const CommandEntry* c = FindCommand(id);
  return c != nullptr && c->checked != nullptr && c->checked(CommandState{*this, *window_});
}

QString CKelvoraView::CommandText(int id) const {
  const CommandEntry* c = FindCommand(id);
  if (c == nullptr || c->liveText == nullptr) return {};
  return c->liveText(CommandState{*this, *window_});
}

QString CKelvoraView::CommandToolTip(int id) const {
  const CommandEntry* c = FindCommand(id);
  if (c == nullptr || c->liveTip == nullptr) return {};
  return c->liveTip(CommandState{*this, *window_});
}

void CKelvoraView::OnCommand(int id) {
  if (!IsCommandEnabled(id)) return;
  CommandContext context{*this, *window_};
  FindCommand(id)->run(context);
  emit stateChanged();
}

void CKelvoraView::OnPrintSetup() {
  PrintSetupMembers m = BeginPrintSetup(doc_.Settings(), doc_.Pages().SelectedCount());
  CPrintSetupDlg dialog(m, this);
  if (run_(dialog) != QDialog::Accepted) return;
  m = dialog.Members();
  profile_.WriteInt(PROFILE_PRINTER, KEY_CLEAR_PRINTER, m.clearPrinter);
  EndPrintSetup(doc_, m);
  ShowPageInPreview(0, 0);
  emit stateChanged();
}

void CKelvoraView::OnPrint() {
  CloseEditor(true);
  OnPrintSetup();
  // Codes in text mode: graphic mode for this job, or nothing.
  PrintSettings settings = doc_.Settings();
  if (!AskBeforeTextJob(doc_.Pages(), settings, doc_.GetPrompt())) return;
  CPrintProgressDlg dialog(doc_.Pages(), settings, profile_, doc_.GetPrompt(),
                           ScreenDpi{dpiX_, dpiY_}, run_, this, linkAdjust_, linkClock_);
  run_(dialog);
}

void CKelvoraView::OnFormatCode() {
  if (doc_.Pages().SelectedCount() == 0) return;
  // The dialog opens on the first selected page's content, so an open edit is committed first.
  doc_.CloseEditor();
  const int mode = doc_.Settings().m_nPrintMode;
  CCodeDlg dialog(doc_.Pages().GetText(doc_.Pages().FirstSelected(), PAGECOL_CONTENT), mode, this);
  if (run_(dialog) != QDialog::Accepted) return;
  SetSelectedCode(doc_, metrics_, dialog.Choice());
  emit stateChanged();
}

void CKelvoraView::OnFileImportTable() {
  // The preview takes the selected page's format, so an open edit is committed first.
  doc_.CloseEditor();
  CTableImportDlg dialog(doc_, metrics_, doc_.GetPrompt(), this);
  if (run_(dialog) != QDialog::Accepted) return;
  ImportTablePages(doc_, dialog.SheetTable(), dialog.Options(), metrics_);
}

void CKelvoraView::OnStartPrintSetup() {
  m_bPrintReady = true;
  emit stateChanged();
  OnPrintSetup();
}

void CKelvoraView::OnToggleSound() {
  doc_.SetSoundOn(!doc_.SoundOn());
  profile_.WriteInt(PROFILE_PREVIEW, KEY_SOUND, doc_.SoundOn() ? 1 : 0);
}

void CKelvoraView::OnHelpManual() {
  if (!ShowUserManual(this)) {
    doc_.GetPrompt().Warn(tr("找不到系统帮助文件%1!").arg(UserManualName()).toStdString());
  }
}

void CKelvoraView::OnCellEdited(bool changed, bool beep, const QString& message) {
  if (beep) Beep(300, 200);
  if (!message.isEmpty()) doc_.GetPrompt().Warn(message.toStdString());
  if (changed) ShowPageInPreview(0, 0);
  emit stateChanged();
}

}  // namespace kelvora

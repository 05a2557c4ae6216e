#include "ui/kelvora_view.h"

#include <QApplication>
#include <QClipboard>
#include <QResizeEvent>
#include <QThread>

#include "document/text_export.h"
#include "document/text_import.h"
#include "layout/font_descriptor.h"
#include "layout/page_layout.h"
#include "platform/profile_keys.h"
#include "print/job/print_setup.h"
#include "qtplatform/qt_gbk.h"
#include "ui/bk_picture_dlg.h"
#include "ui/command_ids.h"
#include "ui/help_viewer.h"
#include "ui/page_edit.h"
#include "ui/print_progress_dlg.h"
#include "ui/print_setup_dlg.h"

namespace kelvora {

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
  connect(&list_.Model(), &PageListModel::charactersReplaced, this, [this] {
    emit statusMessage(QString::fromUtf8("输入的部分字符无法用GBK编码保存，已替换为“?”。"));
  });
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
    QMetaObject::invokeMethod(this, [this] { if (preview_ == nullptr) OnViewPreview(); },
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

bool CKelvoraView::IsCommandEnabled(int id) const {
  const PageStore& pages = doc_.Pages();
  const bool selection = pages.SelectedCount() > 0;
  switch (id) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_DELETE_ALL:
      return !pages.Empty();
    case ID_EXPORT:
      return OnUpdateFileExport(doc_);
    case ID_FILE_MRU_FILE1:
    case ID_FILE_MRU_FILE2:
    case ID_FILE_MRU_FILE3:
      return doc_.OnUpdateRecentFile(id - ID_FILE_MRU_FILE1 + 1);
    case ID_DELETE_SELECTED:
    case ID_SPACING_NARROW:
    case ID_SPACING_MEDIUM:
    case ID_SPACING_WIDE:
    case ID_FORMAT_LENGTH:
    case ID_DIR_HORIZONTAL:
    case ID_DIR_VERTICAL:
    case ID_DIR_VERT_HORZ:
    case ID_ROWS_ONE:
    case ID_ROWS_TWO:
    case ID_FRAME_NONE:
    case ID_FRAME_SQUARE:
    case ID_FRAME_ROUND:
    case ID_FRAME_POINTED:
    case ID_FRAME_LEFT_POINTED:
    case ID_FRAME_RIGHT_POINTED:
    case ID_FORMAT_REPEAT:
      return selection;
    case ID_FORMAT_FONT:
      return format_.OnUpdateFormatFont();
    case ID_FIXED_2MM_HALF:
    case ID_FIXED_2MM_FULL:
    case ID_FIXED_3MM_HALF:
    case ID_FIXED_3MM_FULL:
    case ID_FIXED_6MM_HALF:
    case ID_FIXED_6MM_FULL:
      return format_.OnUpdateFixedFont();
    case ID_MOVE_UP:
      return doc_.OnUpdateMovePageUp();
    case ID_MOVE_DOWN:
      return doc_.OnUpdateMovePageDown();
    case ID_EDIT_CUT:
      return clipboardCommands_.OnUpdateEditCut();
    case ID_EDIT_COPY:
      return clipboardCommands_.OnUpdateEditCopy();
    case ID_EDIT_PASTE:
      return clipboardCommands_.OnUpdateEditPaste();
    case ID_PRINT:
      return m_bPrintReady && !pages.Empty();
    case ID_REFRESH_PREVIEW:
      return preview_ != nullptr && preview_->isVisible();
    default:
      return true;
  }
}

bool CKelvoraView::IsCommandChecked(int id) const {
  return id == ID_VIEW_PREVIEW && preview_ != nullptr && preview_->isVisible();
}

QString CKelvoraView::CommandText(int id) const {
  if (id == ID_SOUND) {
    return QString::fromUtf8(doc_.SoundOn() ? "关闭声音提示" : "打开声音提示");
  }
  return {};
}

void CKelvoraView::OnCommand(int id) {
  if (!IsCommandEnabled(id)) return;
  switch (id) {
    case ID_FILE_NEW: doc_.OnFileNew(); break;
    case ID_FILE_OPEN: doc_.OnFileOpen(); break;
    case ID_FILE_SAVE: doc_.OnFileSave(); break;
    case ID_FILE_SAVE_AS: doc_.OnFileSaveAs(); break;
    case ID_FILE_MRU_FILE1:
    case ID_FILE_MRU_FILE2:
    case ID_FILE_MRU_FILE3:
      doc_.OnOpenRecentFile(id - ID_FILE_MRU_FILE1 + 1);
      break;
    case ID_PRINT_SETUP: OnPrintSetup(); break;
    case ID_PRINT: OnPrint(); break;
    case ID_EXPORT: OnFileExport(doc_); break;
    case ID_IMPORT: OnFileImport(doc_); break;
    case ID_EDIT_CUT: clipboardCommands_.OnEditCut(); break;
    case ID_EDIT_COPY: clipboardCommands_.OnEditCopy(); break;
    case ID_EDIT_PASTE: clipboardCommands_.OnEditPaste(); break;
    case ID_INSERT_PAGE: doc_.OnInsertPage(); break;
    case ID_DELETE_SELECTED: doc_.OnDeleteSelectedPages(); break;
    case ID_DELETE_ALL: doc_.OnDeleteAllPages(); break;
    case ID_MOVE_UP: doc_.OnMovePageUp(); break;
    case ID_MOVE_DOWN: doc_.OnMovePageDown(); break;
    case ID_FORMAT_FONT: format_.OnFormatFont(*dialogs_); break;
    case ID_FIXED_2MM_HALF:
    case ID_FIXED_2MM_FULL:
    case ID_FIXED_3MM_HALF:
    case ID_FIXED_3MM_FULL:
    case ID_FIXED_6MM_HALF:
    case ID_FIXED_6MM_FULL:
      format_.OnFixedFont(id - ID_FIXED_2MM_HALF + 1);
      break;
    case ID_SPACING_NARROW:
    case ID_SPACING_MEDIUM:
    case ID_SPACING_WIDE:
      format_.SetSelectedAttribute(id - ID_SPACING_NARROW, PAGECOL_SPACING);
      break;
    case ID_DIR_HORIZONTAL:
    case ID_DIR_VERTICAL:
    case ID_DIR_VERT_HORZ:
      format_.SetSelectedAttribute(id - ID_DIR_HORIZONTAL, PAGECOL_DIRECTION);
      break;
    case ID_ROWS_ONE:
    case ID_ROWS_TWO:
      format_.SetSelectedAttribute(id - ID_ROWS_ONE + 1, PAGECOL_ROWS);
      break;
    case ID_FRAME_NONE:
    case ID_FRAME_SQUARE:
    case ID_FRAME_ROUND:
    case ID_FRAME_POINTED:
      format_.SetSelectedAttribute(id - ID_FRAME_NONE, PAGECOL_FRAME);
      break;
    case ID_FRAME_LEFT_POINTED:
    case ID_FRAME_RIGHT_POINTED:
      format_.SetSelectedAttribute(id - ID_FRAME_LEFT_POINTED + FRAME_LEFT_POINTED, PAGECOL_FRAME);
      break;
    case ID_FORMAT_LENGTH: format_.OnFormatLength(*dialogs_); break;
    case ID_FORMAT_REPEAT: format_.OnFormatRepeat(*dialogs_); break;
    case ID_SOUND: OnToggleSound(); break;
    case ID_HELP_MANUAL: OnHelpManual(); break;
    case ID_VIEW_PREVIEW: OnViewPreview(); break;
    case ID_REFRESH_PREVIEW: OnRefreshPreview(); break;
    case ID_BK_PICTURE: OnBkPicture(); break;
    default: break;
  }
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
  CPrintProgressDlg dialog(doc_.Pages(), doc_.Settings(), profile_, doc_.GetPrompt(),
                           ScreenDpi{dpiX_, dpiY_}, run_, this, linkAdjust_, linkClock_);
  run_(dialog);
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
  if (!ShowUserManual(this)) doc_.GetPrompt().Warn("找不到系统帮助文件Kelvora.chm!");
}

void CKelvoraView::OnCellEdited(bool changed, bool beep, const QString& message) {
  if (beep) Beep(300, 200);
  if (!message.isEmpty()) doc_.GetPrompt().Warn(message.toStdString());
  if (changed) ShowPageInPreview(0, 0);
  emit stateChanged();
}

}  // namespace kelvora

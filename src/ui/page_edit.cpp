#include "ui/page_edit.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include "ui/page_list_ctrl.h"

namespace kelvora {
namespace {

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Claims the keys an editor keeps from the menus' shortcuts: Enter and Escape always, and for the
// text box also Delete and every Ctrl key (so Delete edits text instead of deleting pages).
bool ClaimEditorKeys(QEvent* e, bool textBox) {
  if (e->type() != QEvent::ShortcutOverride) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  const bool claimed = IsEnterKey(k->key()) || k->key() == Qt::Key_Escape ||
                       (textBox && (k->key() == Qt::Key_Delete ||
                                    (k->modifiers() & Qt::ControlModifier)));
  if (claimed) e->accept();
  return claimed;
}

// Escape cancels and Enter ends an edit: both give the focus back to the list.
bool EndKey(QKeyEvent* e, bool& cancelled, QWidget& list) {
  if (e->key() != Qt::Key_Escape && !IsEnterKey(e->key())) return false;
  if (e->key() == Qt::Key_Escape) cancelled = true;
  list.setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace

CPageEdit::CPageEdit(PageListCtrl& list, int row, int column, const QString& text)
    : QLineEdit(list.viewport()), list_(list), m_nRow(row), m_nCol(column), m_strInitText(text) {
  setObjectName("IDC_CELL_EDIT");
  setFont(list.font());
  setText(text);
  connect(this, &QLineEdit::textEdited, this, &CPageEdit::Grow);
}

bool CPageEdit::event(QEvent* e) { return ClaimEditorKeys(e, true) || QLineEdit::event(e); }

void CPageEdit::keyPressEvent(QKeyEvent* e) {
  if (!EndKey(e, m_bCancelled, list_)) QLineEdit::keyPressEvent(e);
}

void CPageEdit::Grow() {
  const int w = QFontMetrics(font()).horizontalAdvance(text()) + 5;
  if (w <= width()) return;
  const int right = std::min(x() + w, list_.viewport()->width());
  resize(right - x(), height());
}

void CPageEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  CommitEdit(true);
}

void CPageEdit::CommitEdit(bool keepText) {
  if (committed_) return;
  committed_ = true;
  std::optional<QString> result;
  if (keepText && !m_bCancelled) result = text();
  list_.OnCellEditEnd(m_nRow, m_nCol, result);
  hide();
  deleteLater();
}

CPageCombo::CPageCombo(PageListCtrl& list, int row, int column, const QStringList& items,
                       const QString& text)
    : QComboBox(list.viewport()),
      list_(list),
      m_nRow(row),
      m_nCol(column),
      m_strInitText(text),
      m_lstItems(items) {
  setObjectName("IDC_CELL_LIST");
  setEditable(false);
  setFont(list.font());
  setMaxVisibleItems(5);
  addItems(m_lstItems);
  int found = -1;
  for (int i = 0; i < m_lstItems.size(); ++i) {
    if (m_lstItems[i].compare(text, Qt::CaseInsensitive) == 0) {
      found = i;
      break;
    }
  }
  setCurrentIndex(found);
}

bool CPageCombo::event(QEvent* e) { return ClaimEditorKeys(e, false) || QComboBox::event(e); }

void CPageCombo::keyPressEvent(QKeyEvent* e) {
  if (!EndKey(e, m_bCancelled, list_)) QComboBox::keyPressEvent(e);
}

void CPageCombo::hidePopup() {
  QComboBox::hidePopup();
  // Picking an entry, or dismissing the list, ends the edit.
  if (!committed_) list_.setFocus(Qt::OtherFocusReason);
}

void CPageCombo::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  if (e->reason() == Qt::PopupFocusReason) return;  // its own list opened
  CommitEdit(true);
}

void CPageCombo::CommitEdit(bool keepText) {
  if (committed_) return;
  committed_ = true;
  std::optional<QString> result;
  if (keepText && !m_bCancelled) result = currentIndex() >= 0 ? itemText(currentIndex()) : currentText();
  list_.OnCellEditEnd(m_nRow, m_nCol, result);
  hide();
  deleteLater();
}

}  // namespace kelvora

#include "ui/page_edit.h"

#include <QFontMetrics>
#include <QKeyEvent>

namespace kelvora {
namespace {

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Claims the keys an editor keeps from the menus' shortcuts: Enter and Escape always, and for the
// text box also Delete and every Ctrl key (so Delete edits text instead of deleting pages).
bool ClaimEditorKeys(QEvent* e, bool textBox) {
  if (e->type() != QEvent::ShortcutOverride) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  const bool claimed =
      IsEnterKey(k->key()) || k->key() == Qt::Key_Escape ||
      (textBox && (k->key() == Qt::Key_Delete || (k->modifiers() & Qt::ControlModifier)));
  if (claimed) e->accept();
  return claimed;
}

}  // namespace

CPageEdit::CPageEdit(QWidget* parent) : QLineEdit(parent) {
  setObjectName("cellEditor");
  setFrame(true);
  connect(this, &QLineEdit::textEdited, this, &CPageEdit::Grow);
}

bool CPageEdit::event(QEvent* e) { return ClaimEditorKeys(e, true) || QLineEdit::event(e); }

void CPageEdit::Grow() {
  const int w = QFontMetrics(font()).horizontalAdvance(text()) + 5;
  if (w <= width()) return;
  const int limit = parentWidget() != nullptr ? parentWidget()->width() : x() + w;
  resize(std::max(width(), std::min(x() + w, limit) - x()), height());
}

CPageCombo::CPageCombo(QWidget* parent) : QComboBox(parent) {
  setObjectName("cellList");
  setEditable(false);
  setMaxVisibleItems(5);
}

void CPageCombo::SelectText(const QString& text) {
  int found = -1;
  for (int i = 0; i < count(); ++i) {
    if (StoredText(i).compare(text, Qt::CaseInsensitive) == 0) {
      found = i;
      break;
    }
  }
  setCurrentIndex(found);
}

std::optional<QString> CPageCombo::Picked() const {
  if (currentIndex() < 0) return std::nullopt;
  return StoredText(currentIndex());
}

QString CPageCombo::StoredText(int i) const {
  const QVariant stored = itemData(i);
  return stored.isValid() ? stored.toString() : itemText(i);
}

bool CPageCombo::event(QEvent* e) { return ClaimEditorKeys(e, false) || QComboBox::event(e); }

void CPageCombo::showPopup() {
  open_ = true;
  QComboBox::showPopup();
}

void CPageCombo::hidePopup() {
  QComboBox::hidePopup();
  if (!open_) return;  // Qt hides a list that never opened too (when the box goes)
  open_ = false;
  // After the list has handed over its pick (that comes after this call).
  QMetaObject::invokeMethod(this, &CPageCombo::listClosed, Qt::QueuedConnection);
}

}  // namespace kelvora

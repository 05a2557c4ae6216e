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

PageEdit::PageEdit(QWidget* parent) : QLineEdit(parent) {
  setObjectName("cellEditor");
  setFrame(true);
  connect(this, &QLineEdit::textEdited, this, &PageEdit::Grow);
}

bool PageEdit::event(QEvent* e) { return ClaimEditorKeys(e, true) || QLineEdit::event(e); }

void PageEdit::Grow() {
  const int w = QFontMetrics(font()).horizontalAdvance(text()) + 5;
  if (w <= width()) return;
  const int limit = parentWidget() != nullptr ? parentWidget()->width() : x() + w;
  resize(std::max(width(), std::min(x() + w, limit) - x()), height());
}

PageCombo::PageCombo(QWidget* parent) : QComboBox(parent) {
  setObjectName("cellList");
  setEditable(false);
  setMaxVisibleItems(5);
}

void PageCombo::SelectText(const QString& text) {
  int found = -1;
  for (int i = 0; i < count(); ++i) {
    if (StoredText(i).compare(text, Qt::CaseInsensitive) == 0) {
      found = i;
      break;
    }
  }
  setCurrentIndex(found);
}

std::optional<QString> PageCombo::Picked() const {
  if (currentIndex() < 0) return std::nullopt;
  return StoredText(currentIndex());
}

QString PageCombo::StoredText(int i) const {
  const QVariant stored = itemData(i);
  return stored.isValid() ? stored.toString() : itemText(i);
}

bool PageCombo::event(QEvent* e) { return ClaimEditorKeys(e, false) || QComboBox::event(e); }

void PageCombo::showPopup() {
  open_ = true;
  QComboBox::showPopup();
}

void PageCombo::hidePopup() {
  QComboBox::hidePopup();
  if (!open_) return;  // Qt hides a list that never opened too (when the box goes)
  open_ = false;
  // After the list has handed over its pick (that comes after this call).
  QMetaObject::invokeMethod(this, &PageCombo::listClosed, Qt::QueuedConnection);
}

}  // namespace kelvora

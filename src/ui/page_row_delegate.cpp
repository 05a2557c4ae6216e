#include "ui/page_row_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

#include "document/label_page.h"
#include "document/print_settings.h"
#include "layout/label_code.h"
#include "ui/page_edit.h"
#include "ui/page_list_model.h"
#include "ui/row_icons.h"

namespace kelvora {

void PageRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  p->save();
  const bool highlighted = option.state & QStyle::State_Selected;
  const QPalette& pal = option.palette;
  const QColor text = highlighted ? pal.color(QPalette::Active, QPalette::HighlightedText)
                                  : pal.color(QPalette::Text);
  p->fillRect(option.rect, highlighted ? pal.color(QPalette::Active, QPalette::Highlight)
                                       : pal.color(QPalette::Base));
  const QFontMetrics fm(option.font);
  const int offset = 2 * fm.horizontalAdvance(' ');
  QRect r = option.rect;

  if (index.column() == PageColumn::Number) {
    // The icon is worked out from the page's rows, direction and frame each time the row is drawn.
    const PageStore& store = static_cast<const PageListModel*>(index.model())->Store();
    const int icon = RowIconIndex(store.View(index.row()).Format());
    const QPixmap& pm = RowIcons()[static_cast<size_t>(icon)];
    const QPoint at(r.left(), r.top() + 2);
    p->drawPixmap(at, pm);
    if (highlighted) {
      p->setOpacity(0.5);
      p->fillRect(QRect(at, pm.size()), pal.color(QPalette::Active, QPalette::Highlight));
      p->setOpacity(1.0);
    }
    r.setLeft(r.left() + pm.width() + offset / 2);
    r.setRight(r.right() - offset);
  } else {
    r.adjust(offset, 0, -offset, 0);
    // A page that carries a code is marked before its content.
    if (index.column() == PageColumn::Content) {
      const PageStore& store = static_cast<const PageListModel*>(index.model())->Store();
      if (HasPageCode(store.GetText(index.row(), PageColumn::Content), PrintMode::Graphic)) {
        const QPixmap& mark = CodeMarkIcon();
        p->drawPixmap(QPoint(r.left(), r.top() + (r.height() - mark.height()) / 2), mark);
        r.setLeft(r.left() + mark.width() + offset / 2);
      }
    }
  }
  const QString s = index.data(Qt::DisplayRole).toString();
  if (!s.isEmpty()) {
    p->setPen(text);
    p->setFont(option.font);
    p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                fm.elidedText(s, Qt::ElideRight, r.width()));
  }
  p->restore();
}

QWidget* PageRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  // A column too narrow to hold the editor gets none.
  QWidget* editor = nullptr;
  switch (GetColumnEditorKind(index.column())) {
    case EditorKind::Text:
      if (option.rect.width() < 5) return nullptr;
      editor = new PageEdit(parent);
      break;
    case EditorKind::List: {
      if (option.rect.width() < 10) return nullptr;
      auto* combo = new PageCombo(parent);
      // The entries show their words in the current language and carry the stored text.
      for (const QString& value : ColumnValues(index.column())) {
        combo->addItem(ShownColumnValue(index.column(), value), value);
      }
      // Picking an entry, or dismissing the open list, ends the edit.
      connect(combo, &PageCombo::listClosed, this, &PageRowDelegate::CommitAndClose);
      editor = combo;
      break;
    }
    default:
      return nullptr;
  }
  editor->setFont(option.font);
  open_ = editor;
  return editor;
}

void PageRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* edit = qobject_cast<PageEdit*>(editor)) {
    edit->setText(text);
    edit->Grow();
  } else if (auto* combo = qobject_cast<PageCombo*>(editor)) {
    combo->SelectText(text);
  }
}

void PageRowDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
  if (auto* edit = qobject_cast<PageEdit*>(editor)) {
    model->setData(index, edit->text());
  } else if (auto* combo = qobject_cast<PageCombo*>(editor)) {
    // A list left without a picked entry (the cell held a value it does not offer) keeps the cell.
    if (auto picked = combo->Picked()) model->setData(index, *picked);
  }
}

void PageRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const {
  // Over the cell, 4 pixels in from its left edge, one pixel short of its bottom, never past the
  // list's right edge.
  const QRect cell = option.rect;
  const int left = cell.left() + 4;
  int right = left + cell.width() - 3;
  if (editor->parentWidget() != nullptr) right = std::min(right, editor->parentWidget()->width());
  editor->setGeometry(QRect(QPoint(left, cell.top()), QPoint(right, cell.bottom() - 1)));
  if (auto* edit = qobject_cast<PageEdit*>(editor)) edit->Grow();
}

void PageRowDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  if (open_ == editor) open_ = nullptr;
  QStyledItemDelegate::destroyEditor(editor, index);
}

void PageRowDelegate::CommitAndClose() {
  auto* editor = qobject_cast<QWidget*>(sender());
  if (editor == nullptr || editor != open_) return;  // already ended by losing the focus
  emit commitData(editor);
  emit closeEditor(editor);
  // The closed list gives the focus back to the page list, whether or not it had it.
  if (auto* view = qobject_cast<QWidget*>(parent())) view->setFocus(Qt::OtherFocusReason);
}

}  // namespace kelvora

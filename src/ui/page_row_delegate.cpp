#include "ui/page_row_delegate.h"

#include <QPainter>

#include "document/label_page.h"
#include "qtplatform/qt_gbk.h"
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

  if (index.column() == PAGECOL_NUMBER) {
    // The icon is worked out from the rows, direction and frame cells each time the row is drawn.
    const auto* model = static_cast<const PageListModel*>(index.model());
    const PageStore& store = const_cast<PageListModel*>(model)->Store();
    const int icon = RowIconIndex(store.GetText(index.row(), PAGECOL_ROWS),
                                  store.GetText(index.row(), PAGECOL_DIRECTION),
                                  store.GetText(index.row(), PAGECOL_FRAME));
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

}  // namespace kelvora

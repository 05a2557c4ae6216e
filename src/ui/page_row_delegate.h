// Draws the page rows: full-row highlight, the row icon before the page number, texts cut with an
// ellipsis.
#pragma once

#include <QStyledItemDelegate>

namespace kelvora {

class PageRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace kelvora

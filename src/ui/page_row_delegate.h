// Draws the page rows (full-row highlight, the row icon before the page number, texts cut with an
// ellipsis) and runs the in-place editors: the text box for the page text and the pick-only list
// for the coded columns, filled from the cell, committed when they lose the focus or their list
// closes, their text handed to the model as one edit.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace kelvora {

class PageRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

  // The editor that is open, if any.
  QWidget* OpenEditor() const { return open_.data(); }

 private:
  void CommitAndClose();

  mutable QPointer<QWidget> open_;
};

}  // namespace kelvora

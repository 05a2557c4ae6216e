// The page list: one row per page over the page store, rows drawn with their icon, a blue grid,
// a hint when there is no page, the in-place editors opened by a second click on the focused page
// (or Enter, F2, and Alt+Down or F4 on a cell with a list of values), and Enter on the last page
// appending one. Each column is as wide as its header and its widest value in the language of
// the window; the page text takes the rest.
#pragma once

#include <QTableView>

#include "document/label_document.h"
#include "ui/page_list_model.h"

namespace kelvora {

class PageEdit;
class PageRowDelegate;
class PageSelectionModel;

class PageListCtrl : public QTableView {
  Q_OBJECT

 public:
  PageListCtrl(LabelDocument& doc, CharMetricsSource& metrics, int dpiY, QWidget* parent = nullptr);

  PageListModel& Model() { return model_; }

  // The cell under a point of the viewport: {row, column}, or {-1, -1}.
  std::pair<int, int> HitTestCell(const QPoint& p) const;

  // Opens the cell's editor (scrolling it into view); none for a column without one.
  QWidget* OpenCellEditor(int row, int column);
  // The open editor, if any.
  QWidget* ActiveEditor() const;
  PageEdit* TextEditor() const;
  bool TextEditorOpen() const { return TextEditor() != nullptr; }
  // Ends the open editor: with its text written as losing the focus does, or dropped.
  void CloseEditor(bool keepText);

  // The width column `column` needs for its header and its widest value (the page text: room for
  // a marking of 16 characters; it takes whatever more there is).
  int NeededColumnWidth(int column) const;
  // The width of the whole list with every column at its needed width.
  int NaturalWidth() const;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

 private:
  void SetUpColumns();
  int HeaderWidth(int column) const;
  // The page number column follows the number of digits of the last page.
  void SizeNumberColumn();
  // What the store holds, shown: the selected rows of first..last and the focused row.
  void ShowStoreRows(int first, int last);
  void ShowStoreFocus();
  void OnEnter();

  LabelDocument& doc_;
  PageListModel model_;
  PageSelectionModel* selection_;
  PageRowDelegate* delegate_;
  // The last press was a plain click on the row that already had the focus, in this row.
  bool secondClick_ = false;
  int pressedRow_ = -1;
  bool swallowRelease_ = false;
  int numberDigits_ = 0;
};

}  // namespace kelvora

// The page list: one row per page over the page store, rows drawn with their icon, a blue grid,
// a hint when there is no page, the first-click / second-click rule for the in-place editors and
// Enter appending a page on the last row.
#pragma once

#include <QPointer>
#include <QTableView>
#include <optional>

#include "document/label_document.h"
#include "ui/page_list_model.h"

namespace kelvora {

class CPageEdit;
class CPageCombo;

enum EditorKind : int { EDITOR_NONE = 0, EDITOR_TEXT = 1, EDITOR_LIST = 2 };

inline constexpr char EMPTY_LIST_HINT[] = "当前没有页面数据，您可以按F5来添加新页面。";

class PageListCtrl : public QTableView {
  Q_OBJECT

 public:
  PageListCtrl(LabelDocument& doc, int dpiY, QWidget* parent = nullptr);

  PageListModel& Model() { return model_; }
  LabelDocument& Document() { return doc_; }

  static EditorKind GetColumnEditorKind(int column);
  // The values a drop-down list offers for the column (empty for the others).
  static QStringList ColumnValues(int column);

  // The cell under a point of the viewport: {row, column}, or {-1, -1}.
  std::pair<int, int> HitTestCell(const QPoint& p) const;

  CPageEdit* OpenCellEditor(int row, int column);
  CPageCombo* OpenCellList(int row, int column);
  // The end of an in-place edit: writes a changed cell and reports it with cellChanged.
  void OnCellEditEnd(int row, int column, const std::optional<QString>& text);

  // The open editor, if any.
  QWidget* ActiveEditor() const;
  bool TextEditorOpen() const;
  CPageEdit* TextEditor() const;
  // Ends the open editor as losing the focus does.
  void CloseEditor(bool keepText);

 signals:
  // After an edit changed a cell; delivered queued, so the cell already holds `newText`.
  void cellChanged(int row, int column, QString oldText, QString newText);
  // A typed character could not be kept in GBK and became "?".
  void charactersReplaced();
  // A click on the list: the row under the pointer (-1 for none).
  void listClicked(int row);
  void arrowKey(bool up);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void SetUpColumns();
  void SyncSelectionFromStore(int first, int last);
  void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
  void OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
  void OnStoreStateChanged(int row);
  // Where an editor goes over the cell, or an empty rectangle when it cannot be placed.
  QRect EditorRect(int row, int column, int minWidth);
  void AppendPageAfterLast(int last);

  LabelDocument& doc_;
  PageListModel model_;
  QPointer<QWidget> editor_;
  bool syncing_ = false;
};

}  // namespace kelvora

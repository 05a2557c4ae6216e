// The page store seen as an editable Qt table model: no copy of the pages, every change of the
// store is passed on as the model signals a view needs. Texts are GBK in the store and Unicode
// here; an edit is one call into the core, which checks the page and keeps, cuts or refuses it.
#pragma once

#include <QAbstractTableModel>

#include "document/label_document.h"
#include "layout/char_metrics.h"

namespace kelvora {

enum class EditorKind { None, Text, List };

// Which in-place editor a column has, and the values a drop-down list offers (empty for none).
EditorKind GetColumnEditorKind(int column);
QStringList ColumnValues(int column);
// A stored value as the list and its editors show it (the words in the current language).
QString ShownColumnValue(int column, const QString& stored);

class PageListModel : public QAbstractTableModel, public PageStoreObserver {
  Q_OBJECT

 public:
  PageListModel(LabelDocument& doc, CharMetricsSource& metrics, QObject* parent = nullptr);
  ~PageListModel() override;

  PageStore& Store() { return doc_.Pages(); }
  const PageStore& Store() const { return doc_.Pages(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  // Nine columns once they are set up, none in a document that never had a page.
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The page text and the coded columns are edited in place; the others are not.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // An edit of the cell: true when the cell now holds another text. What the user must be told
  // comes with cellEdited.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // PageStoreObserver
  void PagesAboutToBeInserted(int first, int count) override;
  void PagesInserted(int first, int count) override;
  void PagesAboutToBeRemoved(int first, int count) override;
  void PagesRemoved(int first, int count) override;
  void PagesChanged(int first, int last) override;
  void PageStateChanged(int row) override;
  void PagesStateChanged(int first, int last) override;
  void PagesAboutToBeRearranged() override;
  void PagesRearranged() override;
  void StoreAboutToBeCleared() override;
  void StoreCleared() override;
  void ColumnsSetUp() override;
  void EnsureVisible(int row) override;
  void Repaint() override;

 signals:
  void rowStateChanged(int row);
  // The flags of many rows at once (an undo puts a selection back).
  void rowsStateChanged(int first, int last);
  void ensureVisibleRequested(int row);
  void repaintRequested();
  // After an edit: whether the cell changed, and the beep and the warning the user is owed.
  void cellEdited(int row, int column, bool changed, bool beep, const QString& message);
  // A typed character could not be kept in GBK and became "?".
  void charactersReplaced();

 private:
  LabelDocument& doc_;
  CharMetricsSource& metrics_;
  int columns_ = 0;
};

}  // namespace kelvora

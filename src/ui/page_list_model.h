// The page store seen as a Qt table model: no copy of the pages, every change of the store is
// passed on as the model signals a view needs. Texts are GBK in the store, Unicode here.
#pragma once

#include <QAbstractTableModel>

#include "document/page_store.h"

namespace kelvora {

class PageListModel : public QAbstractTableModel, public PageStoreObserver {
  Q_OBJECT

 public:
  explicit PageListModel(PageStore& store, QObject* parent = nullptr);
  ~PageListModel() override;

  PageStore& Store() { return store_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  // Nine columns once they are set up, none in a document that never had a page.
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // PageStoreObserver
  void PagesAboutToBeInserted(int first, int count) override;
  void PagesInserted(int first, int count) override;
  void PagesAboutToBeRemoved(int first, int count) override;
  void PagesRemoved(int first, int count) override;
  void PagesChanged(int first, int last) override;
  void PageStateChanged(int row) override;
  void StoreAboutToBeCleared() override;
  void StoreCleared() override;
  void ColumnsSetUp() override;
  void EnsureVisible(int row) override;
  void Repaint() override;

 signals:
  void rowStateChanged(int row);
  void ensureVisibleRequested(int row);
  void repaintRequested();

 private:
  PageStore& store_;
  int columns_ = 0;
};

}  // namespace kelvora

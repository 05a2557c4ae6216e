// The page list's selection is the store's selected and focused flags, the one selection the
// commands read. The view works out what a click or a key selects (Ctrl, Shift, arrows, Home,
// End...) as it always does; this model hands the outcome to the store. What the store changes by
// itself (commands, inserted and deleted pages) the list shows through ShowRows and ShowCurrent,
// which never write back.
#pragma once

#include <QItemSelectionModel>
#include <climits>
#include <utility>
#include <vector>

#include "document/page_store.h"

namespace kelvora {

class PageSelectionModel : public QItemSelectionModel {
  Q_OBJECT

 public:
  PageSelectionModel(QAbstractItemModel* model, PageStore& store, QObject* parent = nullptr);

  using QItemSelectionModel::select;
  void select(const QItemSelection& selection, SelectionFlags command) override;
  void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override;
  void clearCurrentIndex() override;

  // The store's flags of rows first..last as the view shows them. One pass over Qt's selection
  // and the rows; the differences go to Qt in one or two calls, however many runs they are.
  void ShowRows(int first, int last);

 private:
  // Rows first..last of Qt's selection as flags (index 0 is row `first`).
  std::vector<char> ShownFlags(int first, int last) const;

  // The rows the last gesture named (a gesture with Current replaces it).
  std::pair<int, int> lastGesture_{INT_MAX, -1};

  PageStore& store_;
};

}  // namespace kelvora

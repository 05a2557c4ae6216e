#include "ui/page_list_model.h"

#include "qtplatform/qt_gbk.h"

namespace kelvora {

PageListModel::PageListModel(PageStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {
  columns_ = store_.ColumnsAreSetUp() ? PAGECOL_COUNT : 0;
  store_.AddObserver(this);
}

PageListModel::~PageListModel() { store_.RemoveObserver(this); }

int PageListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : store_.Count();
}

int PageListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant PageListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
      return GbkToQString(store_.GetText(index.row(), index.column()));
    case Qt::TextAlignmentRole:
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant PageListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(PageColumnInfo(section).header);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

void PageListModel::PagesAboutToBeInserted(int first, int count) {
  beginInsertRows({}, first, first + count - 1);
}
void PageListModel::PagesInserted(int, int) { endInsertRows(); }
void PageListModel::PagesAboutToBeRemoved(int first, int count) {
  beginRemoveRows({}, first, first + count - 1);
}
void PageListModel::PagesRemoved(int, int) { endRemoveRows(); }

void PageListModel::PagesChanged(int first, int last) {
  if (columns_ == 0) return;
  emit dataChanged(index(first, 0), index(last, columns_ - 1));
}

void PageListModel::PageStateChanged(int row) { emit rowStateChanged(row); }

void PageListModel::StoreAboutToBeCleared() { beginResetModel(); }

void PageListModel::StoreCleared() {
  columns_ = 0;
  endResetModel();
}

void PageListModel::ColumnsSetUp() {
  if (columns_ == PAGECOL_COUNT) return;
  beginInsertColumns({}, 0, PAGECOL_COUNT - 1);
  columns_ = PAGECOL_COUNT;
  endInsertColumns();
}

void PageListModel::EnsureVisible(int row) { emit ensureVisibleRequested(row); }
void PageListModel::Repaint() { emit repaintRequested(); }

}  // namespace kelvora

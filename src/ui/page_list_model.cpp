/*
 * Presents the page store as an editable Qt table model without copying any pages: counts and
 * texts are read from the store on each call and converted between GBK and Unicode. The model
 * registers as the store's observer in its constructor and unregisters in its destructor. Each
 * store notification becomes the matching row, reset or column signal, so every "about to" call
 * must come before its partner. The column count stays zero until the store's columns are set up
 * and drops back to zero on a clear.
 */
#include "ui/page_list_model.h"

#include "document/shown_text.h"
#include "layout/cell_change.h"
#include "qtplatform/qt_gbk.h"

namespace kelvora {

// Only the page text gets a text box and the coded columns get a list; every other column gets no
// editor.
EditorKind GetColumnEditorKind(int column) {
  switch (column) {
    case PageColumn::Content:
      return EditorKind::Text;
    case PageColumn::Rows:
    case PageColumn::Direction:
    case PageColumn::Frame:
    case PageColumn::Spacing:
    case PageColumn::Repeat:
      return EditorKind::List;
    default:
      return EditorKind::None;
  }
}

// Entries are stored texts. Rows offers "1" and "2", and Repeat offers "1" through "100", which is
// 100 entries. Each coded column offers one entry per code, from 0 up to its count. Any other
// column gets an empty list.
QStringList ColumnValues(int column) {
  QStringList v;
  switch (column) {
    case PageColumn::Rows:
      v << "1"
        << "2";
      break;
    case PageColumn::Direction:
      for (int i = 0; i < DIRECTION_COUNT; ++i)
        v << GbkToQString(DirectionText(DirectionOfCode(i)));
      break;
    case PageColumn::Frame:
      for (int i = 0; i < FRAME_COUNT; ++i) v << GbkToQString(FrameText(FrameOfCode(i)));
      break;
    case PageColumn::Spacing:
      for (int i = 0; i < SPACING_COUNT; ++i) v << GbkToQString(SpacingText(SpacingOfCode(i)));
      break;
    case PageColumn::Repeat:
      for (int i = 1; i <= 100; ++i) v << QString::number(i);
      break;
    default:
      break;
  }
  return v;
}

QString ShownColumnValue(int column, const QString& stored) {
  return GbkToQString(ShownCellText(column, QStringToGbk(stored)));
}

PageListModel::PageListModel(LabelDocument& doc, CharMetricsSource& metrics, QObject* parent)
    : QAbstractTableModel(parent), doc_(doc), metrics_(metrics) {
  // A store whose columns are already set up shows them at once; otherwise ColumnsSetUp inserts
  // them later.
  columns_ = Store().ColumnsAreSetUp() ? PAGE_COLUMN_COUNT : 0;
  Store().AddObserver(this);
}

PageListModel::~PageListModel() { Store().RemoveObserver(this); }

int PageListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Store().Count();
}

int PageListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant PageListModel::data(const QModelIndex& index, int role) const {
  // checkIndex rejects any index outside rowCount and columnCount, so nothing is read while there
  // are zero columns.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      // Display and tooltip show the shown words, while EditRole returns the raw stored text that
      // the editors start from.
      return GbkToQString(
          ShownCellText(index.column(), Store().GetText(index.row(), index.column())));
    case Qt::EditRole:
      return GbkToQString(Store().GetText(index.row(), index.column()));
    case Qt::TextAlignmentRole:
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant PageListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Before set-up, columns_ is 0, so every section is refused and the header stays empty.
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(Text(PageColumnInfo(section).header));
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags PageListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && GetColumnEditorKind(index.column()) != EditorKind::None) {
    f |= Qt::ItemIsEditable;
  }
  return f;
}

bool PageListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Checking the flags keeps columns without an editor unwritable, even when setData is called
  // directly.
  if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
      !(flags(index) & Qt::ItemIsEditable)) {
    return false;
  }
  bool lost = false;
  // A character that GBK cannot hold only raises the signal; the edit goes on with the replaced
  // text.
  std::string text = QStringToGbk(value.toString(), &lost);
  if (lost) emit charactersReplaced();
  // The store tells the views of a written cell (dataChanged); this tells the user.
  const CellEditResult r =
      EditPageCell(doc_, metrics_, index.row(), index.column(), std::move(text));
  emit cellEdited(index.row(), index.column(), r.changed, r.beep, QString::fromUtf8(r.message));
  // The result is false both when the core refuses the edit and when it leaves the text as it was;
  // cellEdited is emitted in every case.
  return r.changed;
}

void PageListModel::PagesAboutToBeInserted(int first, int count) {
  // Qt takes an inclusive last row, so first 5 with count 3 becomes rows 5..7.
  beginInsertRows({}, first, first + count - 1);
}
void PageListModel::PagesInserted(int, int) { endInsertRows(); }
void PageListModel::PagesAboutToBeRemoved(int first, int count) {
  beginRemoveRows({}, first, first + count - 1);
}
void PageListModel::PagesRemoved(int, int) { endRemoveRows(); }

void PageListModel::PagesChanged(int first, int last) {
  // With no columns there is no valid last index to span.
  if (columns_ == 0) return;
  emit dataChanged(index(first, 0), index(last, columns_ - 1));
}

void PageListModel::PageStateChanged(int row) { emit rowStateChanged(row); }
void PageListModel::PagesStateChanged(int first, int last) { emit rowsStateChanged(first, last); }

// Rows gone or back at many places: a reset, which a view (and anyone following the model)
// takes in one go, where a removal per run would cost each of them a pass per run.
void PageListModel::PagesAboutToBeRearranged() { beginResetModel(); }
void PageListModel::PagesRearranged() { endResetModel(); }

void PageListModel::StoreAboutToBeCleared() { beginResetModel(); }

void PageListModel::StoreCleared() {
  // Setting columns_ inside the reset means the view sees zero columns when endResetModel runs.
  columns_ = 0;
  endResetModel();
}

void PageListModel::ColumnsSetUp() {
  // A repeated set-up is ignored so the columns are not inserted twice.
  if (columns_ == PAGE_COLUMN_COUNT) return;
  beginInsertColumns({}, 0, PAGE_COLUMN_COUNT - 1);
  columns_ = PAGE_COLUMN_COUNT;
  endInsertColumns();
}

void PageListModel::EnsureVisible(int row) { emit ensureVisibleRequested(row); }
void PageListModel::Repaint() { emit repaintRequested(); }

}  // namespace kelvora

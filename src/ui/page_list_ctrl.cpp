#include "ui/page_list_ctrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QStyleOptionFocusRect>

#include "layout/attribute_number.h"
#include "qtplatform/qt_gbk.h"
#include "ui/page_edit.h"
#include "ui/page_row_delegate.h"

namespace kelvora {
namespace {

// Bold 宋体 (or the CJK face that stands in for it) with a cell of 18 pixels for the rows and 16
// for the header: small enough that every vocabulary word fits its column.
QFont ListFont(int cellPixels, int dpiY) {
  QFont f(QString::fromUtf8("宋体"));
  f.setStyleHint(QFont::SansSerif);
  f.setBold(true);
  f.setPixelSize(MulDiv(cellPixels, dpiY, 96) - 3);
  return f;
}

}  // namespace

PageListCtrl::PageListCtrl(LabelDocument& doc, int dpiY, QWidget* parent)
    : QTableView(parent), doc_(doc), model_(doc.Pages()) {
  setObjectName("pageList");
  setModel(&model_);
  setItemDelegate(new PageRowDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setFont(ListFont(18, dpiY));
  horizontalHeader()->setFont(ListFont(16, dpiY));
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
  // The selection stays visible when the list has no focus.
  QPalette pal = palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
               pal.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(pal);

  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &PageListCtrl::OnSelectionChanged);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          &PageListCtrl::OnCurrentChanged);
  connect(&model_, &PageListModel::rowStateChanged, this, &PageListCtrl::OnStoreStateChanged);
  connect(&model_, &PageListModel::ensureVisibleRequested, this,
          [this](int row) { scrollTo(model_.index(row, 0)); });
  connect(&model_, &PageListModel::repaintRequested, this, [this] { viewport()->update(); });
  connect(&model_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { SyncSelectionFromStore(first, last); });
  connect(&model_, &QAbstractItemModel::columnsInserted, this, [this] { SetUpColumns(); });
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
    if (model_.columnCount() > 0) SetUpColumns();
    SyncSelectionFromStore(0, model_.rowCount() - 1);
  });
  // Using a scroll bar first takes the focus back to the list, so an open editor commits.
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
    connect(bar, &QScrollBar::sliderPressed, this, [this] { setFocus(Qt::OtherFocusReason); });
    connect(bar, &QScrollBar::actionTriggered, this, [this] {
      if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    });
  }
  if (model_.columnCount() > 0) SetUpColumns();
}

void PageListCtrl::SetUpColumns() {
  for (int c = 0; c < model_.columnCount(); ++c) setColumnWidth(c, PageColumnInfo(c).width);
}

EditorKind PageListCtrl::GetColumnEditorKind(int column) {
  switch (column) {
    case PAGECOL_CONTENT:
      return EDITOR_TEXT;
    case PAGECOL_ROWS:
    case PAGECOL_DIRECTION:
    case PAGECOL_FRAME:
    case PAGECOL_SPACING:
    case PAGECOL_REPEAT:
      return EDITOR_LIST;
    default:
      return EDITOR_NONE;
  }
}

QStringList PageListCtrl::ColumnValues(int column) {
  QStringList v;
  switch (column) {
    case PAGECOL_ROWS:
      v << "1" << "2";
      break;
    case PAGECOL_DIRECTION:
      for (int i = 0; i < DIRECTION_COUNT; ++i) v << GbkToQString(DirectionText(i));
      break;
    case PAGECOL_FRAME:
      for (int i = 0; i < FRAME_COUNT; ++i) v << GbkToQString(FrameText(i));
      break;
    case PAGECOL_SPACING:
      for (int i = 0; i < SPACING_COUNT; ++i) v << GbkToQString(SpacingText(i));
      break;
    case PAGECOL_REPEAT:
      for (int i = 1; i <= 100; ++i) v << QString::number(i);
      break;
    default:
      break;
  }
  return v;
}

std::pair<int, int> PageListCtrl::HitTestCell(const QPoint& p) const {
  const int row = rowAt(p.y());
  if (row < 0) return {-1, -1};
  int left = -horizontalOffset();
  for (int c = 0; c < model_.columnCount(); ++c) {
    const int w = columnWidth(c);
    if (p.x() >= left && p.x() <= left + w) return {row, c};
    left += w;
  }
  return {-1, -1};
}

// --- selection kept in the store -------------------------------------------------------------

void PageListCtrl::OnSelectionChanged(const QItemSelection& selected,
                                      const QItemSelection& deselected) {
  if (syncing_) return;
  QScopedValueRollback guard(syncing_, true);
  PageStore& s = doc_.Pages();
  for (const QModelIndex& i : deselected.indexes()) {
    if (i.column() == 0) s.SetState(i.row(), false, s.IsFocused(i.row()));
  }
  for (const QModelIndex& i : selected.indexes()) {
    if (i.column() == 0) s.SetState(i.row(), true, s.IsFocused(i.row()));
  }
}

void PageListCtrl::OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (syncing_) return;
  QScopedValueRollback guard(syncing_, true);
  PageStore& s = doc_.Pages();
  if (current.isValid()) {
    s.SetState(current.row(), s.IsSelected(current.row()), true);
  } else if (previous.isValid()) {
    s.SetState(previous.row(), s.IsSelected(previous.row()), false);
  }
}

void PageListCtrl::OnStoreStateChanged(int row) {
  if (syncing_) return;
  SyncSelectionFromStore(row, row);
}

void PageListCtrl::SyncSelectionFromStore(int first, int last) {
  if (model_.columnCount() == 0 || first > last) return;
  QScopedValueRollback guard(syncing_, true);
  const PageStore& s = doc_.Pages();
  QItemSelectionModel* sm = selectionModel();
  for (int r = first; r <= last && r < s.Count(); ++r) {
    const QModelIndex idx = model_.index(r, 0);
    const bool want = s.IsSelected(r);
    if (sm->isRowSelected(r, {}) != want) {
      sm->select(idx, (want ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                          QItemSelectionModel::Rows);
    }
    if (s.IsFocused(r) && sm->currentIndex().row() != r) {
      sm->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    } else if (!s.IsFocused(r) && sm->currentIndex().row() == r && s.FocusedRow() < 0) {
      sm->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
  }
  viewport()->update();
}

// --- mouse and keys --------------------------------------------------------------------------

void PageListCtrl::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QTableView::mousePressEvent(e);
    return;
  }
  const QPoint p = e->position().toPoint();
  // Below the last row nothing happens at all: no selecting, no deselecting.
  if (rowAt(p.y()) < 0) return;
  const auto [row, column] = HitTestCell(p);
  if (row < 0) return;
  PageStore& s = doc_.Pages();
  if (!s.IsFocused(row)) {
    s.SetState(row, true, true);
    QTableView::mousePressEvent(e);
    emit listClicked(row);
    return;
  }
  switch (column == PAGECOL_NUMBER ? EDITOR_NONE : GetColumnEditorKind(column)) {
    case EDITOR_LIST:
      OpenCellList(row, column);
      break;
    case EDITOR_TEXT:
      OpenCellEditor(row, column);
      break;
    default:
      if (column == PAGECOL_NUMBER) {
        QTableView::mousePressEvent(e);
        emit listClicked(row);
      }
      break;
  }
}

void PageListCtrl::mouseDoubleClickEvent(QMouseEvent* e) {
  // A double-click ends an open editor.
  if (editor_ && editor_->hasFocus()) {
    QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); },
                              Qt::QueuedConnection);
  }
  e->accept();
}

void PageListCtrl::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
    const int s = doc_.Pages().FirstSelected();
    if (s >= 0) {
      if (s == doc_.Pages().Count() - 1) {
        AppendPageAfterLast(s);
      } else {
        OpenCellEditor(s, PAGECOL_CONTENT);
      }
    }
    e->accept();
    return;
  }
  // The preview takes the neighbour of the first selected page, so it is told before the list
  // moves its selection.
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && e->modifiers() == Qt::NoModifier) {
    emit arrowKey(key == Qt::Key_Up);
  }
  QTableView::keyPressEvent(e);
}

void PageListCtrl::AppendPageAfterLast(int last) {
  PageStore& s = doc_.Pages();
  const int n = s.Count();
  LabelPage page = s.Page(last);
  page[PAGECOL_NUMBER] = PageNumberText(n);
  page[PAGECOL_CONTENT].clear();
  s.InsertPages(n, {std::move(page)}, false);
  s.SetState(last, false, false);
  s.SetState(n, true, true);
  s.EnsureVisible(n);
  doc_.SetModified(true);
  OpenCellEditor(n, PAGECOL_CONTENT);
}

// --- editors ---------------------------------------------------------------------------------

QRect PageListCtrl::EditorRect(int row, int column, int minWidth) {
  if (row < 0 || row >= model_.rowCount() || column < 0 || column >= model_.columnCount()) {
    return {};
  }
  const int width = columnWidth(column);
  if (width < minWidth) return {};
  scrollTo(model_.index(row, column));
  const QRect cell = visualRect(model_.index(row, column));
  if (!cell.isValid()) return {};
  const int left = cell.left() + 4;
  const int right = std::min(left + width - 3, viewport()->width());
  return QRect(QPoint(left, cell.top()), QPoint(right, cell.bottom() - 1));
}

CPageEdit* PageListCtrl::OpenCellEditor(int row, int column) {
  const QRect r = EditorRect(row, column, 5);
  if (r.isEmpty()) return nullptr;
  auto* edit = new CPageEdit(*this, row, column, model_.data(model_.index(row, column), Qt::EditRole).toString());
  edit->setGeometry(r);
  edit->show();
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  editor_ = edit;
  return edit;
}

CPageCombo* PageListCtrl::OpenCellList(int row, int column) {
  QRect r = EditorRect(row, column, 10);
  if (r.isEmpty()) return nullptr;
  auto* combo = new CPageCombo(*this, row, column, ColumnValues(column),
                               model_.data(model_.index(row, column), Qt::EditRole).toString());
  combo->setGeometry(r);
  combo->show();
  combo->setFocus(Qt::OtherFocusReason);
  editor_ = combo;
  return combo;
}

void PageListCtrl::OnCellEditEnd(int row, int column, const std::optional<QString>& text) {
  if (text && row >= 0 && row < doc_.Pages().Count()) {
    bool lost = false;
    std::string newText = QStringToGbk(*text, &lost);
    if (lost) emit charactersReplaced();
    const std::string oldText = doc_.Pages().GetText(row, column);
    if (newText != oldText) {
      // Posted: the handler runs after the cell holds the new text and the editor has closed.
      QMetaObject::invokeMethod(
          this,
          [this, row, column, o = GbkToQString(oldText), n = GbkToQString(newText)] {
            emit cellChanged(row, column, o, n);
          },
          Qt::QueuedConnection);
      doc_.Pages().SetText(row, column, newText);
    }
  }
  if (editor_) editor_ = nullptr;
  viewport()->update();
}

QWidget* PageListCtrl::ActiveEditor() const { return editor_.data(); }

CPageEdit* PageListCtrl::TextEditor() const { return qobject_cast<CPageEdit*>(editor_.data()); }

bool PageListCtrl::TextEditorOpen() const { return TextEditor() != nullptr; }

void PageListCtrl::CloseEditor(bool keepText) {
  if (auto* e = qobject_cast<CPageEdit*>(editor_.data())) e->CommitEdit(keepText);
  if (auto* c = qobject_cast<CPageCombo*>(editor_.data())) c->CommitEdit(keepText);
  editor_ = nullptr;
}

// --- painting --------------------------------------------------------------------------------

void PageListCtrl::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  if (model_.rowCount() == 0) {
    p.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    const QString hint = QString::fromUtf8(EMPTY_LIST_HINT);
    const QFontMetrics fm(QApplication::font());
    p.setFont(QApplication::font());
    const int x = (viewport()->width() - fm.horizontalAdvance(hint)) / 2;
    const int y = (viewport()->height() - fm.height()) / 2 + fm.ascent();
    p.setPen(QColor(203, 192, 255));
    p.drawText(x + 1, y + 1, hint);
    p.drawText(x + 2, y + 2, hint);
    p.setPen(QColor(255, 0, 0));
    p.drawText(x, y, hint);
    return;
  }
  p.end();
  QTableView::paintEvent(e);

  QPainter g(viewport());
  g.setPen(QPen(QColor(0, 0, 255), 1));
  const int w = viewport()->width();
  const int h = viewport()->height();
  const int rowH = rowHeight(0);
  if (rowH > 0) {
    for (int i = 1; i <= h / rowH + 1; ++i) g.drawLine(0, i * rowH - 1, w, i * rowH - 1);
  }
  int x = -horizontalOffset();
  for (int c = 0; c < model_.columnCount(); ++c) {
    x += columnWidth(c);
    if (x >= w) break;
    g.drawLine(x - 1, 0, x - 1, h);
  }
  // The focus rectangle round the focused row while the list has the focus.
  const int focused = doc_.Pages().FocusedRow();
  if (hasFocus() && focused >= 0) {
    QStyleOptionFocusRect o;
    o.initFrom(this);
    o.rect = QRect(visualRect(model_.index(focused, 0)).topLeft(),
                   visualRect(model_.index(focused, model_.columnCount() - 1)).bottomRight());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &g, this);
  }
}

}  // namespace kelvora

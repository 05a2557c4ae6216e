#include "ui/page_list_ctrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include "document/attribute_number.h"
#include "document/font_descriptor.h"
#include "document/shown_text.h"
#include "document/vocabulary.h"
#include "layout/page_layout.h"
#include "qtplatform/qt_gbk.h"
#include "ui/page_edit.h"
#include "ui/page_row_delegate.h"
#include "ui/page_selection_model.h"

namespace kelvora {
namespace {

// Bold 宋体 (or the CJK face that stands in for it) with a cell of 18 pixels for the rows and 16
// for the header: small enough that every vocabulary word fits its column.
QFont ListFont(int cellPixels, int dpiY) {
  QFont f(QString::fromUtf8("宋体"));
  f.setStyleHint(QFont::SansSerif);
  f.setBold(true);
  f.setPixelSize(ScaleRounded(cellPixels, dpiY, 96) - 3);
  return f;
}

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The values a column can show, stored (GBK): every word of its vocabulary, the printer fonts,
// the widest length and repeat count. The page text has none: it takes the room that is left.
std::vector<std::string> WidestCandidates(int column) {
  std::vector<std::string> v;
  switch (column) {
    case PageColumn::Font:
      v.push_back(gbk::DEFAULT_FONT);
      for (int n = 1; n <= FIXED_FONT_COUNT; ++n) v.push_back(FixedFontText(n));
      break;
    case PageColumn::Rows:
      v = {"1", "2"};
      break;
    case PageColumn::Direction:
      for (int i = 0; i < DIRECTION_COUNT; ++i) v.push_back(DirectionText(DirectionOfCode(i)));
      break;
    case PageColumn::Frame:
      for (int i = 0; i < FRAME_COUNT; ++i) v.push_back(FrameText(FrameOfCode(i)));
      break;
    case PageColumn::Spacing:
      for (int i = 0; i < SPACING_COUNT; ++i) v.push_back(SpacingText(SpacingOfCode(i)));
      break;
    case PageColumn::Length:
      v = {gbk::LENGTH_AUTO_TEXT, std::string(gbk::LENGTH_CENTRE_TEXT) + ",150",
           std::string(gbk::LENGTH_LEFT_TEXT) + ",150,5"};
      break;
    case PageColumn::Repeat:
      v = {"100"};
      break;
    default:
      break;
  }
  return v;
}

}  // namespace

PageListCtrl::PageListCtrl(LabelDocument& doc, CharMetricsSource& metrics, int dpiY,
                           QWidget* parent)
    : QTableView(parent), doc_(doc), model_(doc, metrics) {
  setObjectName("pageList");
  setModel(&model_);
  QItemSelectionModel* standard = selectionModel();
  selection_ = new PageSelectionModel(&model_, doc.Pages(), this);
  setSelectionModel(selection_);
  delete standard;
  delegate_ = new PageRowDelegate(this);
  setItemDelegate(delegate_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // A click on the selected row opens its editor (the delay tells it from a double-click); edit()
  // lets it through only on the row that already had the focus.
  setEditTriggers(QAbstractItemView::SelectedClicked);
  setTabKeyNavigation(false);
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
  pal.setColor(QPalette::Inactive, QPalette::Highlight,
               pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
               pal.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(pal);

  connect(&model_, &PageListModel::rowStateChanged, this,
          [this](int row) { ShowStoreRows(row, row); });
  connect(&model_, &PageListModel::rowsStateChanged, this, &PageListCtrl::ShowStoreRows);
  connect(&model_, &PageListModel::ensureVisibleRequested, this,
          [this](int row) { scrollTo(model_.index(row, 0)); });
  connect(&model_, &PageListModel::repaintRequested, this, [this] { viewport()->update(); });
  connect(&model_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) {
            ShowStoreRows(first, last);
            SizeNumberColumn();
          });
  connect(&model_, &QAbstractItemModel::rowsRemoved, this, &PageListCtrl::ShowStoreFocus);
  connect(&model_, &QAbstractItemModel::columnsInserted, this, [this] {
    SetUpColumns();
    ShowStoreRows(0, model_.rowCount() - 1);
  });
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
    SetUpColumns();
    ShowStoreRows(0, model_.rowCount() - 1);
  });
  // Using a scroll bar first takes the focus back to the list, so an open editor commits.
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
    connect(bar, &QScrollBar::sliderPressed, this, [this] { setFocus(Qt::OtherFocusReason); });
    connect(bar, &QScrollBar::actionTriggered, this, [this] {
      if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    });
  }
  SetUpColumns();
  ShowStoreRows(0, model_.rowCount() - 1);
}

int PageListCtrl::HeaderWidth(int column) const {
  // Known before the list has its columns (a window sized for them at start).
  const QHeaderView* header = horizontalHeader();
  const QString text = QString::fromUtf8(Text(PageColumnInfo(column).header));
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  int width = QFontMetrics(header->font()).horizontalAdvance(text) + 2 * margin + 4;
  if (column < header->count()) width = std::max(width, header->sectionSizeHint(column));
  return width;
}

int PageListCtrl::NeededColumnWidth(int column) const {
  // The row delegate's margins: two blanks of the row font on either side of a text, the icon
  // before the page number; one pixel for the grid.
  const QFontMetrics fm(font());
  const int offset = 2 * fm.horizontalAdvance(' ');
  int widest = 0;
  if (column == PageColumn::Content) {
    // Room for a wire's marking; the content takes whatever more the window has.
    widest = fm.horizontalAdvance(QString(16, '0')) + 2 * offset;
  } else if (column == PageColumn::Number) {
    const int digits = std::max(3, static_cast<int>(std::to_string(model_.rowCount()).size()));
    widest = fm.horizontalAdvance(QString(digits, '8')) + 16 + offset / 2 + offset;
  } else {
    for (const std::string& v : WidestCandidates(column)) {
      widest = std::max(widest, fm.horizontalAdvance(GbkToQString(ShownCellText(column, v))));
    }
    widest += 2 * offset;
  }
  return std::max(HeaderWidth(column), widest + 1);
}

int PageListCtrl::NaturalWidth() const {
  int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < PAGE_COLUMN_COUNT; ++c) width += NeededColumnWidth(c);
  return width;
}

void PageListCtrl::SetUpColumns() {
  QHeaderView* header = horizontalHeader();
  for (int c = 0; c < model_.columnCount(); ++c) {
    if (c == PageColumn::Content) {
      header->setSectionResizeMode(c, QHeaderView::Stretch);  // the room that is left
    } else {
      header->setSectionResizeMode(c, QHeaderView::Interactive);
      setColumnWidth(c, NeededColumnWidth(c));
    }
  }
  numberDigits_ = static_cast<int>(std::to_string(model_.rowCount()).size());
}

void PageListCtrl::SizeNumberColumn() {
  const int digits = static_cast<int>(std::to_string(model_.rowCount()).size());
  if (digits == numberDigits_ || model_.columnCount() == 0) return;
  numberDigits_ = digits;
  setColumnWidth(PageColumn::Number,
                 std::max(columnWidth(PageColumn::Number), NeededColumnWidth(PageColumn::Number)));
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

// --- the store's selection, shown ------------------------------------------------------------

void PageListCtrl::ShowStoreRows(int first, int last) {
  selection_->ShowRows(first, last);
  ShowStoreFocus();
  viewport()->update();
}

void PageListCtrl::ShowStoreFocus() {
  const int focused = doc_.Pages().FocusedRow();
  const QModelIndex current = currentIndex();
  if (focused < 0 ? !current.isValid() : current.row() == focused) return;
  if (focused >= 0 && model_.columnCount() == 0) return;
  // Through the view, so that a Shift gesture extends from the page a command has focused.
  setCurrentIndex(focused < 0 ? QModelIndex()
                              : model_.index(focused, current.isValid() ? current.column() : 0));
}

QItemSelectionModel::SelectionFlags PageListCtrl::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
  // Without an event the current page only follows the store (ShowStoreFocus): nothing is
  // selected or deselected by it.
  if (event == nullptr) return QItemSelectionModel::NoUpdate;
  return QTableView::selectionCommand(index, event);
}

// --- mouse and keys --------------------------------------------------------------------------

void PageListCtrl::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const QModelIndex index = indexAt(p);
  // Below the last row nothing happens at all: no selecting, no deselecting.
  if (!index.isValid()) {
    e->accept();
    return;
  }
  const int row = index.row();
  const bool plain = e->button() == Qt::LeftButton &&
                     !(e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
  secondClick_ = plain && doc_.Pages().IsFocused(row);
  pressedRow_ = row;
  // A second click on a cell without an editor does nothing; the page number cell takes it as
  // an ordinary click.
  if (secondClick_ && index.column() != PageColumn::Number &&
      GetColumnEditorKind(index.column()) == EditorKind::None) {
    swallowRelease_ = true;
    e->accept();
    return;
  }
  QTableView::mousePressEvent(e);
}

void PageListCtrl::mouseReleaseEvent(QMouseEvent* e) {
  if (swallowRelease_) {
    swallowRelease_ = false;
    e->accept();
    return;
  }
  QTableView::mouseReleaseEvent(e);
}

bool PageListCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // A click on a selected row (and its delayed edit, once no double-click came) opens an editor
  // only when the row already had the focus before the press.
  if ((trigger == SelectedClicked || trigger == AllEditTriggers) &&
      (!secondClick_ || index.row() != pressedRow_)) {
    return false;
  }
  return QTableView::edit(index, trigger, event);
}

QModelIndex PageListCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  switch (action) {
    case MoveHome:
    case MoveEnd: {
      // The first and the last page, in the column of the current cell.
      const QModelIndex current = currentIndex();
      return model_.index(action == MoveHome ? 0 : model_.rowCount() - 1,
                          current.isValid() ? current.column() : 0);
    }
    case MoveNext:
    case MovePrevious:
      // Tab leaves the list, and gaining the focus makes no page current by itself.
      return {};
    default:
      return QTableView::moveCursor(action, modifiers);
  }
}

void PageListCtrl::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if (IsEnterKey(key) && mods == Qt::NoModifier) {
    // Only Enter on the list itself: an editor's Enter that comes up to it has ended its edit.
    if (hasFocus()) OnEnter();
    e->accept();
    return;
  }
  if (key == Qt::Key_F2 && mods == Qt::NoModifier) {
    // The page's text, on the last page too (where Enter appends a page).
    const int row = CurrentPageRow(doc_.Pages());
    if (row >= 0) OpenCellEditor(row, PageColumn::Content);
    e->accept();
    return;
  }
  if ((key == Qt::Key_F4 && mods == Qt::NoModifier) ||
      (key == Qt::Key_Down && mods == Qt::AltModifier)) {
    // The values of the focused cell, without a click first.
    const QModelIndex cell = currentIndex();
    if (cell.isValid() && GetColumnEditorKind(cell.column()) == EditorKind::List) {
      if (auto* list = qobject_cast<PageCombo*>(OpenCellEditor(cell.row(), cell.column()))) {
        list->showPopup();
      }
    }
    e->accept();
    return;
  }
  if ((key == Qt::Key_Home || key == Qt::Key_End) && (e->modifiers() & Qt::ControlModifier)) {
    // Ctrl+Home and Ctrl+End go to the first and last page as Home and End do.
    QKeyEvent same(e->type(), key, e->modifiers() & ~Qt::ControlModifier, e->text(),
                   e->isAutoRepeat(), e->count());
    QTableView::keyPressEvent(&same);
    e->setAccepted(same.isAccepted());
    return;
  }
  QTableView::keyPressEvent(e);
}

void PageListCtrl::OnEnter() {
  const int s = doc_.Pages().FirstSelected();
  if (s < 0) return;
  const int row = s == doc_.Pages().Count() - 1 ? doc_.OnAppendPage() : s;
  if (row >= 0) OpenCellEditor(row, PageColumn::Content);
}

// --- editors ---------------------------------------------------------------------------------

QWidget* PageListCtrl::OpenCellEditor(int row, int column) {
  const QModelIndex index = model_.index(row, column);
  if (!index.isValid()) return nullptr;
  scrollTo(index);
  QTableView::edit(index, AllEditTriggers, nullptr);  // past the second-click rule
  return ActiveEditor();
}

QWidget* PageListCtrl::ActiveEditor() const { return delegate_->OpenEditor(); }

PageEdit* PageListCtrl::TextEditor() const { return qobject_cast<PageEdit*>(ActiveEditor()); }

void PageListCtrl::CloseEditor(bool keepText) {
  QWidget* editor = ActiveEditor();
  if (editor == nullptr) return;
  if (keepText) commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// --- painting --------------------------------------------------------------------------------

void PageListCtrl::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  if (model_.rowCount() == 0) {
    p.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    const QString hint = tr("当前没有页面数据，您可以按F5来添加新页面。");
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
    // The focused cell inside it: where F4 or Alt+Down open a list of values.
    const QModelIndex cell = currentIndex();
    if (cell.isValid() && cell.row() == focused && cell.column() != PageColumn::Number) {
      o.rect = visualRect(cell).adjusted(2, 2, -3, -3);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &g, this);
    }
  }
}

}  // namespace kelvora

/*
 * Builds the table-import form and keeps its stages in step. A path that is typed or browsed is
 * loaded through TableSource into the sheet list. The current sheet is read into table_. The
 * column buttons and the repeat list are then rebuilt from its column names, and the preview is
 * made again through PreviewTablePages. A failing stage calls Clear, which empties everything
 * after it, and OK is enabled only after a preview that made at least one page. Options hands the
 * template and repeat column to the import in GBK. Recall and Remembered carry folder, sheet,
 * header and template from one import to the next.
 */
#include "ui/table_import_dlg.h"

#include <QColor>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScrollArea>
#include <QStyle>
#include <new>

#include "platform/messages.h"
#include "qtplatform/qt_gbk.h"
#include "ui/dialog_frame.h"

namespace kelvora {
namespace {

constexpr int kButtonsPerLine = 13;
// QT_TRANSLATE_NOOP only marks these texts; tr() translates them where they are shown. That lookup
// works because the context given here matches the class's own.
const char* const kNoRows =
    QT_TRANSLATE_NOOP("kelvora::TableImportDlg", "表格中没有能导入的行（模板用到的列都是空的）。");
const char* const kTemplateLost = QT_TRANSLATE_NOOP(
    "kelvora::TableImportDlg", "模板中的部分字符无法用GBK编码保存，已替换为“?”。");
const char* const kTooLong = QT_TRANSLATE_NOOP("kelvora::TableImportDlg", "（内容过长，将被截断）");

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// The wait cursor while a file is read, whatever way the reading ends.
struct WaitCursor {
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

TableImportDlg::TableImportDlg(const LabelDocument& doc, CharMetricsSource& metrics, Prompt& prompt,
                               QWidget* parent)
    : QDialog(parent), doc_(doc), metrics_(metrics), prompt_(prompt) {
  UseDialogFrame(*this);
  setWindowTitle(QString::fromUtf8(Text(Msg::StepImportTable)));  // the step's name
  auto* grid = new QGridLayout(this);
  int line = 0;

  file_ = new QLineEdit(this);
  file_->setMaxLength(4096);
  file_->setMinimumWidth(360);
  browse_ = new QPushButton(tr("浏览..."), this);
  browse_->setAutoDefault(false);
  grid->addWidget(new QLabel(tr("文件:"), this), line, 0);
  grid->addWidget(file_, line, 1);
  grid->addWidget(browse_, line++, 2);

  sheet_ = new QComboBox(this);
  sheet_->setEnabled(false);
  header_ = new QCheckBox(tr("第一行是表头"), this);
  auto* sheetLine = new QHBoxLayout;
  sheetLine->addWidget(sheet_, 1);
  sheetLine->addWidget(header_);
  grid->addWidget(new QLabel(tr("工作表:"), this), line, 0);
  grid->addLayout(sheetLine, line++, 1, 1, 2);

  // The template starts as the core's default template text, which is held in GBK.
  template_ = new QLineEdit(GbkToQString(TableImportOptions().templateText), this);
  template_->setMaxLength(1024);
  grid->addWidget(new QLabel(tr("模板:"), this), line, 0);
  grid->addWidget(template_, line++, 1, 1, 2);

  // The column buttons wrap in lines of their own and scroll when a sheet is wide.
  auto* scroll = new QScrollArea(this);
  columnScroll_ = scroll;
  scroll->setFocusPolicy(Qt::NoFocus);  // not a stop of its own: its buttons are
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setMaximumHeight(80);
  columnPanel_ = new QWidget(scroll);
  // The layout is owned by columnPanel_; RebuildColumns fetches it again with a static_cast, so it
  // must remain a QGridLayout.
  new QGridLayout(columnPanel_);
  columnPanel_->layout()->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(columnPanel_);
  grid->addWidget(new QLabel(tr("插入列:"), this), line, 0, Qt::AlignTop);
  grid->addWidget(scroll, line++, 1, 1, 2);

  repeat_ = new QComboBox(this);
  grid->addWidget(new QLabel(tr("重复次数:"), this), line, 0);
  grid->addWidget(repeat_, line++, 1, 1, 2);

  message_ = new QLabel(this);
  message_->setWordWrap(true);
  message_->setStyleSheet("color: #c00000");
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(message_, line++, 0, 1, 3);

  grid->addWidget(
      new QLabel(tr("将要生成的页面（最多显示前%1个）:").arg(TABLE_PREVIEW_PAGES), this), line++, 0,
      1, 3);
  preview_ = new QListWidget(this);
  preview_->setMinimumHeight(220);
  grid->addWidget(preview_, line++, 0, 1, 3);

  ok_ = new QPushButton(tr("确定"), this);
  cancel_ = new QPushButton(tr("取消"), this);
  ok_->setDefault(true);
  ok_->setEnabled(false);
  cancel_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, line, 0, 1, 3);
  grid->setColumnStretch(1, 1);

  connect(browse_, &QPushButton::clicked, this, &TableImportDlg::Browse);
  // Enter reads the file again even when its name is the same: it may have been mended.
  connect(file_, &QLineEdit::returnPressed, this, [this] { loadedPath_.clear(); });
  connect(file_, &QLineEdit::editingFinished, this, &TableImportDlg::LoadFile);
  // LoadFile blocks this signal while it fills the list, so a new file is read once, by its
  // explicit ReadSheet call, and not once per added sheet.
  connect(sheet_, &QComboBox::currentIndexChanged, this, &TableImportDlg::ReadSheet);
  // The header choice changes whether the first row names the columns or is data, so both the
  // buttons and the pages change.
  connect(header_, &QCheckBox::toggled, this, [this] {
    RebuildColumns();
    UpdatePreview();
  });
  connect(template_, &QLineEdit::textChanged, this, &TableImportDlg::UpdatePreview);
  connect(repeat_, &QComboBox::currentIndexChanged, this, &TableImportDlg::UpdatePreview);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  RebuildColumns();
  file_->setFocus();
}

// repeatColumn is the chosen item's data: empty for the by-page-format entry, otherwise the column
// name without braces.
TableImportOptions TableImportDlg::Options() const {
  TableImportOptions o;
  o.templateText = QStringToGbk(template_->text());
  o.header = header_->isChecked();
  o.repeatColumn = QStringToGbk(repeat_->currentData().toString());
  return o;
}

void TableImportDlg::keyPressEvent(QKeyEvent* e) {
  // Accepting the event keeps QDialog from pressing the default OK button for the same keystroke.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && file_->hasFocus()) {
    e->accept();  // editingFinished has read the file
    return;
  }
  QDialog::keyPressEvent(e);
}

// Blocking the header's signal avoids a rebuild and a preview for the check change; the single
// RebuildColumns below does the rebuild. An empty remembered template leaves the default in place.
void TableImportDlg::Recall(const TableImportMemory& memory) {
  recalled_ = memory;
  const QSignalBlocker block(header_);
  header_->setChecked(memory.header);
  if (!memory.templateText.empty()) template_->setText(Utf8(memory.templateText));
  RebuildColumns();
}

// Starts from the recalled memory, so whatever cannot be taken from the controls is kept from last
// time. For "/home/u/t.xlsx" the folder becomes "/home/u"; a path with no '/' or with one only at
// the start keeps the recalled folder. The sheet is kept only while the list is enabled, so a CSV
// import leaves the remembered sheet name alone.
TableImportMemory TableImportDlg::Remembered() const {
  TableImportMemory m = recalled_;
  const QString path = file_->text();
  if (!path.isEmpty()) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0) m.folder = QFile::encodeName(path.left(slash)).toStdString();
  }
  if (sheet_->isEnabled() && sheet_->currentIndex() >= 0)
    m.sheet = sheet_->currentText().toStdString();
  m.header = header_->isChecked();
  m.templateText = template_->text().toStdString();
  return m;
}

void TableImportDlg::ChainTabOrder() {
  std::vector<QWidget*> chain = {file_, browse_, sheet_, header_, template_};
  chain.insert(chain.end(), columns_.begin(), columns_.end());
  chain.insert(chain.end(), {repeat_, preview_, ok_, cancel_});
  // Runs after every rebuild, because without it the new column buttons would not take their place
  // between the template and the repeat list in the tab order.
  for (size_t i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
}

void TableImportDlg::Browse() {
  FileRequest r;
  r.filter = Text(Msg::TableFilter);
  r.mustExist = true;
  r.hideReadOnly = true;
  r.folder = recalled_.folder;
  const std::optional<std::string> chosen = prompt_.ChooseFile(r);
  if (!chosen) return;
  file_->setText(QString::fromStdString(*chosen));
  // Forgets the loaded path so that a chosen file is read again even when it has the same name.
  loadedPath_.clear();
  LoadFile();
}

// With haveTable_ false, RebuildColumns leaves no buttons and UpdatePreview empties the list and
// disables OK.
void TableImportDlg::Clear(const std::string& message) {
  haveTable_ = false;
  table_ = Table();
  RebuildColumns();
  UpdatePreview();
  message_->setText(Utf8(message));
}

void TableImportDlg::LoadFile() {
  const QString path = file_->text();  // as typed or chosen
  // Leaving the file box without changing it does not read the file again.
  if (path == loadedPath_) return;
  loadedPath_ = path;
  {
    const QSignalBlocker block(sheet_);
    sheet_->clear();
    sheet_->setEnabled(false);
  }
  // The old source is dropped before loading, and again after a failed load, so no part of an
  // earlier or half-read file stays behind.
  source_ = TableSource();
  if (path.isEmpty()) {
    // An empty path clears the form with no message.
    Clear("");
    return;
  }
  std::string error;
  bool loaded = false;
  try {
    const WaitCursor wait;
    loaded = source_.Load(QFile::encodeName(path).toStdString(), error);
  } catch (const std::bad_alloc&) {
    error = Text(Msg::NoMemory);
  }
  if (!loaded) {
    source_ = TableSource();
    Clear(error);
    return;
  }
  {
    const QSignalBlocker block(sheet_);
    for (const std::string& name : source_.SheetNames()) sheet_->addItem(Utf8(name));
    // The sheet of the last import when this file has one of that name (a new month's list).
    const int last = recalled_.sheet.empty() ? -1 : sheet_->findText(Utf8(recalled_.sheet));
    // findText gives -1 when the file has no sheet of the remembered name, and max makes that the
    // first sheet.
    sheet_->setCurrentIndex(std::max(last, 0));
    // A text table has one sheet, named after its file: nothing to choose.
    sheet_->setEnabled(source_.Format() != TableFormat::Csv);
  }
  // Called directly, since the sheet list's signals were blocked while it was filled.
  ReadSheet();
}

void TableImportDlg::ReadSheet() {
  std::string error;
  bool read = false;
  try {
    const WaitCursor wait;
    // A file with no sheets leaves the index at -1; read stays false and Clear gets whatever error
    // text there is.
    read = sheet_->currentIndex() >= 0 && source_.ReadSheet(sheet_->currentIndex(), table_, error);
  } catch (const std::bad_alloc&) {
    error = Text(Msg::NoMemory);
  }
  if (!read) {
    Clear(error);
    return;
  }
  haveTable_ = true;
  message_->clear();
  RebuildColumns();
  UpdatePreview();
}

void TableImportDlg::RebuildColumns() {
  // Deleting a button also takes it out of the grid layout.
  for (QPushButton* b : columns_) delete b;
  columns_.clear();
  const std::vector<TableColumnName> names =
      haveTable_ ? TableColumnNames(table_, header_->isChecked()) : std::vector<TableColumnName>();
  auto* layout = static_cast<QGridLayout*>(columnPanel_->layout());
  // Only the first TABLE_COLUMN_BUTTONS columns get a button, but the repeat list below lists
  // every column.
  for (size_t c = 0; c < names.size() && c < TABLE_COLUMN_BUTTONS; ++c) {
    const TableColumnName& n = names[c];
    QString text = GbkToQString(n.header.empty() ? n.letters : n.header);
    // A lone '&' would be taken as a shortcut marker and vanish from the label, so it is doubled.
    auto* b = new QPushButton(text.replace('&', "&&"), columnPanel_);
    b->setAutoDefault(false);
    const QString placeholder = GbkToQString(n.placeholder);
    b->setToolTip(placeholder);
    connect(b, &QPushButton::clicked, this, [this, placeholder] {
      template_->insert(placeholder);
      template_->setFocus();
    });
    const int i = static_cast<int>(c);
    layout->addWidget(b, i / kButtonsPerLine, i % kButtonsPerLine);
    columns_.push_back(b);
  }

  // The repeat column by its position, so that toggling the header keeps the choice.
  const QSignalBlocker block(repeat_);
  const int chosen = repeat_->currentIndex();
  repeat_->clear();
  repeat_->addItem(tr("按页面格式"), QString());
  for (const TableColumnName& n : names) {
    const QString letters = GbkToQString(n.letters);
    // The placeholder without its braces names the column to the core as a click would.
    const QString name = GbkToQString(n.placeholder.substr(1, n.placeholder.size() - 2));
    repeat_->addItem(n.header.empty() ? tr("%1列").arg(letters)
                                      : tr("%1列: %2").arg(letters, GbkToQString(n.header)),
                     name);
  }
  // A position that no longer exists falls back to the by-page-format entry: with chosen 3 and a
  // table of two columns, the count is 3, so 3 < 3 fails and 0 is chosen.
  repeat_->setCurrentIndex(chosen > 0 && chosen < repeat_->count() ? chosen : 0);
  ChainTabOrder();
}

void TableImportDlg::UpdatePreview() {
  preview_->clear();
  ok_->setEnabled(false);
  if (!haveTable_) return;
  bool lost = false;
  (void)QStringToGbk(template_->text(), &lost);
  const TableImportOptions options = Options();
  TablePages pages;
  std::string error;
  bool made = false;
  try {
    made = PreviewTablePages(doc_, table_, options, metrics_, pages, error);
  } catch (const std::bad_alloc&) {
    error = Text(Msg::NoMemory);
  }
  if (!made) {
    message_->setText(Utf8(error));
    return;
  }
  if (pages.pages.empty()) {
    message_->setText(tr(kNoRows));
    return;
  }
  message_->setText(lost ? tr(kTemplateLost) : QString());
  const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  for (const TablePage& p : pages.pages) {
    QString text = tr("第%1行  %2").arg(p.sourceRow).arg(GbkToQString(p.Made()));
    auto* item = new QListWidgetItem(preview_);
    // The fits flag is kept in the item as well as shown, so it can be read back from the list.
    item->setData(Qt::UserRole, p.fits);
    if (!p.fits) {
      text += tr(kTooLong);
      item->setIcon(warning);
      item->setForeground(QColor(0xc0, 0, 0));
    }
    item->setText(text);
  }
  ok_->setEnabled(true);
}

}  // namespace kelvora

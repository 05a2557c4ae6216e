/*
 * Lets the user pick a code for the selected pages and shows it live while they choose. The
 * constructor fills the widgets from CodeChoiceFor applied to the page content. Every widget
 * change calls Update, which rebuilds the choice through Choice, asks CodeOfChoice to make the
 * code, and then either draws the code or shows the refusal in red. After the dialog is accepted,
 * the caller reads Choice(), whose remove flag is set only by the "删除代码" button.
 */
#include "ui/code_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "layout/label_code_drawing.h"
#include "platform/messages.h"
#include "qtplatform/qt_draw_surface.h"
#include "qtplatform/qt_gbk.h"
#include "ui/dialog_frame.h"

namespace kelvora {
namespace {

// The sequence escapes the buttons put in at the cursor: a start the user then edits.
constexpr const char* kSequences[3] = {"\\A10120", "\\H1000F", "\\WAZ"};
// Button captions, paired by index with kSequences. They are marked under the dialog's own context
// so that tr() in the constructor finds their translations.
const char* const kSequenceTexts[3] = {QT_TRANSLATE_NOOP("kelvora::CodeDlg", "\\A 数字顺序号"),
                                       QT_TRANSLATE_NOOP("kelvora::CodeDlg", "\\H 十六进制顺序号"),
                                       QT_TRANSLATE_NOOP("kelvora::CodeDlg", "\\W 字母顺序号")};

// The picture's pixels per printer dot: large enough to see every module.
constexpr int kPictureScale = 2;

// The image is the code's dot size times kPictureScale, so a code 50 dots wide becomes 100 pixels.
// It is filled white first because DrawLabelCode only paints onto the surface.
QImage CodePicture(const LabelCode& code) {
  QImage image(code.WidthDots() * kPictureScale, code.HeightDots() * kPictureScale,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QtDrawSurface surface(painter);
  DrawLabelCode(surface, CodeOnSurface{&code, kPictureScale, kPictureScale}, 0, 0);
  return image;
}

// Converts printer dots to millimetres at 300 dots per inch, with one decimal. For example, 59
// dots gives 59 × 25.4 / 300 = 4.995, shown as "5.0".
QString Millimetres(int dots) { return QString::number(dots * 25.4 / 300, 'f', 1); }

}  // namespace

CodeDlg::CodeDlg(const std::string& content, PrintMode printMode, QWidget* parent)
    : QDialog(parent), content_(content), printMode_(printMode) {
  UseDialogFrame(*this);
  setWindowTitle(tr("代码"));
  // The page's existing code, or the defaults for it, seeds every widget below.
  const CodeChoice start = CodeChoiceFor(content, printMode);
  auto* grid = new QGridLayout(this);
  int line = 0;

  kind_ = new QComboBox(this);
  for (int k = 0; k < CODE_KIND_COUNT; ++k) {
    kind_->addItem(QString::fromUtf8(CodeKindTitle(static_cast<CodeKind>(k))));
  }
  // The list index is used as the CodeKind value here and in Choice(), so items must be added in
  // enum order.
  kind_->setCurrentIndex(static_cast<int>(start.kind));
  grid->addWidget(new QLabel(tr("种类:"), this), line, 0);
  grid->addWidget(kind_, line++, 1, 1, 3);

  data_ = new QLineEdit(GbkToQString(start.data), this);
  data_->setMaxLength(1024);
  data_->setMinimumWidth(300);
  grid->addWidget(new QLabel(tr("数据:"), this), line, 0);
  grid->addWidget(data_, line++, 1, 1, 3);
  fromText_ = new QCheckBox(tr("数据同页面文字（每个页面用自己的文字）"), this);
  fromText_->setChecked(start.dataFromText);
  grid->addWidget(fromText_, line++, 1, 1, 3);
  auto* sequences = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    sequence_[i] = new QPushButton(tr(kSequenceTexts[i]), this);
    // With auto-default off, pressing Enter in the data box still triggers OK rather than
    // inserting a sequence.
    sequence_[i]->setAutoDefault(false);
    sequences->addWidget(sequence_[i]);
    connect(sequence_[i], &QPushButton::clicked, this, [this, i] { Insert(kSequences[i]); });
  }
  grid->addLayout(sequences, line++, 1, 1, 3);

  module_ = new QSpinBox(this);
  module_->setRange(CODE_MODULE_MIN, CODE_MODULE_MAX);
  module_->setValue(start.module);
  grid->addWidget(new QLabel(tr("模块大小（点）:"), this), line, 0);
  grid->addWidget(module_, line++, 1);

  before_ = new QRadioButton(tr("文字前"), this);
  after_ = new QRadioButton(tr("文字后"), this);
  (start.before ? before_ : after_)->setChecked(true);
  auto* place = new QHBoxLayout;
  place->addWidget(before_);
  place->addWidget(after_);
  place->addStretch(1);
  grid->addWidget(new QLabel(tr("位置:"), this), line, 0);
  grid->addLayout(place, line++, 1, 1, 3);

  picture_ = new QLabel(this);
  picture_->setObjectName("codePicture");
  picture_->setMinimumSize(180, 180);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setStyleSheet("background: white");
  grid->addWidget(picture_, line++, 0, 1, 4);
  info_ = new QLabel(this);
  info_->setWordWrap(true);
  grid->addWidget(info_, line++, 0, 1, 4);

  ok_ = new QPushButton(tr("确定"), this);
  ok_->setDefault(true);
  remove_ = new QPushButton(tr("删除代码"), this);
  remove_->setAutoDefault(false);
  auto* cancel = new QPushButton(tr("取消"), this);
  cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(remove_);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, line++, 0, 1, 4);

  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // Removal goes through accept(), so the caller tells it apart from OK only by the remove flag in
  // Choice().
  connect(remove_, &QPushButton::clicked, this, [this] {
    removeChosen_ = true;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { Update(); });
  connect(data_, &QLineEdit::textChanged, this, [this] { Update(); });
  connect(fromText_, &QCheckBox::toggled, this, [this] { Update(); });
  connect(module_, &QSpinBox::valueChanged, this, [this] { Update(); });
  // Only before_ is watched: in the exclusive pair it toggles whenever either button changes.
  connect(before_, &QRadioButton::toggled, this, [this] { Update(); });
  // Draws the first picture, because no signal has fired yet.
  Update();
}

// Reads the widgets live, so it is also valid before acceptance; Update calls it on each change.
// The data goes back to GBK, the encoding the constructor read it from.
CodeChoice CodeDlg::Choice() const {
  CodeChoice c;
  c.remove = removeChosen_;
  c.kind = static_cast<CodeKind>(kind_->currentIndex());
  c.module = module_->value();
  c.data = QStringToGbk(data_->text());
  c.dataFromText = fromText_->isChecked();
  c.before = before_->isChecked();
  return c;
}

void CodeDlg::Insert(const char* escape) {
  // Unchecking first fires Update, which makes the box editable again, so the escape becomes part
  // of typed data rather than the page's text.
  fromText_->setChecked(false);
  data_->insert(QString::fromLatin1(escape));
  data_->setFocus();
}

void CodeDlg::Update() {
  // With the page's text as data the box shows that text, and is not edited.
  if (fromText_->isChecked()) {
    // Without the blocker, setText would emit textChanged and call Update again from inside
    // itself.
    const QSignalBlocker quiet(data_);
    data_->setText(GbkToQString(CodeDataOfText(content_, printMode_)));
  }
  data_->setReadOnly(fromText_->isChecked());
  // Choice() runs after the refill above, so in page-text mode the code is made from the page's
  // own text.
  const MadeCode made = CodeOfChoice(content_, Choice(), printMode_);
  if (!made.code) {
    picture_->setPixmap(QPixmap());
    info_->setText(QString::fromStdString(made.refusal));
    info_->setStyleSheet("color: #c00000");
    return;
  }
  const LabelCode& code = *made.code;
  picture_->setPixmap(QPixmap::fromImage(CodePicture(code)));
  info_->setStyleSheet(QString());
  // For Code 128 the row count shown is RowsDrawn() rather than the symbol's rows; the other kinds
  // show symbol.rows.
  info_->setText(tr("%1 × %2 模块，连同空白区 %3 × %4 点（%5 × %6 毫米）")
                     .arg(code.symbol.columns)
                     .arg(code.kind == CodeKind::Code128 ? code.RowsDrawn() : code.symbol.rows)
                     .arg(code.WidthDots())
                     .arg(code.HeightDots())
                     .arg(Millimetres(code.WidthDots()), Millimetres(code.HeightDots())));
}

}  // namespace kelvora

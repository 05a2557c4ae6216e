/*
 * Builds the length and repeat dialogs and the font chooser, and answers the format commands
 * through QtFormatDialogs. Each Choose method builds its dialog from the starting value and runs
 * it through the injected runner. A cancel returns nullopt; an accept returns the value read back
 * from the widgets. The dialogs deal in list indices and the page's own font fields; millimetres
 * and points are derived only where the lists are filled or the font is converted.
 */
#include "ui/format_dlgs.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <climits>
#include <cstdlib>

#include "document/attribute_number.h"
#include "qtplatform/qt_gbk.h"

namespace kelvora {

LengthDlg::LengthDlg(const FormatDialogs::LengthChoice& start, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("长度设置"));
  const char* labels[] = {QT_TR_NOOP("自动左对齐"), QT_TR_NOOP("居中显示文本"),
                          QT_TR_NOOP("居左显示文本")};
  group_ = new QButtonGroup(this);
  auto* box = new QGroupBox(tr("对齐方式"), this);
  auto* bl = new QVBoxLayout(box);
  // The loop index is the button id in the group, and Choice() and UpdateEnabling() cast that id
  // straight to LengthAlign.
  for (int i = 0; i < 3; ++i) {
    radios_[i] = new QRadioButton(tr(labels[i]), box);
    group_->addButton(radios_[i], i);
    bl->addWidget(radios_[i]);
  }
  length_ = new QComboBox(this);
  // Lists 143 lengths, so index 0 is 8 mm and index 10 is 18 mm; lengthIndex is an index into this
  // list, not millimetres.
  for (int l = 8; l <= 150; ++l) length_->addItem(QString::number(l));
  margin_ = new QComboBox(this);
  // Margin index 0 is 2 mm and index 3 is 5 mm.
  margin_->addItems({"2", "3", "4", "5"});
  ok_ = new QPushButton(tr("确定"), this);
  auto* close = new QPushButton(tr("关闭"), this);
  ok_->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(box, 0, 0, 4, 1);
  grid->addWidget(new QLabel(tr("长度(8-150毫米):"), this), 0, 1);
  grid->addWidget(length_, 1, 1);
  grid->addWidget(new QLabel(tr("左边距(2-5毫米):"), this), 2, 1);
  grid->addWidget(margin_, 3, 1);
  grid->addWidget(ok_, 0, 2);
  grid->addWidget(close, 1, 2);

  // start.alignment must be 0, 1 or 2: it indexes radios_ directly.
  radios_[static_cast<int>(start.alignment)]->setChecked(true);
  length_->setCurrentIndex(start.lengthIndex);
  margin_->setCurrentIndex(start.marginIndex);
  // Sets the combos' enabling for the starting alignment; afterwards each click in the group sets
  // it again.
  UpdateEnabling();
  connect(group_, &QButtonGroup::idClicked, this, [this] { UpdateEnabling(); });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void LengthDlg::UpdateEnabling() {
  const auto a = static_cast<LengthAlign>(group_->checkedId());
  // Length matters only for centred or left text, and margin only for left. The automatic
  // alignment leaves both disabled, but Choice() still returns their indices.
  length_->setEnabled(a == LengthAlign::Centre || a == LengthAlign::Left);
  margin_->setEnabled(a == LengthAlign::Left);
}

FormatDialogs::LengthChoice LengthDlg::Choice() const {
  // The radio buttons' ids are the alignments.
  return {static_cast<LengthAlign>(group_->checkedId()), length_->currentIndex(),
          margin_->currentIndex()};
}

RepeatDlg::RepeatDlg(int count, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("页面重复次数"));
  list_ = new QComboBox(this);
  for (int i = 1; i <= 100; ++i) list_->addItem(QString::number(i));
  // count is expected to be 1 to 100: item i holds i + 1, so count 5 selects index 4.
  list_->setCurrentIndex(count - 1);
  ok_ = new QPushButton(tr("确定"), this);
  auto* close = new QPushButton(tr("关闭"), this);
  ok_->setDefault(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("请选择页面重复打印次数:"), this), 0, 0);
  grid->addWidget(list_, 1, 0);
  grid->addWidget(ok_, 0, 1);
  grid->addWidget(close, 1, 1);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

namespace {

// The style of `family` with exactly this weight and slant, named as the font names it: the
// chooser finds its styles by name, and a name it has to guess (a translated "Bold") may land on
// another style, "Bold Italic" for one. The nearest weight of the right slant when none is exact.
QString StyleFor(const QString& family, int weight, bool italic) {
  // best stays empty when no style has the wanted slant, and the caller then sets no style name.
  // Because the distance must be strictly smaller, the first style found wins a tie. With weight
  // 700 and italic false, the styles "Regular" (400), "Bold" (700) and "Bold Italic" give "Bold".
  QString best;
  int bestDistance = INT_MAX;
  for (const QString& style : QFontDatabase::styles(family)) {
    if (QFontDatabase::italic(family, style) != italic) continue;
    const int distance = std::abs(QFontDatabase::weight(family, style) - weight);
    if (distance < bestDistance) {
      best = style;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

std::optional<ChosenFont> QtFormatDialogs::ChooseFont(const std::optional<ChosenFont>& start) {
  QFontDialog dialog(owner_);
  // The Qt chooser is required, not the platform one, so that setStyleName and the ScalableFonts
  // filter take effect.
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  dialog.setOption(QFontDialog::ScalableFonts);
  QString shownFamily;
  if (start) {
    QFont f(GbkToQString(start->faceName));
    // The stored height is negated to get a positive point size. max(1, …) keeps the point size
    // valid when the stored height is zero or positive.
    f.setPointSize(std::max(1, -ScaleRounded(start->height, 72, dpiY_)));
    f.setWeight(QFont::Weight(start->weight));
    f.setItalic(start->italic);
    f.setUnderline(start->underline);
    f.setStrikeOut(start->strikeOut);
    // A face this machine lacks is drawn with a stand-in: the chooser starts from that one.
    shownFamily = QFontInfo(f).family();
    f.setFamily(shownFamily);
    const QString style = StyleFor(shownFamily, start->weight, start->italic);
    if (!style.isEmpty()) f.setStyleName(style);
    dialog.setCurrentFont(f);
  }
  // Without a start font the chooser opens on its default and shownFamily stays empty, so any
  // result takes the else branch below.
  if (run_(dialog) != QDialog::Accepted) return std::nullopt;
  const QFont f = dialog.selectedFont();
  ChosenFont c;
  // The chooser offers up to 36 points.
  const int points = std::clamp(f.pointSize() > 0 ? f.pointSize() : 8, 1, 36);
  // The reverse of the conversion above: points go back to a negative height at dpiY_.
  c.height = -ScaleRounded(points, dpiY_, 72);
  c.weight = f.weight();
  c.italic = f.italic();
  c.underline = f.underline();
  c.strikeOut = f.strikeOut();
  // Comparing with the family actually shown keeps the page's own name and charset when the user
  // kept the face, even if this machine drew it with another font.
  if (start && f.family() == shownFamily) {
    // The same face: the name the page has ("Arial", not the stand-in drawing it here).
    c.faceName = start->faceName;
    c.charSet = start->charSet;
  } else {
    c.faceName = QStringToGbk(f.family());
    // charSet becomes 134 when the chosen family lists Simplified Chinese among its writing
    // systems, and 0 otherwise.
    c.charSet = QFontDatabase::writingSystems(f.family()).contains(QFontDatabase::SimplifiedChinese)
                    ? 134
                    : 0;
  }
  return c;
}

std::optional<FormatDialogs::LengthChoice> QtFormatDialogs::ChooseLength(
    const LengthChoice& start) {
  LengthDlg dialog(start, owner_);
  if (run_(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

std::optional<int> QtFormatDialogs::ChooseRepeat(int start) {
  RepeatDlg dialog(start, owner_);
  if (run_(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Count();
}

}  // namespace kelvora

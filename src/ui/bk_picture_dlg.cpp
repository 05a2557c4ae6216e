#include "ui/bk_picture_dlg.h"

#include <QGridLayout>
#include <QLabel>

#include "document/material_table.h"
#include "platform/profile_keys.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

// Rows top to bottom, by material index, in the order the print settings list the materials;
// each is labelled with the material's name.
constexpr int kRows[] = {0, 1, 2, 3, 4};

// The order in which OK writes the keys.
constexpr int kWriteOrder[] = {2, 3, 1, 0, 4};  // Biaoqian, Biaozhitiao, Resuoguan, Taoguan, ...

}  // namespace

BkPictureDlg::BkPictureDlg(IniProfile& profile, Prompt& prompt, QWidget* parent)
    : QDialog(parent), profile_(profile), prompt_(prompt) {
  setWindowTitle(tr("设置背景图片"));
  auto* grid = new QGridLayout(this);
  int line = 0;
  for (const int material : kRows) {
    auto* box = new QLineEdit(this);
    // Linux paths may be far longer than the 256 bytes of the old boxes; none is cut.
    box->setMaxLength(4096);
    box->setMinimumWidth(320);
    auto* button = new QPushButton("...", this);
    boxes_[static_cast<size_t>(material)] = box;
    browse_[static_cast<size_t>(material)] = button;
    grid->addWidget(new QLabel(QString::fromUtf8(MaterialName(material)) + ":", this), line, 0);
    grid->addWidget(box, line, 1);
    grid->addWidget(button, line, 2);
    connect(box, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    connect(button, &QPushButton::clicked, this, [this, m = material] { Browse(m); });
    ++line;
  }
  ok_ = new QPushButton(tr("确定"), this);
  close_ = new QPushButton(tr("关闭"), this);
  ok_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(close_);
  grid->addLayout(buttons, line, 0, 1, 3);
  connect(ok_, &QPushButton::clicked, this, [this] {
    Save();
    accept();
  });
  connect(close_, &QPushButton::clicked, this, &BkPictureDlg::OnClose);

  for (int m = 0; m < 5; ++m)
    paths_[static_cast<size_t>(m)] =
        profile_.GetString(PROFILE_BKPICTURE, MaterialPictureKey(m), "");
  FillBoxes();
}

void BkPictureDlg::FillBoxes() {
  for (int m = 0; m < 5; ++m) {
    boxes_[static_cast<size_t>(m)]->setText(QString::fromStdString(paths_[static_cast<size_t>(m)]));
  }
}

void BkPictureDlg::Browse(int material) {
  FileRequest r;
  r.filter = tr("材料图片(*.bmp)|*.bmp|").toStdString();
  r.mustExist = true;
  r.hideReadOnly = true;
  const std::optional<std::string> chosen = prompt_.ChooseFile(r);
  if (!chosen) return;
  paths_[static_cast<size_t>(material)] = *chosen;
  // Every box shows its stored path again: text typed elsewhere and not taken over is replaced.
  FillBoxes();
  changed_ = true;
}

void BkPictureDlg::Save() {
  for (int m = 0; m < 5; ++m) {
    paths_[static_cast<size_t>(m)] = Trim(boxes_[static_cast<size_t>(m)]->text().toStdString());
  }
  for (int m : kWriteOrder) {
    profile_.WriteString(PROFILE_BKPICTURE, MaterialPictureKey(m), paths_[static_cast<size_t>(m)]);
  }
}

void BkPictureDlg::OnClose() {
  if (!changed_) {
    QDialog::reject();
    return;
  }
  switch (prompt_.Message({tr("背景图片文件设置有改动，保存吗？").toStdString(), "",
                           MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Yes})) {
    case MsgAnswer::Yes:
      Save();
      accept();
      break;
    case MsgAnswer::No:
      QDialog::reject();
      break;
    default:
      break;  // Cancel: the dialog stays
  }
}

void BkPictureDlg::reject() { QDialog::reject(); }

}  // namespace kelvora

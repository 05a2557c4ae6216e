/*
 * Builds a fixed-size About dialog: the picture spans three grid rows on the left, and the
 * program's name in bold, its version and a default OK button are stacked on the right. Clicking
 * OK accepts the dialog.
 */
#include "app/about_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/pictures.h"
#include "ui/dialog_frame.h"

namespace kelvora {

AboutDlg::AboutDlg(QWidget* parent) : QDialog(parent) {
  UseDialogFrame(*this);
  setWindowTitle(tr("关于本系统"));
  auto* picture = new QLabel(this);
  picture->setPixmap(AboutPicture());
  // The program by its name, in either language.
  auto* name = new QLabel(tr("Kelvora 标签打印程序"), this);
  name->setObjectName("programName");
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  auto* version = new QLabel(tr("版本号: 1.0"), this);
  auto* ok = new QPushButton(tr("确定"), this);
  ok->setDefault(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(picture, 0, 0, 3, 1);
  grid->addWidget(name, 0, 1);
  grid->addWidget(version, 1, 1);
  grid->addWidget(ok, 2, 1, Qt::AlignRight | Qt::AlignBottom);
  // The dialog takes the layout's size hint and can't be resized by the user.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace kelvora

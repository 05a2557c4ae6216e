/*
 * Lets the user choose material, diameter, copies, which pages to print and the print mode,
 * starting from a PrintSetupMembers value and storing the choice back into members_ on OK. The
 * material list drives the diameter list: a new material row reads the controls back into members_
 * and refills the diameters, mapping the remembered diameter through DiameterRowFor. filling_
 * blocks that handler while the constructor sets the first material row, so the diameters are
 * filled once from the given members. Close rejects without the OK handler's write to members_.
 */
#include "ui/print_setup_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "document/material_table.h"
#include "platform/messages.h"

namespace kelvora {

PrintSetupDlg::PrintSetupDlg(const PrintSetupMembers& members, QWidget* parent)
    : QDialog(parent), members_(members) {
  setWindowTitle(tr("打印设置"));
  materials_ = new QListWidget(this);
  diameters_ = new QListWidget(this);
  all_ = new QRadioButton(tr("全部页面"), this);
  selected_ = new QRadioButton(tr("选中页面"), this);
  graphic_ = new QRadioButton(QString::fromUtf8(Text(Msg::JobModeGraphic)), this);
  text_ = new QRadioButton(QString::fromUtf8(Text(Msg::JobModeText)), this);
  clear_ = new QCheckBox(tr("打印前清空打印机内容"), this);
  dataOnly_ = new QCheckBox(tr("只输出页面数据不打印"), this);
  copies_ = new QComboBox(this);
  ok_ = new QPushButton(tr("确定"), this);
  close_ = new QPushButton(tr("关闭"), this);
  ok_->setDefault(true);
  // Index 0 shows "1", so the copies member is the combo index: a value of 2 shows "3".
  for (int i = 1; i <= 10; ++i) copies_->addItem(QString::number(i));

  // Each radio pair is exclusive within its own group and independent of the other pair.
  auto* contentGroup = new QButtonGroup(this);
  contentGroup->addButton(all_, 0);
  contentGroup->addButton(selected_, 1);
  auto* modeGroup = new QButtonGroup(this);
  modeGroup->addButton(graphic_, 0);
  modeGroup->addButton(text_, 1);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("打印材料:"), this), 0, 0);
  grid->addWidget(new QLabel(QString::fromUtf8(Text(Msg::JobLabelDiameter)), this), 0, 1);
  grid->addWidget(materials_, 1, 0);
  grid->addWidget(diameters_, 1, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(tr("打印份数:"), this));
  right->addWidget(copies_);
  right->addStretch();
  right->addWidget(ok_);
  right->addWidget(close_);
  grid->addLayout(right, 0, 2, 3, 1);
  auto* contentBox = new QGroupBox(tr("打印内容"), this);
  auto* cl = new QVBoxLayout(contentBox);
  cl->addWidget(all_);
  cl->addWidget(selected_);
  auto* modeBox = new QGroupBox(tr("打印方式"), this);
  auto* ml = new QVBoxLayout(modeBox);
  ml->addWidget(graphic_);
  ml->addWidget(text_);
  grid->addWidget(contentBox, 2, 0);
  grid->addWidget(modeBox, 2, 1);
  grid->addWidget(clear_, 3, 0, 1, 2);
  grid->addWidget(dataOnly_, 4, 0, 1, 2);
  destination_ = new QLabel(QString::fromUtf8(Text(Msg::JobLabelDestination)) + " " +
                                QString::fromStdString(members_.destination),
                            this);
  destination_->setObjectName("destination");
  // The destination line appears only when the members name one.
  destination_->setVisible(!members_.destination.empty());
  grid->addWidget(destination_, 5, 0, 1, 3);
  empty_ = new QLabel(this);
  empty_->setObjectName("emptyPages");
  empty_->setWordWrap(true);
  grid->addWidget(empty_, 6, 0, 1, 3);

  // The controls from the members; the lists are filled after.
  (members_.selectedOnly ? selected_ : all_)->setChecked(true);
  (members_.mode == PrintMode::Graphic ? graphic_ : text_)->setChecked(true);
  clear_->setChecked(members_.clearPrinter);
  dataOnly_->setChecked(members_.dataOnly);
  copies_->setCurrentIndex(members_.copies);
  for (int i = 0; i < MATERIAL_COUNT; ++i) materials_->addItem(QString::fromUtf8(MaterialName(i)));
  filling_ = true;
  // An out-of-range material leaves no row current.
  materials_->setCurrentRow(
      members_.material >= 0 && members_.material < MATERIAL_COUNT ? members_.material : -1);
  filling_ = false;
  FillDiameters();
  // Selected pages can be chosen only when some are selected; a checked state from the members
  // stays even while the button is disabled.
  selected_->setEnabled(members_.selectedCount > 0);
  // The check mark stays while disabled, and OK takes it over all the same.
  dataOnly_->setEnabled(members_.mode == PrintMode::Text);
  ShowEmptyPages();
  // Toggling all_ also toggles selected_, so this one connection covers both buttons.
  connect(all_, &QRadioButton::toggled, this, &PrintSetupDlg::ShowEmptyPages);
  connect(graphic_, &QRadioButton::clicked, this, [this] { dataOnly_->setEnabled(false); });
  connect(text_, &QRadioButton::clicked, this, [this] { dataOnly_->setEnabled(true); });
  connect(materials_, &QListWidget::currentRowChanged, this, &PrintSetupDlg::OnMaterialChanged);
  // OK stores the controls into members_ and then accepts, so the caller reads the final choice
  // from the members.
  connect(ok_, &QPushButton::clicked, this, [this] {
    members_ = Members();
    accept();
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

// Starting from members_ passes fields that have no control here, such as destination and
// selectedCount, through unchanged. material and diameter are -1 when no row is current.
PrintSetupMembers PrintSetupDlg::Members() const {
  PrintSetupMembers m = members_;
  m.selectedOnly = selected_->isChecked();
  m.mode = graphic_->isChecked() ? PrintMode::Graphic : PrintMode::Text;
  m.material = materials_->currentRow();
  m.diameter = diameters_->currentRow();
  m.clearPrinter = clear_->isChecked();
  m.copies = copies_->currentIndex();
  m.dataOnly = dataOnly_->isChecked();
  return m;
}

void PrintSetupDlg::ShowEmptyPages() {
  // The note is worked out for the current choice: 1 when selected pages is checked, 0 for all
  // pages.
  const std::string note = EmptyPagesNote(members_, selected_->isChecked() ? 1 : 0);
  empty_->setText(QString::fromStdString(note));
  empty_->setVisible(!note.empty());
}

void PrintSetupDlg::OnMaterialChanged() {
  if (filling_) return;
  // Read the controls back first: the diameter member holds the row of the list being replaced.
  members_ = Members();
  FillDiameters();
}

// The list is refilled for the current material, then the remembered diameter is mapped to a row
// of the new list. A row outside the list leaves nothing current and nothing selected.
void PrintSetupDlg::FillDiameters() {
  const int material = materials_->currentRow();
  diameters_->clear();
  for (const DiameterEntry& d : MaterialDiameters(material)) {
    diameters_->addItem(QString::fromStdString(DiameterDialogText(d)));
  }
  const int row = DiameterRowFor(material, members_.diameter);
  diameters_->setCurrentRow(row >= 0 && row < diameters_->count() ? row : -1);
  if (row < 0 || row >= diameters_->count()) diameters_->clearSelection();
}

}  // namespace kelvora

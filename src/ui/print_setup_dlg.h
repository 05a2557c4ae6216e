// "打印设置": material, diameter, which pages, mode, copies and the two job options; where the
// job will go, and how many of the pages it prints are empty (each prints a blank label).
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "print/job/print_setup.h"

namespace kelvora {

class PrintSetupDlg : public QDialog {
  Q_OBJECT

 public:
  explicit PrintSetupDlg(const PrintSetupMembers& members, QWidget* parent = nullptr);

  // The members as the controls hold them (what OK takes over).
  PrintSetupMembers Members() const;

  QListWidget* materialList() const { return materials_; }
  QListWidget* diameterList() const { return diameters_; }
  QRadioButton* allPages() const { return all_; }
  QRadioButton* selectedPages() const { return selected_; }
  QRadioButton* graphicMode() const { return graphic_; }
  QRadioButton* textMode() const { return text_; }
  QCheckBox* clearPrinter() const { return clear_; }
  QCheckBox* dataOnly() const { return dataOnly_; }
  QComboBox* copies() const { return copies_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* closeButton() const { return close_; }
  // Where the job will go, and how many of the pages it prints are empty.
  QLabel* destinationLabel() const { return destination_; }
  QLabel* emptyPagesLabel() const { return empty_; }

 private:
  void FillDiameters();
  void OnMaterialChanged();
  void ShowEmptyPages();

  PrintSetupMembers members_;
  QListWidget* materials_;
  QListWidget* diameters_;
  QRadioButton* all_;
  QRadioButton* selected_;
  QRadioButton* graphic_;
  QRadioButton* text_;
  QCheckBox* clear_;
  QCheckBox* dataOnly_;
  QComboBox* copies_;
  QPushButton* ok_;
  QPushButton* close_;
  QLabel* destination_;
  QLabel* empty_;
  bool filling_ = false;
};

}  // namespace kelvora

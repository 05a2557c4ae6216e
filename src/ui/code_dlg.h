// "代码" (Format → Code...): the kind, the data with buttons for the sequence escapes, the module
// size and the place of the code of the selected pages, with a live picture of the first page's
// code. The core makes and checks the code (code_commands.h); the dialog shows and asks.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <string>

#include "document/print_settings.h"
#include "layout/code_commands.h"

namespace kelvora {

class CodeDlg : public QDialog {
  Q_OBJECT

 public:
  // `content`: the first selected page's content, whose code it opens with and shows.
  CodeDlg(const std::string& content, PrintMode printMode, QWidget* parent = nullptr);

  // The choice once the dialog is accepted; "删除代码" accepts it with remove set.
  CodeChoice Choice() const;

  QComboBox* kindList() const { return kind_; }
  QLineEdit* dataBox() const { return data_; }
  QCheckBox* fromTextBox() const { return fromText_; }
  QPushButton* sequenceButton(int i) const { return sequence_[i]; }
  QSpinBox* moduleBox() const { return module_; }
  QRadioButton* beforeButton() const { return before_; }
  QRadioButton* afterButton() const { return after_; }
  QLabel* picture() const { return picture_; }
  QLabel* infoLabel() const { return info_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* removeButton() const { return remove_; }

 private:
  void Insert(const char* escape);
  void Update();

  const std::string content_;
  const PrintMode printMode_;
  bool removeChosen_ = false;

  QComboBox* kind_;
  QLineEdit* data_;
  QCheckBox* fromText_;
  QPushButton* sequence_[3];
  QSpinBox* module_;
  QRadioButton* before_;
  QRadioButton* after_;
  QLabel* picture_;
  QLabel* info_;
  QPushButton* ok_;
  QPushButton* remove_;
};

}  // namespace kelvora

// "字体替换": the printer font for a page whose font is a screen font, in text mode.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "print/job/job_dialog.h"

namespace kelvora {

class FontReplaceDlg : public QDialog {
  Q_OBJECT

 public:
  explicit FontReplaceDlg(QWidget* parent = nullptr);
  // How the dialog was closed and the row selected then.
  FontReplaceAnswer Answer() const { return answer_; }

  QListWidget* fontList() const { return list_; }
  QPushButton* replaceCurrent() const { return current_; }
  QPushButton* replaceAll() const { return all_; }

 private:
  QListWidget* list_;
  QPushButton* current_;
  QPushButton* all_;
  FontReplaceAnswer answer_;
};

}  // namespace kelvora

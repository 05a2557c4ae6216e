// "关于本系统".
#pragma once

#include <QDialog>

namespace kelvora {

class AboutDlg : public QDialog {
  Q_OBJECT

 public:
  // With no parent, the dialog stands as its own top-level window.
  explicit AboutDlg(QWidget* parent = nullptr);
};

}  // namespace kelvora

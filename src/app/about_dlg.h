// "关于本系统".
#pragma once

#include <QDialog>

namespace kelvora {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace kelvora

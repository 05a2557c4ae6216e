// "设置背景图片": one picture file per material, kept in the profile.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "platform/ini_profile.h"
#include "platform/prompt.h"

namespace kelvora {

class BkPictureDlg : public QDialog {
  Q_OBJECT

 public:
  BkPictureDlg(IniProfile& profile, Prompt& prompt, QWidget* parent = nullptr);

  // Path box and browse button of a material index 0..4.
  QLineEdit* pathBox(int material) const { return boxes_[static_cast<size_t>(material)]; }
  QPushButton* browseButton(int material) const { return browse_[static_cast<size_t>(material)]; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* closeButton() const { return close_; }
  bool Changed() const { return changed_; }

 protected:
  void reject() override;  // Escape and the close box: nothing is written, nothing asked

 private:
  void Browse(int material);
  void Save();
  void OnClose();
  void FillBoxes();

  IniProfile& profile_;
  Prompt& prompt_;
  std::array<std::string, 5> paths_;
  std::array<QLineEdit*, 5> boxes_{};
  std::array<QPushButton*, 5> browse_{};
  QPushButton* ok_;
  QPushButton* close_;
  bool changed_ = false;
  bool filling_ = false;
};

}  // namespace kelvora

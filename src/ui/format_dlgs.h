// "长度设置" and "页面重复次数", and the format dialogs as the format commands ask for them.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "layout/format_commands.h"

namespace kelvora {

// Its result is an alignment plus two list indices; callers map the indices to millimetres as the
// constructor fills the lists.
class LengthDlg : public QDialog {
  Q_OBJECT

 public:
  explicit LengthDlg(const FormatDialogs::LengthChoice& start, QWidget* parent = nullptr);
  FormatDialogs::LengthChoice Choice() const;

  // These accessors hand out the dialog's own widgets to code that drives it. i must be 0 to 2.
  QRadioButton* alignment(int i) const { return radios_[i]; }
  QComboBox* lengthList() const { return length_; }
  QComboBox* marginList() const { return margin_; }
  QPushButton* okButton() const { return ok_; }

 private:
  // Sets which combos are enabled for the checked alignment.
  void UpdateEnabling();

  // Indexed by button id, which is also the LengthAlign value.
  QRadioButton* radios_[3];
  QButtonGroup* group_;
  QComboBox* length_;
  QComboBox* margin_;
  QPushButton* ok_;
};

class RepeatDlg : public QDialog {
  Q_OBJECT

 public:
  explicit RepeatDlg(int count, QWidget* parent = nullptr);
  // Index 0 holds "1", so the count is the index plus one.
  int Count() const { return list_->currentIndex() + 1; }
  QComboBox* countList() const { return list_; }
  QPushButton* okButton() const { return ok_; }

 private:
  QComboBox* list_;
  QPushButton* ok_;
};

// Runs a dialog modally; the view passes its own runner so that tests can answer.
using DialogRunner = std::function<int(QDialog&)>;

// Carries the owner widget, the vertical dpi and the runner that every Choose method uses.
class QtFormatDialogs : public FormatDialogs {
 public:
  QtFormatDialogs(QWidget* owner, int dpiY, DialogRunner run)
      : owner_(owner), dpiY_(dpiY), run_(std::move(run)) {}
  // Only later ChooseFont calls use the new dpi; it converts both the start height and the result.
  void SetDpiY(int dpiY) { dpiY_ = dpiY; }

  std::optional<ChosenFont> ChooseFont(const std::optional<ChosenFont>& start) override;
  std::optional<LengthChoice> ChooseLength(const LengthChoice& start) override;
  std::optional<int> ChooseRepeat(int start) override;

 private:
  QWidget* owner_;
  int dpiY_;
  DialogRunner run_;
};

}  // namespace kelvora

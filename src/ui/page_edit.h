// The in-place editors of the page list: a growing single-line text box for the page text and a
// pick-only drop-down list for the coded columns. The row delegate makes, fills and commits them;
// they keep the keys that belong to them from the menus' shortcuts.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <optional>

namespace kelvora {

class PageEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit PageEdit(QWidget* parent);
  // Widens the box to its text (plus 5 pixels), up to the right edge of the list.
  void Grow();

 protected:
  bool event(QEvent* e) override;
};

class PageCombo : public QComboBox {
  Q_OBJECT

 public:
  explicit PageCombo(QWidget* parent);
  // Selects the entry whose stored text equals `text` without regard to case; none when there is
  // none.
  void SelectText(const QString& text);
  // The picked entry's stored text; nothing when no entry is picked.
  std::optional<QString> Picked() const;

  void showPopup() override;
  void hidePopup() override;

 signals:
  // The open list closed: an entry was picked or the list was dismissed.
  void listClosed();

 protected:
  bool event(QEvent* e) override;

 private:
  // An entry shows its word in the current language and carries the stored text as its data;
  // an entry without data stores what it shows.
  QString StoredText(int i) const;

  bool open_ = false;
};

}  // namespace kelvora

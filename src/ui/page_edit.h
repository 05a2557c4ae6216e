// The in-place editors of the page list: a growing single-line text box for the page text and a
// pick-only drop-down list for the coded columns. Both commit when they lose the focus and then
// close themselves.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace kelvora {

class PageListCtrl;

inline constexpr int IDC_CELL_EDIT = 123321;
inline constexpr int IDC_CELL_LIST = 123322;

class CPageEdit : public QLineEdit {
  Q_OBJECT

 public:
  CPageEdit(PageListCtrl& list, int row, int column, const QString& text);

  int Row() const { return m_nRow; }
  int Column() const { return m_nCol; }
  // Ends the edit as losing the focus does: reports the text (nothing when cancelled or when
  // `keepText` is false) and closes.
  void CommitEdit(bool keepText = true);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void Grow();

  PageListCtrl& list_;
  int m_nRow;
  int m_nCol;
  QString m_strInitText;
  bool m_bCancelled = false;
  bool committed_ = false;
};

class CPageCombo : public QComboBox {
  Q_OBJECT

 public:
  CPageCombo(PageListCtrl& list, int row, int column, const QStringList& items,
             const QString& text);

  int Row() const { return m_nRow; }
  int Column() const { return m_nCol; }
  void CommitEdit(bool keepText = true);
  void hidePopup() override;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  PageListCtrl& list_;
  int m_nRow;
  int m_nCol;
  QString m_strInitText;
  QStringList m_lstItems;
  bool m_bCancelled = false;
  bool committed_ = false;
};

}  // namespace kelvora

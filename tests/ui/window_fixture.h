// A main window over a scripted prompt and an in-memory profile; dialogs are answered by a
// function the test sets.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/main_frame.h"
#include "support/scripted_prompt.h"

namespace kelvora::testing {

class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(bool splash = false) {
    frame = std::make_unique<MainFrame>(document, splash);
    View().SetDialogRunner([this](QDialog& d) {
      dialogs.push_back(d.windowTitle().toStdString());
      return answer ? answer(d) : int(QDialog::Rejected);
    });
    frame->show();
    QApplication::setActiveWindow(frame.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QApplication::processEvents();  // the preview window opens once the frame is up
    QApplication::setActiveWindow(frame.get());
  }
  ~WindowTest() override {
    Doc().SetModified(false);
    frame.reset();
  }

  KelvoraView& View() { return frame->View(); }
  LabelDocument& Doc() { return View().Document(); }
  PageListCtrl& List() { return View().PageList(); }
  PageStore& Pages() { return Doc().Pages(); }

  // Triggers a command as its menu item would.
  void Command(CommandId id) { frame->Action(id)->trigger(); }
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &List();
    QTest::keyClick(target, Qt::Key(key), mods);
    QApplication::processEvents();
  }
  // Pages with these contents (UTF-8 typed in, GBK kept).
  void AddPages(int n) {
    for (int i = 0; i < n; ++i) Doc().OnInsertPage();
    Pages().ClearSelection();
    frame->UpdateActions();
  }
  // Types text as key presses; Chinese characters as well, which QTest cannot spell.
  static void Type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w, &press);
    }
  }
  void ClickCell(int row, int column, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QRect r = List().visualRect(List().Model().index(row, column));
    QTest::mouseClick(List().viewport(), Qt::LeftButton, mods, r.center());
    QApplication::processEvents();
  }
  // A click on a cell of the focused page: its editor opens once no double-click can follow.
  QWidget* SecondClick(int row, int column) {
    ClickCell(row, column);
    (void)QTest::qWaitFor([this] { return List().ActiveEditor() != nullptr; },
                          QApplication::doubleClickInterval() + 5000);
    return List().ActiveEditor();
  }
  // Long enough for an editor that was going to open to have opened.
  static void WaitPastDoubleClick() { QTest::qWait(QApplication::doubleClickInterval() + 200); }
  std::vector<int> ShownSelection() {
    std::vector<int> rows;
    for (const QModelIndex& i : List().selectionModel()->selectedRows()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  std::vector<int> StoreSelection() {
    std::vector<int> rows;
    for (int r = Pages().FirstSelected(); r >= 0; r = Pages().NextSelected(r)) rows.push_back(r);
    return rows;
  }

  ScriptedPrompt prompt;
  IniProfile profile;
  LabelDocument document{prompt, profile};
  std::unique_ptr<MainFrame> frame;
  std::vector<std::string> dialogs;  // titles of the dialogs run, in order
  std::function<int(QDialog&)> answer;
};

}  // namespace kelvora::testing

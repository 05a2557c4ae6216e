// What a user of this desktop expects of the dialogs: Qt's own texts in the window's language, no
// minimise or maximise button on a dialog, the focus where the work starts, and a font chooser
// that starts from the page's font.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "app/about_dlg.h"
#include "layout/format_commands.h"
#include "qtplatform/qt_gbk.h"
#include "ui/command_ids.h"
#include "ui/print_progress_dlg.h"
#include "ui/qt_prompt.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;

// A button's text as it reads: without its mnemonic, "是(&Y)" and "&Yes" alike.
QString Reads(const QAbstractButton* b) {
  QString t = b->text();
  t.remove(QRegularExpression(R"(\(&.\))"));
  return t.remove('&');
}

bool HasMinMax(const QWidget& w) {
  return w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
}

TEST_F(WindowTest, MessageBoxesSpeakChineseAndHaveOnlyACloseButton) {
  struct Case {
    MsgButtons buttons;
    QStringList reads;
  };
  const Case cases[] = {{MsgButtons::Ok, {"确定"}},
                        {MsgButtons::YesNo, {"是", "否"}},
                        {MsgButtons::YesNoCancel, {"是", "否", "取消"}}};
  QtPrompt qtPrompt(frame.get());
  for (const Case& c : cases) {
    QStringList seen;
    bool minMax = true;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) seen << Reads(b);
      minMax = HasMinMax(*box);
      box->reject();
    });
    MessageRequest r;
    r.text = "页面修改过，保存吗？";
    r.caption = "提示信息";
    r.buttons = c.buttons;
    r.icon = MsgIcon::Question;
    qtPrompt.Message(r);
    seen.sort();
    QStringList want = c.reads;
    want.sort();
    EXPECT_EQ(seen, want);
    EXPECT_FALSE(minMax);
  }
}

TEST_F(WindowTest, AboutBoxHasOnlyACloseButton) {
  AboutDlg about(frame.get());
  EXPECT_FALSE(HasMinMax(about));
  EXPECT_TRUE(about.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(about.windowTitle().toStdString(), "关于本系统");
}

TEST_F(WindowTest, PrintProgressStartsOnItsStartButton) {
  AddPages(1);
  View().OnStartPrintSetup();
  QWidget* focused = nullptr;
  answer = [&](QDialog& d) {
    if (auto* p = qobject_cast<PrintProgressDlg*>(&d)) {
      p->show();
      QApplication::setActiveWindow(p);
      focused = QApplication::focusWidget();
      EXPECT_EQ(focused, p->startButton());
      p->hide();
    }
    return int(QDialog::Rejected);
  };
  Command(CommandId::Print);
  EXPECT_NE(focused, nullptr);
}

TEST_F(WindowTest, FontChooserStartsFromTheFirstSelectedPagesFont) {
  Doc().Settings().printMode = PrintMode::Graphic;
  AddPages(2);
  Pages().SetText(0, PageColumn::Font, "0,Arial,12,b,n,n,n");
  Pages().SetText(1, PageColumn::Font, "0,Liberation Mono,20,n,n,n,n");
  Pages().SetState(0, true, false);
  Pages().SetState(1, true, true);
  frame->UpdateActions();
  std::optional<QFont> start;
  QString title;
  answer = [&](QDialog& d) {
    if (auto* f = qobject_cast<QFontDialog*>(&d)) {
      start = f->currentFont();
      title = f->windowTitle();
    }
    return int(QDialog::Rejected);
  };
  Command(CommandId::FormatFont);
  ASSERT_TRUE(start.has_value());
  // Arial is drawn with a stand-in here; the chooser shows the one in use.
  EXPECT_EQ(start->family(), QFontInfo(QFont("Arial")).family());
  EXPECT_EQ(start->pointSize(), 12);
  EXPECT_TRUE(start->bold());
  EXPECT_EQ(title.toStdString(), "选择字体");
}

}  // namespace
}  // namespace kelvora

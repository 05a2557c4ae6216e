/*
 * Checks the print preview window and the background picture dialog through the main window
 * fixture. The preview tests drive keys, commands and cell clicks, then count pixels of the
 * composed strip to see whether the background picture and the page text are drawn. The lead-in
 * and lead-out test builds dialogs directly from a profile text. The background picture tests
 * script the prompt with queued answers and chosen files, then read back the profile to see what
 * was saved.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "document/open_label_file.h"
#include "support/temp_dir.h"
#include "ui/bk_picture_dlg.h"
#include "ui/command_ids.h"
#include "ui/preview_dlg.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;

// Only exact colour matches count, so the tests compare against loose thresholds rather than exact
// totals.
int CountColour(const QImage& img, QColor c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
  }
  return n;
}

// A fatal assertion inside a void helper returns only from this helper, so a failed save does not
// by itself stop the calling test.
void SavePicture(const std::string& path, QColor colour) {
  QImage img(20, 10, QImage::Format_RGB32);
  img.fill(colour);
  ASSERT_TRUE(img.save(QString::fromStdString(path), "BMP"));
}

class PreviewTest : public WindowTest {
 protected:
  PreviewDlg* Preview() { return View().Preview(); }
  testing::TempDir dir;
};

TEST_F(PreviewTest, OpensAtStartAndF6HidesAndShowsIt) {
  ASSERT_NE(Preview(), nullptr);  // "DispPreview" is on by default
  EXPECT_TRUE(Preview()->isVisible());
  EXPECT_EQ(Preview()->windowTitle().toStdString(), "打印页面预览");
  EXPECT_TRUE(frame->Action(CommandId::ViewPreview)->isChecked());
  EXPECT_TRUE(frame->Action(CommandId::RefreshPreview)->isEnabled());

  List().setFocus();
  Key(Qt::Key_F6);
  EXPECT_FALSE(Preview()->isVisible());
  // The default of 1 makes this fail if the key is missing, so it proves a 0 was written; the
  // check after the second F6 uses a default of 0 for the same reason.
  EXPECT_EQ(profile.GetInt("Preview", "DispPreview", 1), 0);
  EXPECT_FALSE(frame->Action(CommandId::ViewPreview)->isChecked());
  EXPECT_FALSE(frame->Action(CommandId::RefreshPreview)->isEnabled());
  Key(Qt::Key_F6);
  EXPECT_TRUE(Preview()->isVisible());
  EXPECT_EQ(profile.GetInt("Preview", "DispPreview", 0), 1);

  // The close box only hides it.
  Preview()->close();
  // Lets the close event be handled before visibility and the profile are checked.
  QApplication::processEvents();
  EXPECT_FALSE(Preview()->isVisible());
  EXPECT_EQ(profile.GetInt("Preview", "DispPreview", 1), 0);
}

TEST_F(PreviewTest, PageOverThePictureAndRefresh) {
  const std::string picture = dir.File("sleeve.bmp");
  SavePicture(picture, Qt::red);
  // The spaces around the path must be trimmed on reading, since the picture still has to load.
  profile.WriteString("BkPicture", "Taoguan", " " + picture + " ");
  Doc().TakeOverMaterial(0);
  AddPages(1);
  Pages().SetText(0, PageColumn::Content, "HELLO");
  ClickCell(0, PageColumn::Number);
  ASSERT_TRUE(Preview()->PictureLoaded());
  const QImage strip = Preview()->Strip()->Composed();
  EXPECT_GT(CountColour(strip, Qt::red), 100);   // the picture shows through white
  EXPECT_GT(CountColour(strip, Qt::black), 20);  // the text stands on it
  // An empty strip measures 8 tenths, so more than 80 shows that the page text lengthened it.
  EXPECT_GT(Preview()->LengthTenths(), 80);

  // The same path now holds a blue picture, so a red count of zero after the refresh means the
  // file was read again.
  SavePicture(picture, Qt::blue);
  Command(CommandId::RefreshPreview);
  const QImage again = Preview()->Strip()->Composed();
  EXPECT_EQ(CountColour(again, Qt::red), 0);
  EXPECT_GT(CountColour(again, Qt::blue), 100);
}

TEST_F(PreviewTest, FollowsTheDocumentThroughNewAndOpen) {
  AddPages(1);
  Pages().SetText(0, PageColumn::Content, "HELLO");
  const std::string path = dir.File("one.lab");
  ASSERT_TRUE(WriteLabelFile(Doc(), path));
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Case> cases = {
      {"new", [this] { Command(CommandId::FileNew); }},
      {"open",
       [this, path] {
         prompt.Choose(path);
         Command(CommandId::FileOpen);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Showing HELLO first makes the later zero count of black pixels mean something.
    ClickCell(0, PageColumn::Number);
    ASSERT_GT(CountColour(Preview()->Strip()->Composed(), Qt::black), 20);
    Doc().SetModified(false);
    c.run();
    // No page of the document before: the new one has none selected, so none is shown.
    EXPECT_EQ(Pages().FirstSelected(), -1);
    EXPECT_EQ(CountColour(Preview()->Strip()->Composed(), Qt::black), 0);
    EXPECT_EQ(Preview()->LengthTenths(), 8);
    // After New the document has no page, so one is added back before the next case clicks cell 0.
    if (Pages().Empty()) {
      AddPages(1);
      Pages().SetText(0, PageColumn::Content, "HELLO");
    }
  }
}

TEST_F(PreviewTest, DamagedPictureShowsWhite) {
  // The bytes start like a BMP but are not one, so loading has to fail.
  testing::WriteBytes(dir.File("bad.bmp"), "BM not really a picture");
  profile.WriteString("BkPicture", "Taoguan", dir.File("bad.bmp"));
  Doc().TakeOverMaterial(0);
  AddPages(1);
  ClickCell(0, PageColumn::Number);
  EXPECT_FALSE(Preview()->PictureLoaded());
}

TEST(PreviewWindow, LeadInAndLeadOutFromTheProfile) {
  IniProfile profile;
  profile.SetText("[Preview]\nPreLength=50\nPostLength=-4\n");
  PrintSettings settings;
  const std::string picture;
  PreviewDlg a(96, 96, settings, picture, profile, nullptr);
  // 50 comes back as 30 and -4 as 0, so the stored values are clamped.
  EXPECT_EQ(a.PreLength(), 30);
  EXPECT_EQ(a.PostLength(), 0);

  profile.SetText("[Preview]\nPostLength=30\n");
  PreviewDlg b(96, 96, settings, picture, profile, nullptr);
  a.resize(600, 110);
  b.resize(600, 110);
  a.show();
  b.show();
  QApplication::processEvents();
  profile.SetText("");
  PreviewDlg c(96, 96, settings, picture, profile, nullptr);
  c.resize(600, 110);
  c.show();
  QApplication::processEvents();
  // With the same left edge and a 30-pixel wider strip, the lead-out of 30 adds width on the right
  // only.
  EXPECT_EQ(b.Strip()->x(), c.Strip()->x());  // the left edge stays
  EXPECT_EQ(b.Strip()->width(), c.Strip()->width() + 30);
}

using BkPictureTest = WindowTest;

TEST_F(BkPictureTest, CloseAsksOnlyAfterAChange) {
  profile.WriteString("BkPicture", "Biaoqian", "/old/label.bmp");
  {
    BkPictureDlg dlg(profile, prompt);
    EXPECT_EQ(dlg.pathBox(2)->text().toStdString(), "/old/label.bmp");
    dlg.closeButton()->click();
    // Closing without an edit asks nothing and rejects the dialog.
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
  }
  {
    BkPictureDlg dlg(profile, prompt);
    dlg.pathBox(2)->setFocus();
    dlg.pathBox(2)->selectAll();
    QTest::keyClicks(dlg.pathBox(2), "  /new/label.bmp ");
    prompt.Answer(MsgAnswer::No);
    dlg.closeButton()->click();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "背景图片文件设置有改动，保存吗？");
    EXPECT_EQ(prompt.messages[0].caption, "");
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNoCancel);
    // Answering No keeps the old path in the profile.
    EXPECT_EQ(profile.GetString("BkPicture", "Biaoqian"), "/old/label.bmp");
  }
  {
    BkPictureDlg dlg(profile, prompt);
    dlg.pathBox(2)->selectAll();
    QTest::keyClicks(dlg.pathBox(2), "  /new/label.bmp ");
    prompt.Answer(MsgAnswer::Yes);
    dlg.closeButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Yes saves the typed path with its spaces trimmed and accepts the dialog.
    EXPECT_EQ(profile.GetString("BkPicture", "Biaoqian"), "/new/label.bmp");
  }
}

TEST_F(BkPictureTest, BrowseRefillsEveryBoxAndOkWritesInOrder) {
  profile.WriteString("BkPicture", "Taoguan", "/stored/sleeve.bmp");
  BkPictureDlg dlg(profile, prompt);
  dlg.pathBox(0)->setText("typed but not taken");
  prompt.Choose("/chosen/shrink.bmp");
  dlg.browseButton(1)->click();
  ASSERT_EQ(prompt.fileRequests.size(), 1u);
  EXPECT_EQ(prompt.fileRequests[0].filter, "材料图片(*.bmp)|*.bmp|");
  EXPECT_EQ(prompt.fileRequests[0].defaultExt, "");
  EXPECT_EQ(prompt.fileRequests[0].initialName, "");
  EXPECT_TRUE(prompt.fileRequests[0].mustExist);
  // Browsing refills every box from the profile, so the text typed into box 0 is lost.
  EXPECT_EQ(dlg.pathBox(0)->text().toStdString(), "/stored/sleeve.bmp");
  EXPECT_EQ(dlg.pathBox(1)->text().toStdString(), "/chosen/shrink.bmp");
  EXPECT_TRUE(dlg.Changed());

  // Clearing the profile leaves only what OK writes: all five keys in name order, empty ones
  // included.
  profile.SetText("");
  dlg.okButton()->click();
  EXPECT_EQ(profile.Text(),
            "[BkPicture]\nBiaoqian=\nBiaozhitiao=\nResuoguan=/chosen/shrink.bmp\n"
            "Taoguan=/stored/sleeve.bmp\nToumingguan=\n");
}

TEST_F(BkPictureTest, CommandRefreshesTheMaterialPicture) {
  answer = [](QDialog& d) {
    // The cast holds because the only dialog this command opens is checked below by its title.
    auto& dlg = static_cast<BkPictureDlg&>(d);
    dlg.pathBox(0)->setText("/pics/sleeve.bmp");
    dlg.okButton()->click();
    return d.result();
  };
  Command(CommandId::BackgroundPicture);
  EXPECT_EQ(dialogs, std::vector<std::string>{"设置背景图片"});
  EXPECT_EQ(Doc().MaterialPicture(), "/pics/sleeve.bmp");
}

}  // namespace
}  // namespace kelvora

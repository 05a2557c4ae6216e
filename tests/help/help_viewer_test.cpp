/*
 * Tests for finding, opening and browsing the user manual in its viewer window. Candidate places
 * come from the working folder, the program's folder and a data folder, and the first readable
 * file among them wins. Other tests override that list with SetUserManualCandidates, call
 * ShowUserManual with a parent widget, then drive the one shared window that UserManualWindow
 * returns. The fixture undoes the override and deletes that window after each test, so every test
 * starts with no viewer and the default places.
 */
#include "ui/help_viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>

#include "manual_file.h"
#include "support/scoped_language.h"
#include "support/temp_dir.h"

namespace kelvora::testing {
namespace {

// Expected both as the index page's document title and as the window title while that page is
// shown.
const QString kIndexTitle = QStringLiteral("Kelvora 标签打印程序 使用手册");

QString Q(const std::string& s) { return QString::fromStdString(s); }

class ManualTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the viewer goes away while `owner` and the temporary
  // folder still exist; deleting when no window was made is a no-op.
  ~ManualTest() override {
    SetUserManualCandidates({});
    delete UserManualWindow();
  }
  // A copy of the built manual at `path` (folders made as needed).
  static QString CopyManual(const std::string& path) {
    // Nested targets such as share/kelvora/Kelvora.chm need their folders made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, ReadBytes(BuiltManual()));
    return Q(path);
  }
  // Keeps only the first third of the manual; FindUserManual and ShowUserManual are expected to
  // treat this file as unreadable.
  static QString Damaged(const std::string& path) {
    std::string bytes = ReadBytes(BuiltManual());
    WriteBytes(path, bytes.substr(0, bytes.size() / 3));
    return Q(path);
  }
  // Counts top-level viewers, so a test can show that a second ShowUserManual reuses the window
  // instead of adding one.
  static int ViewerCount() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<HelpViewer*>(w) != nullptr;
    return n;
  }

  TempDir dir;
  // The parent passed to ShowUserManual, and the window the viewer is centred over.
  QWidget owner;
};

TEST_F(ManualTest, LooksInTheWorkingFolderThenBesideTheProgramThenTheDataFolder) {
  // The third place is derived from the program folder: /opt/kelvora/bin gives
  // /opt/kelvora/share/kelvora/Kelvora.chm.
  QStringList places = UserManualCandidates("/home/u/labels", "/opt/kelvora/bin");
  ASSERT_GE(places.size(), 3);
  EXPECT_EQ(places[0], "/home/u/labels/Kelvora.chm");
  EXPECT_EQ(places[1], "/opt/kelvora/bin/Kelvora.chm");
  EXPECT_EQ(places[2], "/opt/kelvora/share/kelvora/Kelvora.chm");
  EXPECT_TRUE(places.last().endsWith("/kelvora/Kelvora.chm")) << places.last().toStdString();

  // Started from its own folder, the program looks there once.
  QStringList same = UserManualCandidates("/opt/kelvora/bin", "/opt/kelvora/bin");
  // When both folders are the same, that path is listed once, not twice.
  EXPECT_EQ(same.count("/opt/kelvora/bin/Kelvora.chm"), 1);
}

TEST_F(ManualTest, TheFirstReadableManualWinsAndDamagedOnesArePassedOver) {
  REQUIRE_BUILT_MANUAL();
  const QString missing = Q(dir.File("work/Kelvora.chm"));
  const QString damaged = Damaged(dir.File("Kelvora.chm"));
  const QString beside = CopyManual(dir.File("bin/Kelvora.chm"));
  const QString installed = CopyManual(dir.File("share/kelvora/Kelvora.chm"));

  // Missing and damaged files are skipped; the second call shows that list order, not folder,
  // decides between two good copies.
  EXPECT_EQ(FindUserManual({missing, damaged, beside, installed}), beside);
  EXPECT_EQ(FindUserManual({installed, beside}), installed);
  EXPECT_EQ(FindUserManual({missing, damaged}), std::nullopt);
  EXPECT_EQ(FindUserManual(QStringList{}), std::nullopt);
}

TEST_F(ManualTest, TheWorkingFolderComesFirst) {
  REQUIRE_BUILT_MANUAL();
  const QString here = CopyManual(dir.File("Kelvora.chm"));
  // With no arguments the candidates start from the current working folder.
  ScopedWorkingDir cd(dir.Path());
  EXPECT_EQ(UserManualCandidates().value(0), here);
  EXPECT_EQ(FindUserManual(), here);
}

TEST_F(ManualTest, TheEnglishWindowOpensTheEnglishEdition) {
  ScopedLanguage english(Language::English);
  // Under English the file name changes in every place, not only in the first.
  EXPECT_EQ(UserManualName(), "Kelvora_en.chm");
  for (const QString& place : UserManualCandidates("/home/u/labels", "/opt/kelvora/bin")) {
    EXPECT_TRUE(place.endsWith("/Kelvora_en.chm")) << place.toStdString();
  }
  const std::string edition = KELVORA_TEST_CHM_EN;
  // An empty path means the English edition was not built, so the rest cannot run.
  if (edition.empty()) GTEST_SKIP() << "this build has no Kelvora_en.chm (chmcmd missing)";
  // Both editions side by side: the English one is taken.
  REQUIRE_BUILT_MANUAL();
  CopyManual(dir.File("Kelvora.chm"));
  WriteBytes(dir.File("Kelvora_en.chm"), ReadBytes(edition));
  ScopedWorkingDir cd(dir.Path());
  EXPECT_EQ(FindUserManual(), Q(dir.File("Kelvora_en.chm")));
  ASSERT_TRUE(ShowUserManual(&owner));
  HelpViewer* viewer = UserManualWindow();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->ChmPath(), Q(dir.File("Kelvora_en.chm")));
  EXPECT_EQ(viewer->windowTitle(), "Kelvora Label Printing User Manual");
  // Only the manual follows the language; the viewer's own labels stay untranslated because no
  // translation is loaded.
  EXPECT_EQ(viewer->findChild<QToolButton*>("back")->text(), "后退");  // no translation loaded here

  // The contents pane is wide enough for every title, however deep it stands.
  QApplication::processEvents();
  QTreeWidget* contents = viewer->Contents();
  ASSERT_TRUE(contents->isVisible());
  // Each title must fit: the item's indented left edge plus the text's advance width may not pass
  // the viewport's width.
  const QFontMetrics fm(contents->font());
  int titles = 0;
  for (QTreeWidgetItemIterator it(contents); *it; ++it, ++titles) {
    const QRect r = contents->visualItemRect(*it);
    EXPECT_LE(r.left() + fm.horizontalAdvance((*it)->text(0)), contents->viewport()->width())
        << (*it)->text(0).toStdString();
  }
  EXPECT_GT(titles, 10);
  // A horizontal scroll range above zero would mean some title was still cut off.
  EXPECT_EQ(contents->horizontalScrollBar()->maximum(), 0);
}

TEST_F(ManualTest, ShowsTheIndexPageWithItsTitle) {
  REQUIRE_BUILT_MANUAL();
  SetUserManualCandidates({CopyManual(dir.File("Kelvora.chm"))});
  ASSERT_TRUE(ShowUserManual(&owner));
  HelpViewer* viewer = UserManualWindow();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  // A fresh viewer opens at the index page.
  EXPECT_EQ(viewer->Browser()->source().path(), "/index.htm");
  EXPECT_EQ(viewer->Browser()->documentTitle(), kIndexTitle);
  EXPECT_EQ(viewer->windowTitle(), kIndexTitle);
  EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("快速入门")));

  // The picture on the first page comes out of the .chm as well.
  QVariant png = viewer->Browser()->loadResource(QTextDocument::ImageResource,
                                                 HelpViewer::TopicUrl("images/main_window.png"));
  EXPECT_FALSE(QImage::fromData(png.toByteArray()).isNull());

  // A second call reuses the window, now on the copy found then, and goes back to the first page.
  viewer->ShowTopic("format.htm#fit");
  // Leaves the index first, so the later title check proves that showing again returns to the
  // first page.
  EXPECT_NE(viewer->windowTitle(), kIndexTitle);
  // The new candidate makes the reused window switch files; a disabled back button shows its
  // history was cleared.
  SetUserManualCandidates({CopyManual(dir.File("other/Kelvora.chm"))});
  ASSERT_TRUE(ShowUserManual(&owner));
  EXPECT_EQ(UserManualWindow(), viewer);
  EXPECT_EQ(ViewerCount(), 1);
  EXPECT_EQ(viewer->ChmPath(), Q(dir.File("other/Kelvora.chm")));
  EXPECT_EQ(viewer->windowTitle(), kIndexTitle);
  EXPECT_GT(viewer->Contents()->topLevelItemCount(), 0);
  EXPECT_FALSE(viewer->findChild<QToolButton*>("back")->isEnabled());
}

TEST_F(ManualTest, LinksContentsAndHistoryMoveBetweenPages) {
  REQUIRE_BUILT_MANUAL();
  SetUserManualCandidates({CopyManual(dir.File("Kelvora.chm"))});
  ASSERT_TRUE(ShowUserManual(&owner));
  HelpViewer* viewer = UserManualWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));

  // A click on the contents entry of the escapes page.
  QTreeWidget* contents = viewer->Contents();
  auto found = contents->findItems(QStringLiteral("页面内容：转义符和顺序号"),
                                   Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1);
  // Scrolling brings the entry into view so the click at its rectangle's centre lands on it.
  contents->scrollToItem(found[0]);
  QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                    contents->visualItemRect(found[0]).center());
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("页面内容：转义符和顺序号"));
  EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("L1-\\A10120")));

  // A link inside a page, then back twice.
  viewer->Browser()->setSource(viewer->Browser()->source().resolved(QUrl("cli.htm")));
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("命令行工具 kelvora-cli"));
  auto* back = viewer->findChild<QToolButton*>("back");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->text(), QStringLiteral("后退"));
  // Each back step undoes one move: first the link, then the contents click.
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("页面内容：转义符和顺序号"));
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(viewer->windowTitle(), kIndexTitle);
  EXPECT_FALSE(back->isEnabled());
}

TEST_F(ManualTest, AltLeftGoesBackWhereverTheFocusIs) {
  REQUIRE_BUILT_MANUAL();
  SetUserManualCandidates({CopyManual(dir.File("Kelvora.chm"))});
  ASSERT_TRUE(ShowUserManual(&owner));
  HelpViewer* viewer = UserManualWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
  // Key clicks need the viewer to be the active window to reach the focused child.
  QApplication::setActiveWindow(viewer);
  viewer->ShowTopic("cli.htm");
  const QString cli = viewer->windowTitle();
  ASSERT_NE(cli, kIndexTitle);

  // Every round ends on the cli page again, so both focus targets start from the same state.
  for (QWidget* focus :
       {static_cast<QWidget*>(viewer->Contents()), static_cast<QWidget*>(viewer->Browser())}) {
    SCOPED_TRACE(focus->metaObject()->className());
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(viewer->windowTitle(), kIndexTitle);  // one page back, not two
    QTest::keyClick(focus, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(viewer->windowTitle(), cli);
  }
}

TEST_F(ManualTest, OpensOverTheWindowItIsCalledFrom) {
  REQUIRE_BUILT_MANUAL();
  SetUserManualCandidates({CopyManual(dir.File("Kelvora.chm"))});
  // A known, visible parent gives the viewer a fixed centre to line up with.
  owner.setGeometry(600, 300, 500, 400);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  ASSERT_TRUE(ShowUserManual(&owner));
  HelpViewer* viewer = UserManualWindow();
  ASSERT_NE(viewer, nullptr);
  const QPoint centre = viewer->frameGeometry().center();
  // Allows a few pixels of rounding between the two frame centres.
  EXPECT_LE((centre - owner.frameGeometry().center()).manhattanLength(), 4);
}

TEST_F(ManualTest, NoManualOrOnlyADamagedOneShowsNothing) {
  // The only candidate does not exist yet, so nothing is shown and no window is made.
  SetUserManualCandidates({Q(dir.File("Kelvora.chm"))});
  EXPECT_FALSE(ShowUserManual(&owner));
  EXPECT_EQ(UserManualWindow(), nullptr);

  // Starts like a manual file but holds nothing more; it must still be refused.
  WriteBytes(dir.File("Kelvora.chm"), "ITSF but nothing else");
  EXPECT_FALSE(ShowUserManual(&owner));
  // Making a damaged copy needs the built manual, so that case runs only when one exists.
  if (!BuiltManual().empty()) {
    Damaged(dir.File("Kelvora.chm"));
    EXPECT_FALSE(ShowUserManual(&owner));
  }
  // No refused attempt may leave a viewer window behind.
  EXPECT_EQ(ViewerCount(), 0);
}

}  // namespace
}  // namespace kelvora::testing

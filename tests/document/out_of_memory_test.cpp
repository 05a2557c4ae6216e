// Every command that grows the document, with memory running out at each of its allocations in
// turn: the command ends with "申请不到系统运行所需的内存！" and the document as it was, or (when
// the failure comes after the document changed) with the document as the command leaves it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>

#include "document/clipboard_block.h"
#include "document/clipboard_commands.h"
#include "document/document_files.h"
#include "document/open_label_file.h"
#include "document/out_of_memory.h"
#include "document/text_import.h"
#include "platform/messages.h"
#include "platform/profile_keys.h"
#include "support/failing_allocation.h"
#include "support/fake_clipboard.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// A document of three pages, the second selected, with pictures for two materials.
struct World {
  World() {
    profile.WriteString(PROFILE_BKPICTURE, "Taoguan", "/pics/tao.bmp");
    profile.WriteString(PROFILE_BKPICTURE, "Biaoqian", "/pics/biao.bmp");
    doc.TakeOverMaterial(0);
    std::vector<LabelPage> pages(3, LabelPage::NewPage());
    for (int i = 0; i < 3; ++i)
      pages[static_cast<size_t>(i)][PageColumn::Content] = "p" + std::to_string(i + 1);
    pages[2][PageColumn::Frame] = "\xb7\xbd\xbf\xf2";  // 方框
    doc.Pages().InsertPages(0, pages, false);
    doc.Pages().SetState(1, true, true);
  }
  testing::ScriptedPrompt prompt;
  IniProfile profile;
  LabelDocument doc{prompt, profile};
  DocumentFiles files{doc};
  testing::FakeClipboard clipboard;
  ClipboardCommands clip{doc, clipboard};
};

// Everything of a document a command may change.
struct State {
  std::vector<std::array<std::string, PAGE_COLUMN_COUNT>> pages;
  std::vector<int> flags;  // 1 selected, 2 focused
  bool columns;
  int material, diameter, tenths;
  PrintMode mode;
  std::string picture;
  bool modified;
  std::string path;
  std::vector<std::string> recent;

  State(LabelDocument& doc, const DocumentFiles& files)
      : columns(doc.Pages().ColumnsAreSetUp()),
        material(doc.Settings().material),
        diameter(doc.Settings().diameter),
        tenths(doc.Settings().diameterTenths),
        mode(doc.Settings().printMode),
        picture(doc.MaterialPicture()),
        modified(doc.IsModified()),
        path(files.Path()),
        recent(files.Recent().Entries()) {
    const PageStore& s = doc.Pages();
    for (int i = 0; i < s.Count(); ++i) {
      pages.push_back(s.Page(i).texts);
      flags.push_back((s.IsSelected(i) ? 1 : 0) + (s.IsFocused(i) ? 2 : 0));
    }
  }
  bool operator==(const State&) const = default;
};

class OutOfMemory : public ::testing::Test {
 protected:
  OutOfMemory() {
    // Two pages, material 2 diameter 1, graphic mode.
    testing::ScriptedPrompt p;
    IniProfile prof;
    LabelDocument other(p, prof);
    std::vector<LabelPage> pages(2, LabelPage::NewPage());
    pages[0][PageColumn::Content] = "file-1";
    pages[1][PageColumn::Content] = "file-2";
    pages[1][PageColumn::Length] = "\xbe\xd3\xd6\xd0,30";  // 居中,30
    other.Pages().InsertPages(0, pages, false);
    other.Settings().material = 2;
    other.Settings().diameter = 1;
    other.Settings().printMode = PrintMode::Graphic;
    lab = dir.File("two.lab");
    EXPECT_TRUE(WriteLabelFile(other, lab));
    txt = dir.File("lines.txt");
    WriteBytes(txt, "line A\r\n\xb1\xea\xc7\xa9\r\nline C");
  }

  // Runs the command once as it should go, then once for every allocation it makes with that one
  // failing, each time on a fresh document.
  void Check(const char* name, const std::function<void(World&)>& prepare,
             const std::function<void(World&)>& command) {
    SCOPED_TRACE(name);
    std::unique_ptr<World> w = std::make_unique<World>();
    prepare(*w);
    const State before(w->doc, w->files);
    command(*w);
    const State after(w->doc, w->files);
    ASSERT_NE(before, after);
    ASSERT_TRUE(w->prompt.Texts().empty() || w->prompt.Texts().back() != Text(Msg::NoMemory));

    int restored = 0;
    const int failures = testing::ForEveryFailingAllocation(
        [&] {
          w = std::make_unique<World>();
          prepare(*w);
        },
        [&] { EXPECT_NO_THROW(command(*w)); },
        [&] {
          const State now(w->doc, w->files);
          const auto texts = w->prompt.Texts();
          const bool told =
              std::find(texts.begin(), texts.end(), Text(Msg::NoMemory)) != texts.end();
          if (now == before) {
            ++restored;
            EXPECT_TRUE(told) << "a failure that left the document as it was went untold";
          } else {
            EXPECT_TRUE(now == after) << "a failure left the document half changed";
          }
        });
    EXPECT_GT(failures, 0);
    EXPECT_GT(restored, 0);
  }

  TempDir dir;
  std::string lab, txt;
};

TEST_F(OutOfMemory, OpenAndRecentFile) {
  Check(
      "open", [](World&) {}, [&](World& w) { w.files.OpenDocumentFile(lab); });
  Check(
      "recent file", [&](World& w) { w.files.Recent().Add(lab); },
      [](World& w) { w.files.OnOpenRecentFile(1); });
}

TEST_F(OutOfMemory, Import) {
  Check(
      "text file", [](World&) {}, [&](World& w) { ImportPagesFromFile(w.doc, txt); });
  Check(
      "label file", [](World&) {}, [&](World& w) { ImportPagesFromFile(w.doc, lab); });
}

TEST_F(OutOfMemory, PasteAndInsert) {
  Check(
      "paste with pages left over",
      [](World& w) {
        w.doc.Pages().SetState(2, true, false);
        w.clip.OnEditCopy();  // pages 2 and 3
        w.doc.Pages().ClearSelection();
        w.doc.Pages().SetState(0, true, true);
        w.prompt.Answer(MsgAnswer::Yes);
      },
      [](World& w) { w.clip.OnEditPaste(); });
  Check(
      "insert page", [](World&) {}, [](World& w) { w.doc.OnInsertPage(); });
  Check(
      "append page after the last",
      [](World& w) {
        w.doc.Pages().ClearSelection();
        w.doc.Pages().SetState(w.doc.Pages().Count() - 1, true, true);
      },
      [](World& w) { w.doc.OnAppendPage(); });
}

// Saving over a file with two names, memory running out at each allocation in turn: the save
// says so and fails, nothing is thrown, and both names keep one file with either all the old or
// all the new bytes.
TEST_F(OutOfMemory, SaveOverAFileWithTwoNames) {
  const std::string a = dir.File("a.lab"), b = dir.File("b.lab");
  WriteBytes(a, "old bytes");
  ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
  std::unique_ptr<World> w;
  std::string saved;
  const int failures = testing::ForEveryFailingAllocation(
      [&] {
        w = std::make_unique<World>();
        WriteBytes(a, "old bytes");
      },
      [&] {
        bool ok = false;
        EXPECT_NO_THROW(ok = WriteLabelFile(w->doc, a));
        saved = ok ? "saved" : "failed";
      },
      [&] {
        const std::string bytes = testing::ReadBytes(b);
        EXPECT_EQ(bytes, testing::ReadBytes(a));
        if (saved == "failed") {
          EXPECT_EQ(bytes, "old bytes");
          EXPECT_EQ(w->prompt.Texts(), std::vector<std::string>{Text(Msg::NoMemory)});
        } else {
          EXPECT_EQ(bytes, EncodeLabelFile(w->doc.Pages(), w->doc.Settings()));
        }
      });
  EXPECT_GT(failures, 0);
  EXPECT_EQ(testing::ReadBytes(b), EncodeLabelFile(w->doc.Pages(), w->doc.Settings()));
}

}  // namespace
}  // namespace kelvora

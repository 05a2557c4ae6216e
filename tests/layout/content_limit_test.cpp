// A page's content never grows beyond what the label project file holds (1024 bytes): every way
// in cuts it there, on a whole character and with the program's message, so that saving writes
// the page as it is shown. Text that fits the head can be that long: control bytes take no room.
#include <gtest/gtest.h>

#include <functional>

#include "document/clipboard_block.h"
#include "document/clipboard_commands.h"
#include "document/content_limit.h"
#include "document/doc_fixture.h"
#include "document/label_file.h"
#include "layout/cell_change.h"
#include "layout/table_import.h"
#include "platform/messages.h"
#include "support/fake_clipboard.h"

namespace kelvora {
namespace {

// 1023 control bytes, then "线" straddling byte 1024, then a letter: it fits the head, and a
// cut at 1024 bytes would split the character.
const std::string kLong = std::string(1023, '\x01') + "\xCF\xDF" + "A";
const std::string kKept(1023, '\x01');

class ContentLimitTest : public testing::DocTest {
 protected:
  ContentLimitTest() {
    AddPages({"p1", "p2"});
    Select({0});
  }
  CharMetricsSource metrics{nullptr, 96, 96};
  testing::FakeClipboard clipboard;
};

TEST_F(ContentLimitTest, EveryWayInCutsOnAWholeCharacterWithTheMessage) {
  struct Case {
    const char* name;
    std::function<void()> run;
    int row;              // where the content lands
    std::string message;  // what the user is told
  };
  const Case cases[] = {
      {"typed",
       [this] {
         const CellEditResult r = EditPageCell(doc, metrics, 1, PageColumn::Content, kLong);
         EXPECT_TRUE(r.changed);
         prompt.Warn(r.message);  // the window shows it once the editor has gone
       },
       1, Text(Msg::ContentCut)},
      {"pasted",
       [this] {
         LabelPage page = LabelPage::NewPage();
         page[PageColumn::Content] = kLong;
         std::string body;
         for (int c = PageColumn::Content; c <= PageColumn::Repeat; ++c) body += page[c] + "\r\n";
         clipboard.block =
             std::string("\r\n") + char(body.size() >> 8) + char(body.size()) + body + '\0';
         ClipboardCommands(doc, clipboard).OnEditPaste();
       },
       0, Text(Msg::ContentCut)},
      {"imported from a table",
       [this] {
         Table table;
         table.rows.push_back({1, {"A"}});
         table.columns = 1;
         TableImportOptions options;
         options.templateText = std::string(1023, '\x01') + "\xCF\xDF{A}";
         EXPECT_EQ(ImportTablePages(doc, table, options, metrics), 1);
       },
       1, Format(Msg::TableImportCut, 1, 1)},  // counted in the summary
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompt.Reset();
    c.run();
    EXPECT_EQ(doc.Pages().GetText(c.row, PageColumn::Content), kKept);
    ASSERT_EQ(prompt.Texts(), std::vector<std::string>{c.message});
    // Saved and read again, the page is the same.
    const std::string bytes = EncodeLabelFile(doc.Pages(), doc.Settings());
    const LabelFileContents file = ParseLabelFile(bytes);
    ASSERT_GT(file.pages.size(), static_cast<size_t>(c.row));
    EXPECT_EQ(file.pages[static_cast<size_t>(c.row)].content, kKept);
  }
}

TEST(ContentLimit, CutsOnlyWhatIsTooLong) {
  std::string s(1024, 'x');
  EXPECT_FALSE(CutContentToLimit(s));
  EXPECT_EQ(s.size(), 1024u);
  s = std::string(1022, 'x') + "\xCF\xDF" + "y";
  EXPECT_TRUE(CutContentToLimit(s));
  EXPECT_EQ(s, std::string(1022, 'x') + "\xCF\xDF");
}

}  // namespace
}  // namespace kelvora

// Text mode and Chinese: one question before the job, naming the pages, and a job that then leaves
// the Chinese out without a word per page.
#include "print/job/text_mode_chinese.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "print/job/print_job.h"
#include "print/stream/stream_decoder.h"
#include "support/scoped_language.h"
#include "support/scripted_job_dialog.h"
#include "support/scripted_prompt.h"

namespace kelvora {
namespace {

using testing::ScriptedJobDialog;
using testing::ScriptedPrompt;

PageStore Pages(const std::vector<const char*>& contents) {
  PageStore store;
  std::vector<LabelPage> pages;
  for (const char* c : contents) {
    LabelPage p = LabelPage::NewPage();
    p[PageColumn::Content] = Utf8ToGbk(c);
    pages.push_back(p);
  }
  store.InsertPages(0, pages, false);
  return store;
}

PrintSettings Text() {
  PrintSettings s;
  s.printMode = PrintMode::Text;
  return s;
}

TEST(TextModeChinese, WhichPagesAndHowTheyAreNamed) {
  PageStore store = Pages({"W1", "控制-01", "A", "B汉", "\\V41", "字", "字", "x\\汉n"});
  EXPECT_EQ(PagesWithChinese(store, Text()), (std::vector<int>{1, 3, 5, 6, 7}));
  EXPECT_EQ(PageNumbersText({1, 3, 5, 6, 7}), "第2、4、6-8页");
  PrintSettings graphic = Text();
  graphic.printMode = PrintMode::Graphic;
  EXPECT_TRUE(PagesWithChinese(store, graphic).empty());  // graphic mode prints them
  PrintSettings selected = Text();
  selected.selectedOnly = true;
  store.SetState(3, true, false);
  store.SetState(4, true, false);
  EXPECT_EQ(PagesWithChinese(store, selected), (std::vector<int>{3}));

  // Many pages: a dozen runs, then the count.
  std::vector<int> every;
  for (int r = 0; r < 60; r += 2) every.push_back(r);
  EXPECT_EQ(PageNumbersText(every), "第1、3、5、7、9、11、13、15、17、19、21、23等，共30页");
  const ScopedLanguage english(Language::English);
  EXPECT_EQ(PageNumbersText({0, 1, 2, 9}), "Pages 1-3, 10");
  EXPECT_EQ(PageNumbersText(every).substr(0, 15), "Pages 1, 3, 5, ");
  EXPECT_TRUE(PageNumbersText(every).ends_with(", 23 ... (30 in all)")) << PageNumbersText(every);
}

TEST(TextModeChinese, OneQuestionAndItsThreeAnswers) {
  const PageStore store = Pages({"W1", "控制-01", "控制-02"});
  struct Case {
    MsgAnswer answer;
    bool goesOn;
    PrintMode mode;
    bool withoutChinese;
  };
  const Case cases[] = {
      {MsgAnswer::Yes, true, PrintMode::Graphic, false},
      {MsgAnswer::No, true, PrintMode::Text, true},
      {MsgAnswer::Cancel, false, PrintMode::Text, false},
  };
  for (const Case& c : cases) {
    ScriptedPrompt prompt;
    prompt.Answer(c.answer);
    PrintSettings s = Text();
    EXPECT_EQ(AskTextModeChinese(store, s, prompt), c.goesOn);
    ASSERT_EQ(prompt.messages.size(), 1u);
    const MessageRequest& q = prompt.messages[0];
    EXPECT_EQ(q.text,
              "第2-3页含有汉字。打印机的字体中没有汉字，以文本方式打印时这些汉字将被忽略。\n\n"
              "改用图形方式打印吗？");
    EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_EQ(q.yesText, "图形方式打印");
    EXPECT_EQ(q.noText, "忽略汉字打印");
    EXPECT_EQ(s.printMode, c.mode);
    EXPECT_EQ(s.withoutChinese, c.withoutChinese);
  }
  // Nothing to ask: no question, the job goes on as it was.
  ScriptedPrompt quiet;
  PrintSettings s = Text();
  EXPECT_TRUE(AskTextModeChinese(Pages({"W1", "W2"}), s, quiet));
  EXPECT_TRUE(quiet.messages.empty());
  EXPECT_EQ(s.printMode, PrintMode::Text);
}

// Answered "without the Chinese" before the job: the job leaves it out and says nothing more; a
// job whose question nobody asked still tells it once per page.
TEST(TextModeChinese, TheJobTellsNoMoreOnceAsked) {
  const PageStore store = Pages({"控制-01", "控制-02"});
  for (const bool asked : {false, true}) {
    PrintSettings s = Text();
    s.withoutChinese = asked;
    CollectingSink sink;
    ScriptedJobDialog dialog;
    PrintJob job(store, s, sink, dialog);
    ASSERT_EQ(job.Run(), Sent::Written);
    EXPECT_EQ(dialog.prompt.messages.size(), asked ? 0u : 2u);
    int texts = 0;
    for (const DecodedCommand& c : DecodeStream(sink.Bytes())) {
      for (const std::string& l : DecodedLines(c)) {
        if (l.rfind("TEXT ", 0) == 0) {
          ++texts;
          EXPECT_TRUE(l == "TEXT 2d3031" || l == "TEXT 2d3032") << l;  // "-01", "-02"
        }
      }
    }
    EXPECT_EQ(texts, 2);
  }
}

}  // namespace
}  // namespace kelvora

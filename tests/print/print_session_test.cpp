// The print session: the job runs on the session's own thread through the real port and writer
// thread; the front end gets typed events there, in order, answers the job's requests, and
// stops the job through the session.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "fake_canvas.h"
#include "platform/gbk.h"
#include "print/session/print_session.h"
#include "support/fast_link_config.h"
#include "support/pty_pair.h"
#include "support/scripted_job_dialog.h"
#include "support/unit_boundaries.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::FastLinkConfig;

void AddPages(PageStore& store, const std::vector<const char*>& contents) {
  std::vector<LabelPage> pages;
  for (const char* c : contents) {
    LabelPage p = LabelPage::NewPage();
    p[PageColumn::Number] = std::to_string(pages.size() + 1);
    p[PageColumn::Content] = Utf8ToGbk(c);
    pages.push_back(std::move(p));
  }
  store.InsertPages(0, std::move(pages), false);
}

CanvasMaker Fake() {
  return [](int w, int h) { return std::make_unique<testing::FakeCanvas>(w, h); };
}

std::string Collected(const PageStore& store, const PrintSettings& s) {
  CollectingSink sink;
  testing::ScriptedJobDialog dialog;
  PrintJob job(store, s, sink, dialog);
  job.SetCanvasMaker(Fake());
  EXPECT_EQ(job.Run(), Sent::Written);
  return sink.Bytes();
}

// Keeps every event with the thread it came on, and answers as the scripted prompt says.
class Recorder : public SessionListener {
 public:
  void OnEvent(const SessionEvent& e) override {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(e);
    threads.push_back(std::this_thread::get_id());
    if (onEvent) onEvent(e);
  }
  MsgAnswer Answer(const MessageRequest& request) override {
    threads.push_back(std::this_thread::get_id());
    return prompt.Message(request);
  }
  FontReplaceAnswer AnswerReplacementFont() override { return {}; }

  template <typename T>
  int Count() const {
    int n = 0;
    for (const SessionEvent& e : events) n += std::holds_alternative<T>(e) ? 1 : 0;
    return n;
  }

  std::mutex mutex;
  std::vector<SessionEvent> events;
  std::vector<std::thread::id> threads;
  testing::ScriptedPrompt prompt;
  std::function<void(const SessionEvent&)> onEvent;
};

TEST(PrintSession, RunsTheJobOnItsOwnThreadAndReportsEveryStepInOrder) {
  PageStore store;
  AddPages(store, {"CABLE-\\A10103", "X1", "线缆"});
  for (PrintMode mode : {PrintMode::Text, PrintMode::Graphic}) {
    PrintSettings s;
    s.printMode = mode;
    const std::string expected = Collected(store, s);
    testing::PtyPair pty;
    pty.StartReading();
    Recorder front;
    SessionSetup setup;
    setup.config = FastLinkConfig(pty.SlavePath(), mode == PrintMode::Text);
    setup.watchdogPeriod = 20ms;
    PrintSession session(setup, front);
    const PrintJob& job = session.SetPrintJob(store, s, {}, Fake());
    const int64_t planned = job.PlannedUnits();
    const StartedJob started = session.Run();
    EXPECT_FALSE(session.Running());
    EXPECT_TRUE(started.portOpened) << static_cast<int>(mode);
    EXPECT_EQ(started.outcome.end, JobEnd::Printed) << static_cast<int>(mode);
    EXPECT_EQ(pty.WaitFor(expected.size(), 10s), expected) << static_cast<int>(mode);

    // Every event and request on the session's thread, none on the caller's.
    ASSERT_FALSE(front.threads.empty());
    for (std::thread::id t : front.threads) {
      EXPECT_NE(t, std::this_thread::get_id()) << static_cast<int>(mode);
      EXPECT_EQ(t, front.threads.front()) << static_cast<int>(mode);
    }
    // The end comes once, last, with what the caller got.
    ASSERT_TRUE(std::holds_alternative<SessionFinished>(front.events.back()))
        << static_cast<int>(mode);
    EXPECT_EQ(front.Count<SessionFinished>(), 1);
    EXPECT_EQ(std::get<SessionFinished>(front.events.back()).started.outcome.count.sent, planned);
    // The units reached the printer one after another, up to the whole job.
    int64_t last = 0;
    for (const SessionEvent& e : front.events) {
      if (const auto* u = std::get_if<UnitsSent>(&e)) {
        EXPECT_GT(u->count.sent, last) << static_cast<int>(mode);
        last = u->count.sent;
      }
    }
    EXPECT_EQ(last, planned) << static_cast<int>(mode);
    EXPECT_EQ(front.Count<PageSent>(), 3) << static_cast<int>(mode);
    EXPECT_GT(front.Count<FieldsChanged>(), 0) << static_cast<int>(mode);
    EXPECT_GT(front.Count<LinkStatus>(), 0) << static_cast<int>(mode);
    // Text mode: the Chinese of page 3 is a request the front end answered.
    EXPECT_EQ(front.prompt.messages.size(), mode == PrintMode::Text ? 1u : 0u)
        << static_cast<int>(mode);
  }
}

TEST(PrintSession, CancelEndsAfterTheUnitUnderWayAndAPortThatDoesNotOpenIsARequest) {
  PageStore store;
  AddPages(store, {"CABLE-\\A10106"});
  PrintSettings s;
  s.printMode = PrintMode::Graphic;
  const std::string expected = Collected(store, s);
  {
    testing::PtyPair pty;
    pty.StartReading();
    Recorder front;
    SessionSetup setup;
    setup.config = FastLinkConfig(pty.SlavePath());
    setup.watchdogPeriod = 20ms;
    PrintSession session(setup, front);
    session.SetPrintJob(store, s, {}, Fake());
    // The front end stops the job as soon as the second label is through.
    front.onEvent = [&session](const SessionEvent& e) {
      if (const auto* u = std::get_if<UnitsSent>(&e); u != nullptr && u->count.sent == 2) {
        session.Cancel();
      }
    };
    const StartedJob started = session.Run();
    EXPECT_EQ(started.outcome.end, JobEnd::Cancelled);
    EXPECT_EQ(started.outcome.count.sent, 2);
    EXPECT_FALSE(started.outcome.partial);
    // The port is closed: what the reader has not taken yet waits in the terminal.
    pty.StopReading();
    const std::string all = pty.WaitFor(0, 0ms) + pty.Drain();
    EXPECT_TRUE(expected.compare(0, all.size(), all) == 0);
    EXPECT_TRUE(testing::IsUnitBoundary(expected, all.size())) << all.size();
    EXPECT_EQ(testing::UnitsIn(expected, all.size()), 2);
  }
  {
    Recorder front;
    SessionSetup setup;
    setup.config = FastLinkConfig("/nonexistent/kelvora-port");
    PrintSession session(setup, front);
    session.SetPrintJob(store, s, {}, Fake());
    const StartedJob started = session.Run();
    EXPECT_FALSE(started.portOpened);
    ASSERT_EQ(front.prompt.messages.size(), 1u);
    EXPECT_EQ(front.prompt.messages[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(std::holds_alternative<SessionFinished>(front.events.back()));
  }
}

}  // namespace
}  // namespace kelvora

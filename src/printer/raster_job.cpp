// PWG and Apple raster documents on the marker: every page is a label. PAPPL hands the pages over
// line by line (made one bit by its threshold or dither); each finished page is turned into its
// labels and handed to a sender that has the port for the whole job, so pages are printed while
// the next ones arrive and the port is opened once.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "print/job/raster_block.h"
#include "printer/marker_jobs.h"
#include "printer/marker_media.h"
#include "printer/page_labels.h"
#include "printer/printer_job.h"

namespace kelvora {
namespace {

// Labels waiting for the port; the job waits for the sender when this many are queued.
constexpr size_t kMostQueued = 16;
// The largest page taken (a 12 mm band of 150 mm is about 250 000 dots).
constexpr long long kMostPageDots = 16'000'000;

// One job's pages and the thread that sends their labels.
class RasterJob {
 public:
  explicit RasterJob(pappl_job_t* job) : pj_(job), dialog_(job, {}) {
    sender_ = std::thread([this] { Send(); });
  }
  ~RasterJob() { Join(); }

  PrinterJob& Job() { return pj_; }

  bool StartPage(const pappl_pr_options_t* o) {
    width_ = static_cast<int>(o->header.cupsWidth);
    height_ = static_cast<int>(o->header.cupsHeight);
    bytesPerLine_ = o->header.cupsBytesPerLine;
    if (o->header.cupsBitsPerPixel != 1 || width_ <= 0 || height_ <= 0 ||
        static_cast<long long>(width_) * height_ > kMostPageDots ||
        bytesPerLine_ < (static_cast<unsigned>(width_) + 7) / 8) {
      pj_.Refuse("unsupported raster page " + std::to_string(width_) + "x" +
                     std::to_string(height_) + "x" + std::to_string(o->header.cupsBitsPerPixel),
                 PAPPL_JREASON_DOCUMENT_UNPRINTABLE_ERROR);
      return false;
    }
    page_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    automatic_ = IsAutomaticLengthSize(o->media.size_name);
    target_.material = pj_.Loaded().material;
    target_.diameter = pj_.Loaded().diameter;
    target_.copies = std::max(o->copies, 1);
    target_.materialDots = MaterialDots(pj_.Loaded().tenths);
    return true;
  }

  void Line(unsigned y, const unsigned char* line) {
    if (static_cast<int>(y) >= height_) return;
    uint8_t* out = page_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    // Black one bit per pixel: a set bit is ink.
    for (int x = 0; x < width_; ++x) out[x] = (line[x / 8] >> (7 - x % 8)) & 1;
  }

  // The page's labels go to the sender (waiting while it is far behind).
  bool EndPage() {
    std::vector<std::string> labels =
        LabelColumnGroups(LabelFromPageLines(width_, height_, page_), automatic_,
                          PictureTop(width_, target_.materialDots));
    page_.clear();
    std::unique_lock<std::mutex> lock(mutex_);
    for (std::string& groups : labels) {
      cv_.wait(lock, [this] { return queue_.size() < kMostQueued || senderDone_; });
      if (senderDone_) return false;
      queue_.push_back({std::move(groups), target_});
      cv_.notify_all();
    }
    return true;
  }

  // No more pages: waits for the sender and tells how the job ended.
  bool End() {
    Join();
    return result_ ? pj_.Finish(*result_) : false;
  }

 private:
  struct Label {
    std::string groups;
    LabelTarget target;
  };

  void Join() {
    if (!sender_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pagesDone_ = true;
    }
    cv_.notify_all();
    sender_.join();
  }

  // The sender's thread: the port for the whole job; it ends with the last label or the job.
  void Send() {
    MarkerSession session(pj_.Port(), dialog_, pj_);
    MarkerResult result = session.SendCommands(false, [this](CommandSink& sink) {
      for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [this] { return !queue_.empty() || pagesDone_; });
        if (queue_.empty()) return Sent::Written;
        Label label = std::move(queue_.front());
        queue_.pop_front();
        cv_.notify_all();
        lock.unlock();
        for (int count : RepeatBatches(label.target.copies)) {
          if (SendRasterBlock(sink, label.target.material, label.target.diameter, count,
                              label.groups) != Sent::Written) {
            return Sent::Stop;
          }
        }
        papplJobSetImpressionsCompleted(pj_.Job(), 1);
      }
    });
    std::lock_guard<std::mutex> lock(mutex_);
    result_ = result;
    senderDone_ = true;
    cv_.notify_all();
  }

  PrinterJob pj_;
  PrinterJobDialog dialog_;
  int width_ = 0, height_ = 0;
  unsigned bytesPerLine_ = 0;
  bool automatic_ = false;
  LabelTarget target_;
  std::vector<uint8_t> page_;

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Label> queue_;
  bool pagesDone_ = false;
  bool senderDone_ = false;
  std::optional<MarkerResult> result_;
  std::thread sender_;
};

RasterJob* Of(pappl_job_t* job) { return static_cast<RasterJob*>(papplJobGetData(job)); }

}  // namespace

bool RasterStartJob(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device) {
  (void)options;
  (void)device;
  papplJobSetData(job, new RasterJob(job));
  return true;
}

bool RasterStartPage(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device,
                     unsigned page) {
  (void)device;
  (void)page;
  RasterJob* r = Of(job);
  return r != nullptr && r->StartPage(options);
}

bool RasterWriteLine(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device,
                     unsigned y, const unsigned char* line) {
  (void)options;
  (void)device;
  if (RasterJob* r = Of(job)) r->Line(y, line);
  return true;
}

bool RasterEndPage(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device,
                   unsigned page) {
  (void)options;
  (void)device;
  (void)page;
  RasterJob* r = Of(job);
  return r != nullptr && r->EndPage();
}

bool RasterEndJob(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device) {
  (void)options;
  (void)device;
  RasterJob* r = Of(job);
  if (r == nullptr) return false;
  const bool ok = r->End();
  papplJobSetData(job, nullptr);
  delete r;
  return ok;
}

}  // namespace kelvora

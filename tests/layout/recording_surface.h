// A drawing surface that writes down every call, with fixed character widths.
#pragma once

#include <string>
#include <vector>

#include "platform/draw_surface.h"

namespace kelvora::testing {

// Records each drawing call as a text line in calls, in call order, and measures text with the
// fixed widths given to the constructor so layout results are predictable.
class RecordingSurface : public DrawSurface {
 public:
  // Width of a single-byte character, of a double-byte one, and the height.
  RecordingSurface(int w1, int w2, int h) : w1_(w1), w2_(w2), h_(h) {}

  void SelectFont(const FontRequest& f) override { calls.push_back("font " + f.faceName); }
  void DrawText(int x, int y, std::string_view gbk) override {
    calls.push_back("text " + std::string(gbk) + " " + std::to_string(x) + "," +
                    std::to_string(y));
  }
  TextExtent MeasureText(std::string_view gbk) override {
    int w = 0;
    // A byte of 0x81 or above with a byte after it counts as one double-byte character of width
    // w2_. A lead byte at the very end counts as a single-byte one of width w1_.
    for (size_t i = 0; i < gbk.size();) {
      const bool dbl = static_cast<unsigned char>(gbk[i]) >= 0x81 && i + 1 < gbk.size();
      w += dbl ? w2_ : w1_;
      i += dbl ? 2 : 1;
    }
    // The height is always h_, whatever the text.
    return {w, h_};
  }
  void SelectFramePen() override { calls.push_back("pen"); }
  void RestorePen() override { calls.push_back("restore"); }
  void MoveTo(int x, int y) override { calls.push_back(Pt("move", x, y)); }
  void LineTo(int x, int y) override { calls.push_back(Pt("line", x, y)); }
  void Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override {
    calls.push_back("arc " + std::to_string(l) + "," + std::to_string(t) + "," +
                    std::to_string(r) + "," + std::to_string(b) + " from " + std::to_string(xs) +
                    "," + std::to_string(ys) + " to " + std::to_string(xe) + "," +
                    std::to_string(ye));
  }

  // Public so tests can compare the exact sequence of calls.
  std::vector<std::string> calls;

 private:
  static std::string Pt(const char* what, int x, int y) {
    return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y);
  }
  int w1_, w2_, h_;
};

}  // namespace kelvora::testing

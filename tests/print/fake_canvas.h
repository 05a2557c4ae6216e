// A print canvas without fonts: text is a solid block as wide as it measures, frame lines are
// plotted. Enough for the job and its raster blocks to have something to send.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "print/job/raster_canvas.h"

namespace kelvora::testing {

// Acts as both the canvas and the surface drawn on; BeginLabel returns the object itself.
class FakeCanvas : public RasterCanvas, public DrawSurface {
 public:
  // Keeps one byte per dot, row after row, at index y * width + x.
  FakeCanvas(int width, int height)
      : width_(width), height_(height), ink_(static_cast<size_t>(width * height), 0) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Clears only the label's area, cut to the canvas, and counts each label begun.
  DrawSurface& BeginLabel(int width, int height) override {
    ++labels;
    for (int y = 0; y < std::min(height, height_); ++y) {
      for (int x = 0; x < std::min(width, width_); ++x) Set(x, y, false);
    }
    return *this;
  }
  // Every byte starts at 0xFF, so padding bits stay set; an inked dot clears its bit, highest bit
  // first. For example x = 10 clears mask 0x20 in byte 1 of its row.
  bool ReadOneBit(int width, int rows, int stride, uint8_t* out) override {
    if (failRead) return false;
    std::fill(out, out + stride * rows, uint8_t{0xFF});
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < width; ++x) {
        if (Ink(x, y)) out[y * stride + x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
      }
    }
    return true;
  }

  void SelectFont(const FontRequest& f) override { font = f; }
  void DrawText(int x, int y, std::string_view gbk) override {
    const TextExtent e = MeasureText(gbk);
    for (int dy = 0; dy < e.height; ++dy) {
      for (int dx = 0; dx < e.width; ++dx) Set(x + dx, y + dy, true);
    }
  }
  // Each byte is 6 dots wide and every text is 10 high, so a two-byte GBK character measures 12 ×
  // 10.
  TextExtent MeasureText(std::string_view gbk) override {
    return {6 * static_cast<int>(gbk.size()), 10};
  }
  void SelectFramePen() override {}
  void RestorePen() override {}
  void MoveTo(int x, int y) override {
    cx_ = x;
    cy_ = y;
  }
  // Plots steps points from the current position without the end point, with integer division, so
  // a line of zero length plots nothing. The end point then becomes the current position, from
  // which the next segment starts.
  void LineTo(int x, int y) override {
    const int steps = std::max(std::abs(x - cx_), std::abs(y - cy_));
    for (int i = 0; i < steps; ++i)
      Set(cx_ + (x - cx_) * i / steps, cy_ + (y - cy_) * i / steps, true);
    MoveTo(x, y);
  }
  // Arcs leave no ink.
  void Arc(int, int, int, int, int, int, int, int) override {}

  // A dot outside the canvas always reads as blank.
  bool Ink(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ &&
           ink_[static_cast<size_t>(y * width_ + x)];
  }

  bool failRead = false;
  int labels = 0;
  FontRequest font;

 private:
  // Writes outside the canvas are ignored, so clipping happens here for both text blocks and
  // lines.
  void Set(int x, int y, bool on) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
      ink_[static_cast<size_t>(y * width_ + x)] = on;
  }
  int width_;
  int height_;
  std::vector<uint8_t> ink_;
  int cx_ = 0;
  int cy_ = 0;
};

}  // namespace kelvora::testing

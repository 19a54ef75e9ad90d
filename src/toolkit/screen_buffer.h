// The 640 x 480 framebuffer of 16 palette indices, together with a record of
// the text that is visible on it, so tests can read the screen back as text.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/geometry.h"

// One run of characters drawn in a row of cells; `where` is the top-left
// pixel of its first cell. Text is cp866.
struct TTextRun {
  TPoint where;
  std::string text;
  std::uint8_t color = 0;
};

class TScreenBuffer {
 public:
  using Pixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

  TScreenBuffer() { pixels_.fill(0); }

  std::uint8_t* Row(int y) { return pixels_.data() + y * kScreenWidth; }
  std::uint8_t At(int x, int y) const {
    assert(x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight);
    return pixels_[static_cast<std::size_t>(y * kScreenWidth + x)];
  }
  const Pixels& AllPixels() const { return pixels_; }

  // Starts a new frame: forgets the text of the previous one.
  void BeginFrame() { runs_.clear(); }
  void NoteText(TPoint where, std::string_view text, std::uint8_t color);
  // Something opaque was drawn over `area`: the characters whose cell centre
  // lies inside it are no longer visible.
  void NoteCovered(const TRect& area);
  const std::vector<TTextRun>& TextRuns() const { return runs_; }

 private:
  Pixels pixels_;
  std::vector<TTextRun> runs_;
};

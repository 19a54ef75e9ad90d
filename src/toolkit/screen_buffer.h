// The 640 x 480 framebuffer of 16 palette indices, together with a record of
// the text that is visible on it, so tests can read the screen back as text.
// A pixel may also hold kTrueColorPixel: its colour is then a true colour
// kept beside the palette pixels (pictures shown on the palette screen);
// drawing a palette colour over it takes it back.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/geometry.h"

// One run of characters drawn in a row of cells; `Where` is the top-left
// pixel of its first cell. Text is cp866.
struct TTextRun {
  TPoint Where;
  std::string Text;
  std::uint8_t Color = 0;
};

// A palette pixel of this value shows its true colour (TrueColorAt).
inline constexpr std::uint8_t kTrueColorPixel = 0x10;

class TScreenBuffer {
 public:
  using TPixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

  TScreenBuffer() { pixels_.fill(0); }

  std::uint8_t* Row(int y) { return pixels_.data() + y * kScreenWidth; }
  std::uint8_t At(int x, int y) const {
    assert(x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight);
    return pixels_[static_cast<std::size_t>(y * kScreenWidth + x)];
  }
  const TPixels& AllPixels() const { return pixels_; }

  // Puts the true colour `rgb` (0x00RRGGBB) at a pixel.
  void SetTrueColor(int x, int y, std::uint32_t rgb) {
    assert(x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight);
    if (trueColors_.empty()) trueColors_.resize(pixels_.size());
    const auto at = static_cast<std::size_t>(y * kScreenWidth + x);
    pixels_[at] = kTrueColorPixel;
    trueColors_[at] = rgb;
  }
  // Whether any pixel ever held a true colour (otherwise every pixel is a
  // palette index).
  bool HasTrueColors() const { return !trueColors_.empty(); }
  // The true colour of the pixel at `index` (y * width + x), which holds
  // kTrueColorPixel.
  std::uint32_t TrueColorAt(std::size_t index) const { return trueColors_[index]; }
  // The colour a pixel shows, 0x00RRGGBB, palette or true colour.
  std::uint32_t ShownColor(int x, int y) const;

  // Starts a new frame: forgets the text of the previous one.
  void BeginFrame() {
    runs_.clear();
    cut_.clear();
  }
  // Characters drawn whole.
  void NoteText(TPoint where, std::string_view text, std::uint8_t color);
  // Characters of which only a part could be drawn: the clip cut their ink.
  void NoteCut(TPoint where, std::string_view text, std::uint8_t color);
  // Something opaque was drawn over `area`: the characters whose cell centre
  // lies inside it are no longer visible.
  void NoteCovered(const TRect& area);
  // The characters visible whole, and those visible only in part.
  const std::vector<TTextRun>& TextRuns() const { return runs_; }
  const std::vector<TTextRun>& CutRuns() const { return cut_; }

 private:
  TPixels pixels_;
  std::vector<std::uint32_t> trueColors_;  // beside pixels_, once a picture was shown
  std::vector<TTextRun> runs_;
  std::vector<TTextRun> cut_;
};

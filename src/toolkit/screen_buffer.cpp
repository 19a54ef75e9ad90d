/*
 * Resolves pixels to the colours they show and keeps the record of visible text in step with what
 * is drawn. Text is appended as runs, whole or cut, and a later opaque area removes the characters
 * it hides from both lists. The order of calls therefore matters: an area must be noted before the
 * text drawn on top of it.
 */
#include "toolkit/screen_buffer.h"

#include <algorithm>

#include "toolkit/colors.h"

std::uint32_t TScreenBuffer::ShownColor(int x, int y) const {
  const std::uint8_t pixel = At(x, y);
  // Tested before the mask below, which would turn 0x10 into palette index 0.
  if (pixel == kTrueColorPixel) return TrueColorAt(static_cast<std::size_t>(y * kScreenWidth + x));
  const TRgb rgb = kVgaColors[pixel & 0x0F];
  return static_cast<std::uint32_t>(rgb.R) << 16 | static_cast<std::uint32_t>(rgb.G) << 8 | rgb.B;
}

void TScreenBuffer::NoteText(TPoint where, std::string_view text, std::uint8_t color) {
  if (!text.empty()) runs_.push_back({where, std::string(text), color});
}

void TScreenBuffer::NoteCut(TPoint where, std::string_view text, std::uint8_t color) {
  if (!text.empty()) cut_.push_back({where, std::string(text), color});
}

namespace {

// Takes out of `runs` the characters whose cell centre lies inside `area`.
void Uncover(std::vector<TTextRun>& runs, const TRect& area) {
  const auto touched = [&area](const TTextRun& run) {
    const int centreY = run.Where.Y + kCellHeight / 2;
    const int runRight = run.Where.X + static_cast<int>(run.Text.size()) * kCellWidth;
    return centreY >= area.A.Y && centreY < area.B.Y && runRight > area.A.X && run.Where.X < area.B.X;
  };
  // Most areas drawn over hold none of the text: the runs stay as they are.
  if (std::none_of(runs.begin(), runs.end(), touched)) return;
  std::vector<TTextRun> kept;
  kept.reserve(runs.size());
  for (auto& run : runs) {
    if (!touched(run)) {
      kept.push_back(std::move(run));
      continue;
    }
    // Split the run around the covered characters.
    std::size_t start = 0;
    // Goes one step past the end to flush the last piece. With only the C of "ABCDE" covered, i =
    // 2 stores "AB" and sets start to 3, then i = 5 stores "DE".
    for (std::size_t i = 0; i <= run.Text.size(); ++i) {
      const int centreX = run.Where.X + static_cast<int>(i) * kCellWidth + kCellWidth / 2;
      const bool covered = i < run.Text.size() && centreX >= area.A.X && centreX < area.B.X;
      if (covered || i == run.Text.size()) {
        if (i > start)
          kept.push_back({{run.Where.X + static_cast<int>(start) * kCellWidth, run.Where.Y},
                          run.Text.substr(start, i - start),
                          run.Color});
        start = i + 1;
      }
    }
  }
  runs = std::move(kept);
}

}  // namespace

void TScreenBuffer::NoteCovered(const TRect& area) {
  if (area.Empty()) return;
  Uncover(runs_, area);
  Uncover(cut_, area);
}

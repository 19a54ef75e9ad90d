/*
 * Breaks a text into lines and paints them one cell row below the other. Layout has SplitLines cut
 * at the line breaks and take off the centring marks, then has Wrap cut what is too long for the
 * width. Draw repeats this from text_ on each call, so a new text or new bounds need no further
 * update.
 */
#include "toolkit/static_text.h"

#include <algorithm>

#include "toolkit/window.h"

namespace {

constexpr char kCr = 13, kLf = 10;

// Cuts `line` into pieces of at most `columns` characters, breaking after
// the last space that fits; a word longer than a whole line is cut hard. The
// spaces at a break are dropped.
void Wrap(const TStaticText::TLine& line, std::size_t columns, std::vector<TStaticText::TLine>& out) {
  std::string_view rest = line.Text;
  while (rest.size() > columns) {
    // Searching from `columns` itself accepts a space just past the last character that fits:
    // "hello world" in 5 columns gives "hello" and "world".
    std::size_t cut = rest.rfind(' ', columns);
    std::size_t pieceEnd = cut == std::string_view::npos ? 0 : cut;
    while (pieceEnd > 0 && rest[pieceEnd - 1] == ' ') --pieceEnd;
    // Also reached when only spaces stand before the cut. Layout passes at least 1 column, so the
    // rest shrinks on every round.
    if (pieceEnd == 0) cut = pieceEnd = columns;  // no word boundary that fits
    out.push_back({std::string(rest.substr(0, pieceEnd)), line.Centered});
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // Trailing spaces after a cut do not make an empty piece.
    if (rest.empty()) return;
  }
  // An empty source line skips the loop and is added here, so blank lines keep their row.
  out.push_back({std::string(rest), line.Centered});
}

}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string text) : TView(bounds), text_(std::move(text)) {}

std::vector<TStaticText::TLine> TStaticText::SplitLines(std::string_view text) {
  std::vector<TLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != kCr && text[end] != kLf) ++end;
    TLine line;
    std::string_view content = text.substr(start, end - start);
    if (!content.empty() && content.front() == kCenterMark) {
      line.Centered = true;
      content.remove_prefix(1);
    }
    line.Text = std::string(content);
    lines.push_back(std::move(line));
    // Steps onto the LF of a CR LF pair so that it does not start an empty line; LF followed by CR
    // still counts as two breaks.
    if (end < text.size() && text[end] == kCr && end + 1 < text.size() && text[end + 1] == kLf) ++end;
    start = end + 1;
  }
  return lines;
}

std::vector<TStaticText::TLine> TStaticText::Layout(std::string_view text, int columns) {
  std::vector<TLine> lines;
  for (const TLine& line : SplitLines(text)) {
    if (columns <= 0)
      lines.push_back(line);
    else
      Wrap(line, static_cast<std::size_t>(columns), lines);
  }
  return lines;
}

TRect TStaticText::WholeRows(const TRect& area, int rows) {
  TRect grown = area;
  grown.B.Y = std::max(area.B.Y, area.A.Y + rows * kCellHeight);
  return grown;
}

void TStaticText::Draw(TCanvas& canvas) {
  const std::uint8_t color = MapColor(dcStaticText);
  int y = 0;
  for (const TLine& line : Layout(text_, Width() / kCellWidth)) {
    if (y >= Height()) break;
    const int width = static_cast<int>(line.Text.size()) * kCellWidth;
    // A view narrower than one cell gets its lines unwrapped, and centring those could give a
    // negative x.
    const int x = line.Centered ? std::max(0, (Width() - width) / 2) : 0;
    canvas.Text({x, y}, line.Text, color);
    y += kCellHeight;
  }
}

void TStaticText::Describe(TViewInfo& info) const {
  info.Role = "text";
  info.Text = text_;
}

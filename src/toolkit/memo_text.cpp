/*
 * Keeps a memo's text as one string of bytes and finds its lines by scanning for CR and LF
 * whenever they are asked for, so no line table has to follow the edits. The const methods only
 * compute positions; MoveCursor makes one of them the cursor. Edits at the cursor finish in
 * MoveCursor as well, which restores the rules for cursor, anchor and goal column. SetText
 * replaces everything and resets these fields itself.
 */
#include "toolkit/memo_text.h"

#include <algorithm>

#include "toolkit/geometry.h"
#include "toolkit/text_words.h"

namespace {

constexpr char kCr = 13, kLf = 10;

bool IsLineEnd(char c) { return c == kCr || c == kLf; }

// The length of the character or line break that starts at `pos`.
std::size_t UnitAt(std::string_view text, std::size_t pos) {
  // Needs `pos` below the text's size, as it reads that byte unchecked.
  return text[pos] == kCr && pos + 1 < text.size() && text[pos + 1] == kLf ? 2 : 1;
}

// The length of the character or line break that ends at `pos`.
std::size_t UnitBefore(std::string_view text, std::size_t pos) {
  // Gives 1 even at position 0, where subtracting it would wrap around, so the callers rule that
  // position out first.
  return pos >= 2 && text[pos - 2] == kCr && text[pos - 1] == kLf ? 2 : 1;
}

std::size_t LineStartIn(std::string_view text, std::size_t pos) {
  while (pos > 0 && !IsLineEnd(text[pos - 1])) --pos;
  return pos;
}

std::size_t LineEndIn(std::string_view text, std::size_t pos) {
  while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
  return pos;
}

std::optional<std::size_t> NextLineStartIn(std::string_view text, std::size_t pos) {
  const std::size_t end = LineEndIn(text, pos);
  if (end == text.size()) return std::nullopt;
  // A text that ends in a line break has an empty last line: for "a" CR LF the next start is 3,
  // the text's size, and from there no further line follows.
  return end + UnitAt(text, end);
}

std::optional<std::size_t> PreviousLineStartIn(std::string_view text, std::size_t pos) {
  const std::size_t start = LineStartIn(text, pos);
  if (start == 0) return std::nullopt;
  // Stepping back over the break lands on the end of the previous line. In "ab" CR LF "cd" the
  // second line starts at 4, less 2 gives 2, and that line starts at 0.
  return LineStartIn(text, start - UnitBefore(text, start));
}

// Whether `pos` lies between the CR and the LF of a pair.
bool InsidePair(std::string_view text, std::size_t pos) {
  return pos > 0 && pos < text.size() && text[pos - 1] == kCr && text[pos] == kLf;
}

}  // namespace

int MemoTextRows(int height) { return std::max(1, (height - kMemoTopMargin) / kCellHeight); }

int MemoTextColumns(int width) { return std::max(1, (width - 2 * kMemoTextMargin) / kCellWidth); }

void TMemoText::SetText(std::string text) {
  if (text.size() > bufferSize_) {
    std::size_t size = bufferSize_;
    // Tested on the uncut text, where the LF is still there to see. "ab" CR LF in a buffer of 3
    // bytes is cut to "ab".
    if (InsidePair(text, size)) --size;
    text.resize(size);
  }
  text_ = std::move(text);
  cursor_ = anchor_ = 0;
  goalColumn_ = 0;
}

std::vector<std::string_view> TMemoText::Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::optional<std::size_t> start = 0;
  for (; start; start = NextLineStartIn(text, *start))
    lines.push_back(text.substr(*start, LineEndIn(text, *start) - *start));
  return lines;
}

std::size_t TMemoText::LineStart(std::size_t position) const { return LineStartIn(text_, position); }

std::size_t TMemoText::LineEnd(std::size_t position) const { return LineEndIn(text_, position); }

std::optional<std::size_t> TMemoText::NextLineStart(std::size_t position) const {
  return NextLineStartIn(text_, position);
}

int TMemoText::LineOf(std::size_t position) const {
  int line = 0;
  // Each step back to an earlier line start counts one, so the work grows with the number of lines
  // before `position`.
  for (auto start = PreviousLineStartIn(text_, position); start; start = PreviousLineStartIn(text_, *start)) ++line;
  return line;
}

std::size_t TMemoText::PositionIn(int line, int column) const {
  std::size_t start = 0;
  for (int i = 0; i < line; ++i) {
    const auto next = NextLineStart(start);
    if (!next) break;
    start = *next;
  }
  // A line past the end has stopped at the last one. The column is raised to 0 before the cast, as
  // a negative one would become a huge offset.
  return std::min(start + static_cast<std::size_t>(std::max(0, column)), LineEnd(start));
}

std::pair<std::size_t, std::size_t> TMemoText::Selection() const {
  return {std::min(cursor_, anchor_), std::max(cursor_, anchor_)};
}

std::string_view TMemoText::SelectedText() const {
  const auto [begin, end] = Selection();
  return std::string_view(text_).substr(begin, end - begin);
}

std::size_t TMemoText::CharacterLeft() const { return cursor_ > 0 ? cursor_ - UnitBefore(text_, cursor_) : 0; }

std::size_t TMemoText::CharacterRight() const {
  return cursor_ < text_.size() ? cursor_ + UnitAt(text_, cursor_) : cursor_;
}

std::size_t TMemoText::WordLeft() const { return PreviousWordStart(text_, cursor_); }

std::size_t TMemoText::WordRight() const { return NextWordStart(text_, cursor_); }

std::size_t TMemoText::LinesAway(int lines) const {
  // Counts from the line's start and stops at the first or last line when there are fewer lines
  // than asked for.
  std::size_t start = LineStart(cursor_);
  for (; lines < 0; ++lines) {
    const auto previous = PreviousLineStartIn(text_, start);
    if (!previous) break;
    start = *previous;
  }
  for (; lines > 0; --lines) {
    const auto next = NextLineStart(start);
    if (!next) break;
    start = *next;
  }
  // The goal column survives short lines on the way.
  return std::min(start + goalColumn_, LineEnd(start));
}

void TMemoText::MoveCursor(std::size_t position, bool extend, bool keepGoal) {
  cursor_ = std::min(position, text_.size());
  // Steps back before the CR. The anchor and the goal column are set afterwards, so they take the
  // corrected position.
  if (InsidePair(text_, cursor_)) --cursor_;
  if (!extend) anchor_ = cursor_;
  if (!keepGoal) goalColumn_ = CursorColumn();
}

bool TMemoText::DeleteSelection() {
  const auto [begin, end] = Selection();
  if (begin == end) return false;
  text_.erase(begin, end - begin);
  // Erasing what stood between a lone CR and a lone LF makes them a pair:
  // the cursor then goes before it.
  MoveCursor(begin, false);
  return true;
}

void TMemoText::Replace(std::string_view bytes) {
  DeleteSelection();
  // Measured after the deletion, so the selection's bytes count as room: a full buffer with 4
  // bytes selected accepts 4 new ones.
  const std::size_t room = text_.size() < bufferSize_ ? bufferSize_ - text_.size() : 0;
  std::string_view piece = bytes.substr(0, room);
  // A line break goes in whole or not at all.
  if (piece.size() < bytes.size() && !piece.empty() && piece.back() == kCr && bytes[piece.size()] == kLf)
    piece.remove_suffix(1);
  text_.insert(cursor_, piece);
  MoveCursor(cursor_ + piece.size(), false);
}

void TMemoText::EraseBefore() {
  // A deleted selection uses up the key press; no further character goes with it.
  if (DeleteSelection() || cursor_ == 0) return;
  const std::size_t unit = UnitBefore(text_, cursor_);
  text_.erase(cursor_ - unit, unit);
  MoveCursor(cursor_ - unit, false);
}

void TMemoText::EraseAt() {
  if (DeleteSelection() || cursor_ >= text_.size()) return;
  text_.erase(cursor_, UnitAt(text_, cursor_));
  // The offset stays, but the call is still needed: erasing the "x" in CR "x" LF leaves the cursor
  // inside a new pair, and MoveCursor takes it out. It also renews the goal column.
  MoveCursor(cursor_, false);
}

#include "toolkit/memo.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/cp866.h"
#include "toolkit/group.h"
#include "toolkit/program.h"
#include "toolkit/text_words.h"
#include "toolkit/window.h"

namespace {

constexpr char kCr = 13, kLf = 10;
constexpr std::string_view kLineBreak = "\r\n";

// A line ends at a CR LF pair; a lone CR or LF (from a damaged text) ends a
// line too, so the cursor always stays on a line it can show.
bool IsLineEnd(char c) { return c == kCr || c == kLf; }

// The length of the character or line break that starts at `pos`.
std::size_t UnitAt(const std::string& text, std::size_t pos) {
  return text[pos] == kCr && pos + 1 < text.size() && text[pos + 1] == kLf ? 2 : 1;
}

// The length of the character or line break that ends at `pos`.
std::size_t UnitBefore(const std::string& text, std::size_t pos) {
  return pos >= 2 && text[pos - 2] == kCr && text[pos - 1] == kLf ? 2 : 1;
}

std::size_t LineStart(const std::string& text, std::size_t pos) {
  while (pos > 0 && !IsLineEnd(text[pos - 1])) --pos;
  return pos;
}

std::size_t LineEnd(const std::string& text, std::size_t pos) {
  while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
  return pos;
}

// The start of the line after the one holding `pos`, or none on the last line.
std::optional<std::size_t> NextLineStart(const std::string& text, std::size_t pos) {
  const std::size_t end = LineEnd(text, pos);
  if (end == text.size()) return std::nullopt;
  return end + UnitAt(text, end);
}

std::optional<std::size_t> PreviousLineStart(const std::string& text, std::size_t pos) {
  const std::size_t start = LineStart(text, pos);
  if (start == 0) return std::nullopt;
  return LineStart(text, start - UnitBefore(text, start));
}

// The line number of `pos`, counted from 0.
int LineOf(const std::string& text, std::size_t pos) {
  int line = 0;
  for (std::size_t p = LineStart(text, pos); p > 0; p = LineStart(text, p - UnitBefore(text, p))) ++line;
  return line;
}

// Whether `pos` lies between the CR and the LF of a pair.
bool InsidePair(const std::string& text, std::size_t pos) {
  return pos > 0 && pos < text.size() && text[pos - 1] == kCr && text[pos] == kLf;
}

// Division that rounds towards minus infinity, for points above or left of
// the memo.
int FloorDiv(int value, int divisor) { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }

}  // namespace

const std::string& TMemo::FullSign() {
  static const std::string sign("Места больше нет"_cp);
  return sign;
}

TMemo::TMemo(const TRect& bounds, std::size_t bufferSize) : TView(bounds), bufferSize_(bufferSize) {
  SetOptions(ofSelectable, true);
}

void TMemo::SetText(std::string text) {
  if (text.size() > bufferSize_) {
    std::size_t size = bufferSize_;
    if (InsidePair(text, size)) --size;
    text.resize(size);
  }
  text_ = std::move(text);
  cursor_ = anchor_ = 0;
  goalColumn_ = 0;
  topLine_ = 0;
  leftColumn_ = 0;
}

std::pair<std::size_t, std::size_t> TMemo::Selection() const {
  return {std::min(cursor_, anchor_), std::max(cursor_, anchor_)};
}

void TMemo::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  SetOptions(ofSelectable, !readOnly);  // a focused memo then hands the focus on
}

int TMemo::VisibleRows() const { return std::max(1, (Height() - kTopMargin) / kCellHeight); }

int TMemo::VisibleColumns() const { return std::max(1, (Width() - 2 * kTextMargin) / kCellWidth); }

void TMemo::MoveCursor(std::size_t position, bool extend, bool keepGoal) {
  cursor_ = std::min(position, text_.size());
  if (InsidePair(text_, cursor_)) --cursor_;
  if (!extend) anchor_ = cursor_;
  if (!keepGoal) goalColumn_ = cursor_ - LineStart(text_, cursor_);
}

bool TMemo::DeleteSelection() {
  const auto [begin, end] = Selection();
  if (begin == end) return false;
  text_.erase(begin, end - begin);
  // Erasing what stood between a lone CR and a lone LF makes them a pair.
  MoveCursor(InsidePair(text_, begin) ? begin - 1 : begin, false);
  return true;
}

void TMemo::Replace(std::string_view bytes) {
  DeleteSelection();
  const std::size_t room = text_.size() < bufferSize_ ? bufferSize_ - text_.size() : 0;
  std::string_view piece = bytes.substr(0, room);
  // A line break goes in whole or not at all.
  if (piece.size() < bytes.size() && !piece.empty() && piece.back() == kCr && bytes[piece.size()] == kLf)
    piece.remove_suffix(1);
  text_.insert(cursor_, piece);
  MoveCursor(cursor_ + piece.size(), false);
}

void TMemo::EraseBefore() {
  if (DeleteSelection() || cursor_ == 0) return;
  const std::size_t unit = UnitBefore(text_, cursor_);
  text_.erase(cursor_ - unit, unit);
  const std::size_t position = cursor_ - unit;
  MoveCursor(InsidePair(text_, position) ? position - 1 : position, false);
}

void TMemo::EraseAt() {
  if (DeleteSelection() || cursor_ >= text_.size()) return;
  text_.erase(cursor_, UnitAt(text_, cursor_));
  MoveCursor(InsidePair(text_, cursor_) ? cursor_ - 1 : cursor_, false);
}

void TMemo::Copy() {
  const auto [begin, end] = Selection();
  TProgram* program = Program();
  if (begin != end && program) program->SetClipboardText(std::string_view(text_).substr(begin, end - begin));
}

void TMemo::Paste() {
  TProgram* program = Program();
  if (!program) return;
  const std::string pasted = program->ClipboardText();
  if (!pasted.empty()) Replace(pasted);
}

std::size_t TMemo::LinesAway(int lines) const {
  std::size_t start = LineStart(text_, cursor_);
  for (; lines < 0; ++lines) {
    const auto previous = PreviousLineStart(text_, start);
    if (!previous) break;
    start = *previous;
  }
  for (; lines > 0; --lines) {
    const auto next = NextLineStart(text_, start);
    if (!next) break;
    start = *next;
  }
  // The goal column survives short lines on the way.
  return std::min(start + goalColumn_, LineEnd(text_, start));
}

bool TMemo::HandleKey(const TEvent& event) {
  const bool shift = event.keyCode == kbShiftLeft || event.keyCode == kbShiftRight || event.keyCode == kbShiftUp ||
                     event.keyCode == kbShiftDown || event.keyCode == kbShiftHome || event.keyCode == kbShiftEnd ||
                     event.keyCode == kbCtrlShiftLeft || event.keyCode == kbCtrlShiftRight;
  switch (event.keyCode) {
    case kbNoKey:
      if (event.charCode < 32) return false;
      Replace(std::string(1, static_cast<char>(event.charCode)));
      return true;
    case kbEnter: Replace(kLineBreak); return true;
    case kbBack: EraseBefore(); return true;
    case kbDel: EraseAt(); return true;
    case kbLeft:
    case kbShiftLeft: MoveCursor(cursor_ > 0 ? cursor_ - UnitBefore(text_, cursor_) : 0, shift); return true;
    case kbRight:
    case kbShiftRight:
      MoveCursor(cursor_ < text_.size() ? cursor_ + UnitAt(text_, cursor_) : cursor_, shift);
      return true;
    case kbCtrlLeft:
    case kbCtrlShiftLeft: MoveCursor(PreviousWordStart(text_, cursor_), shift); return true;
    case kbCtrlRight:
    case kbCtrlShiftRight: MoveCursor(NextWordStart(text_, cursor_), shift); return true;
    case kbUp:
    case kbShiftUp: MoveCursor(LinesAway(-1), shift, true); return true;
    case kbDown:
    case kbShiftDown: MoveCursor(LinesAway(1), shift, true); return true;
    case kbHome:
    case kbShiftHome: MoveCursor(LineStart(text_, cursor_), shift); return true;
    case kbEnd:
    case kbShiftEnd: MoveCursor(LineEnd(text_, cursor_), shift); return true;
    case kbPgUp:
      MoveCursor(LinesAway(-VisibleRows()), false, true);
      topLine_ = std::max(0, topLine_ - VisibleRows());
      return true;
    case kbPgDn:
      MoveCursor(LinesAway(VisibleRows()), false, true);
      topLine_ += VisibleRows();
      return true;
    case kbCtrlPgUp: MoveCursor(0, false); return true;
    case kbCtrlPgDn: MoveCursor(text_.size(), false); return true;
    case kbCtrlC:
    case kbCtrlIns: Copy(); return true;
    case kbCtrlX:
    case kbShiftDel:
      Copy();
      DeleteSelection();
      return true;
    case kbCtrlV:
    case kbShiftIns: Paste(); return true;
    default: return false;
  }
}

std::size_t TMemo::PositionAt(TPoint local) const {
  const int row = FloorDiv(local.y - kTopMargin, kCellHeight);
  // A click on the right half of a character puts the cursor after it.
  const int column = std::max(0, leftColumn_ + FloorDiv(local.x - kTextMargin + kCellWidth / 2, kCellWidth));
  std::size_t start = 0;
  for (int line = 0; line < topLine_ + row; ++line) {
    const auto next = NextLineStart(text_, start);
    if (!next) break;
    start = *next;
  }
  return std::min(start + static_cast<std::size_t>(column), LineEnd(text_, start));
}

void TMemo::HandleMouse(TEvent& event) {
  const TPoint local = MakeLocal(event.where);
  if (event.what == evMouseDown) {
    MoveCursor(PositionAt(local), false);
    dragging_ = (event.buttons & mbLeftButton) != 0;
  } else if (dragging_) {
    // A drag extends the selection from where the button went down.
    MoveCursor(PositionAt(local), true);
    if (event.what == evMouseUp) dragging_ = false;
  } else {
    return;
  }
  ScrollToCursor();
  ClearEvent(event);
}

void TMemo::ScrollToCursor() {
  const int line = LineOf(text_, cursor_);
  const int rows = VisibleRows();
  // Never scroll past the last line more than a page would show.
  topLine_ = std::clamp(topLine_, 0, std::max(0, LineOf(text_, text_.size()) - rows + 1));
  if (line < topLine_) topLine_ = line;
  if (line >= topLine_ + rows) topLine_ = line - rows + 1;
  const int column = static_cast<int>(cursor_ - LineStart(text_, cursor_));
  const int columns = VisibleColumns();
  if (column < leftColumn_) leftColumn_ = column;
  if (column >= leftColumn_ + columns) leftColumn_ = column - columns + 1;
}

void TMemo::HandleEvent(TEvent& event) {
  if (readOnly_) return;
  if (event.what == evKeyDown) {
    if (HandleKey(event)) {
      ScrollToCursor();
      ClearEvent(event);
    }
  } else if (event.what & evMouse) {
    HandleMouse(event);
  }
}

void TMemo::Draw(TCanvas& canvas) {
  canvas.Fill(Extent(), MapColor(dcMemoBack));
  const std::uint8_t color = MapColor(dcMemoText);
  const std::uint8_t selectedColor = MapColor(dcSelectedText), selectedBack = MapColor(dcSelectionBack);
  const int rows = VisibleRows(), columns = VisibleColumns();
  const auto [selBegin, selEnd] = Selection();
  const auto cellX = [&](std::size_t column) { return kTextMargin + static_cast<int>(column) * kCellWidth; };
  std::optional<std::size_t> start = 0;
  for (int line = 0; line < topLine_ && start; ++line) start = NextLineStart(text_, *start);
  for (int row = 0; row < rows && start; ++row, start = NextLineStart(text_, *start)) {
    const std::size_t lineEnd = LineEnd(text_, *start);
    // The part shown, as byte positions, in up to three runs: before, inside
    // and after the selection.
    const std::size_t first = std::min(*start + static_cast<std::size_t>(leftColumn_), lineEnd);
    const std::size_t last = std::min(first + static_cast<std::size_t>(columns), lineEnd);
    std::size_t inBegin = std::clamp(selBegin, first, last), inEnd = std::clamp(selEnd, first, last);
    if (inBegin == inEnd) inBegin = inEnd = last;
    const int y = kTopMargin + row * kCellHeight;
    const auto column = [&](std::size_t position) { return position - first; };
    const std::string_view text(text_);
    canvas.Text({cellX(0), y}, text.substr(first, inBegin - first), color);
    if (inEnd > inBegin)
      canvas.Text({cellX(column(inBegin)), y}, text.substr(inBegin, inEnd - inBegin), selectedColor, selectedBack);
    canvas.Text({cellX(column(inEnd)), y}, text.substr(inEnd, last - inEnd), color);
    // A selected line break shows as one selected cell after the line.
    if (selBegin <= lineEnd && lineEnd < selEnd && lineEnd < text_.size() && last == lineEnd &&
        lineEnd >= *start + static_cast<std::size_t>(leftColumn_)) {
      const int x = cellX(column(lineEnd));
      canvas.Fill({x, y, x + kCellWidth, y + kCellHeight}, selectedBack);
    }
  }
  if (!readOnly_ && Full()) {
    const std::string& sign = FullSign();
    const int x = Width() - static_cast<int>(sign.size()) * kCellWidth - 2, y = Height() - kCellHeight - 1;
    canvas.Text({x, y}, sign, clWhite, clRed);
  }
  if (readOnly_ || !HasFocus()) return;
  const int cursorRow = LineOf(text_, cursor_) - topLine_;
  const int cursorColumn = static_cast<int>(cursor_ - LineStart(text_, cursor_)) - leftColumn_;
  if (cursorRow < 0 || cursorRow >= rows || cursorColumn < 0 || cursorColumn > columns) return;
  // An underline cursor in the last two pixel rows of the cell.
  const int x = kTextMargin + cursorColumn * kCellWidth, y = kTopMargin + cursorRow * kCellHeight;
  canvas.Fill({x, y + kCellHeight - 3, x + kCellWidth, y + kCellHeight - 1}, color);
}

void TMemo::Describe(TViewInfo& info) const {
  info.role = "memo";
  info.text = text_;
}

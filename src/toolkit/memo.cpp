/*
 * Turns keys, mouse and wheel into operations on a TMemoText and draws the part of it in view. The
 * text model owns the bytes, the cursor and the selection; the view adds the scroll position and
 * the drag state. Keys and mouse move the cursor first, and ScrollToCursor then brings the view
 * after it. The wheel moves the rows alone, so the cursor can be out of sight until the next
 * handled key or click.
 */
#include "toolkit/memo.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/cp866.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Division that rounds towards minus infinity, for points above or left of
// the memo.
int FloorDiv(int value, int divisor) { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }

}  // namespace

const std::string& TMemo::FullSign() {
  static const std::string sign("Места больше нет"_cp);
  return sign;
}

TMemo::TMemo(const TRect& bounds, std::size_t bufferSize) : TView(bounds), text_(bufferSize) {
  SetOptions(ofSelectable, true);
}

void TMemo::SetText(std::string text) {
  text_.SetText(std::move(text));
  topLine_ = 0;
  leftColumn_ = 0;
}

void TMemo::Copy() {
  const std::string_view selected = text_.SelectedText();
  TProgram* program = Program();
  // Without a selection the clipboard keeps what it held.
  if (!selected.empty() && program) program->SetClipboardText(selected);
}

void TMemo::Paste() {
  TProgram* program = Program();
  if (!program) return;
  const std::string pasted = program->ClipboardText();
  // Replace deletes the selection even when it has nothing to insert, so an empty clipboard must
  // not reach it.
  if (!pasted.empty()) text_.Replace(pasted);
}

bool TMemo::HandleKey(const TEvent& event) {
  // Lists just the shifted keys that extend the selection. Shift+Del and Shift+Ins are clipboard
  // commands and are handled by their own cases below.
  const bool shift = event.KeyCode == kbShiftLeft || event.KeyCode == kbShiftRight || event.KeyCode == kbShiftUp ||
                     event.KeyCode == kbShiftDown || event.KeyCode == kbShiftHome || event.KeyCode == kbShiftEnd ||
                     event.KeyCode == kbCtrlShiftLeft || event.KeyCode == kbCtrlShiftRight;
  const int page = MemoTextRows(Height());
  switch (event.KeyCode) {
    case kbNoKey:
      // Control codes are refused here, so typing cannot put a lone CR or LF into the text; Enter
      // inserts the whole pair.
      if (event.CharCode < 32) return false;
      text_.Replace(std::string(1, static_cast<char>(event.CharCode)));
      return true;
    case kbEnter: text_.Replace(kLineBreak); return true;
    case kbBack: text_.EraseBefore(); return true;
    case kbDel: text_.EraseAt(); return true;
    case kbLeft:
    case kbShiftLeft: text_.MoveCursor(text_.CharacterLeft(), shift); return true;
    case kbRight:
    case kbShiftRight: text_.MoveCursor(text_.CharacterRight(), shift); return true;
    case kbCtrlLeft:
    case kbCtrlShiftLeft: text_.MoveCursor(text_.WordLeft(), shift); return true;
    case kbCtrlRight:
    case kbCtrlShiftRight: text_.MoveCursor(text_.WordRight(), shift); return true;
    case kbUp:
    // The last argument keeps the goal column. Going down from column 10 over a line of 3
    // characters puts the cursor at 3, and the next long line brings it back to 10.
    case kbShiftUp: text_.MoveCursor(text_.LinesAway(-1), shift, true); return true;
    case kbDown:
    case kbShiftDown: text_.MoveCursor(text_.LinesAway(1), shift, true); return true;
    case kbHome:
    case kbShiftHome: text_.MoveCursor(text_.Home(), shift); return true;
    case kbEnd:
    case kbShiftEnd: text_.MoveCursor(text_.End(), shift); return true;
    case kbPgUp:
      text_.MoveCursor(text_.LinesAway(-page), false, true);
      topLine_ = std::max(0, topLine_ - page);
      return true;
    case kbPgDn:
      text_.MoveCursor(text_.LinesAway(page), false, true);
      // Moving the top by the same page keeps the cursor in its row. The top may pass the end
      // here; ScrollToCursor, which HandleEvent calls next, clamps it. With 10 lines, a page of 4
      // and top 5, it becomes 9 and then 6.
      topLine_ += page;
      return true;
    case kbCtrlHome:
    case kbCtrlPgUp: text_.MoveCursor(0, false); return true;
    case kbCtrlEnd:
    case kbCtrlPgDn: text_.MoveCursor(text_.Text().size(), false); return true;
    case kbCtrlC:
    case kbCtrlIns: Copy(); return true;
    case kbCtrlX:
    case kbShiftDel:
      // Copy has to come first, as it reads the bytes that the deletion removes.
      Copy();
      text_.DeleteSelection();
      return true;
    case kbCtrlV:
    case kbShiftIns: Paste(); return true;
    default: return false;
  }
}

std::size_t TMemo::PositionAt(TPoint local) const {
  // Rounding down matters above the first row: a point on the top edge gives row -1, where plain
  // division would give 0. A drag past the top thus reaches the line before the first one shown
  // and scrolls up.
  const int row = FloorDiv(local.Y - kTopMargin, kCellHeight);
  // A click on the right half of a character puts the cursor after it.
  const int column = leftColumn_ + FloorDiv(local.X - kTextMargin + kCellWidth / 2, kCellWidth);
  return text_.PositionIn(topLine_ + row, column);
}

void TMemo::HandleMouse(TEvent& event) {
  const TPoint local = MakeLocal(event.Where);
  if (event.What == evMouseDown) {
    // Not extending also sets the anchor, from which a following drag selects. Any button places
    // the cursor, but only the left one starts a drag.
    text_.MoveCursor(PositionAt(local), false);
    dragging_ = (event.Buttons & mbLeftButton) != 0;
  } else if (dragging_) {
    // A drag extends the selection from where the button went down.
    text_.MoveCursor(PositionAt(local), true);
    // The release still extends the selection to its own point before the drag ends.
    if (event.What == evMouseUp) dragging_ = false;
  } else {
    // Without a drag, moves and releases stay uncleared for others to handle.
    return;
  }
  ScrollToCursor();
  ClearEvent(event);
}

void TMemo::ScrollRows(int rows) {
  const int lastLine = text_.LineOf(text_.Text().size());
  // The last page stays full where the text allows it: with 20 lines and 5 rows the top is at most
  // 15. A text shorter than a page stays at 0.
  topLine_ = std::clamp(topLine_ + rows, 0, std::max(0, lastLine - MemoTextRows(Height()) + 1));
}

void TMemo::ScrollToCursor() {
  const int line = text_.LineOf(text_.Cursor());
  const int rows = MemoTextRows(Height());
  // Never scroll past the last line more than a page would show.
  ScrollRows(0);
  if (line < topLine_) topLine_ = line;
  if (line >= topLine_ + rows) topLine_ = line - rows + 1;
  const int column = static_cast<int>(text_.CursorColumn());
  const int columns = MemoTextColumns(Width());
  if (column < leftColumn_) leftColumn_ = column;
  // Scrolls just far enough to show the cursor in the last column: column 25 in a view of 20
  // columns gives a left column of 6.
  if (column >= leftColumn_ + columns) leftColumn_ = column - columns + 1;
}

void TMemo::HandleEvent(TEvent& event) {
  if (event.What == evMouseWheel) {
    // A positive wheel value scrolls up, hence the sign. ScrollToCursor is not called, since it
    // would pull the view straight back to the cursor.
    ScrollRows(-event.Wheel * kMemoWheelRows);
    ClearEvent(event);
  } else if (event.What == evKeyDown) {
    if (HandleKey(event)) {
      ScrollToCursor();
      ClearEvent(event);
    }
  } else if (event.What & evMouse) {
    HandleMouse(event);
  }
}

void TMemo::Draw(TCanvas& canvas) {
  canvas.Fill(Extent(), MapColor(dcMemoBack));
  const std::uint8_t color = MapColor(dcMemoText);
  const std::uint8_t selectedColor = MapColor(dcSelectedText), selectedBack = MapColor(dcSelectionBack);
  const int rows = MemoTextRows(Height()), columns = MemoTextColumns(Width());
  const auto [selBegin, selEnd] = text_.Selection();
  const std::string_view text(text_.Text());
  const auto cellX = [&](std::size_t column) { return kTextMargin + static_cast<int>(column) * kCellWidth; };
  std::optional<std::size_t> start = 0;
  // Lines have no index, so the first one shown is found by walking from the start of the text. An
  // empty `start` means the text has ended and stops both loops.
  for (int line = 0; line < topLine_ && start; ++line) start = text_.NextLineStart(*start);
  for (int row = 0; row < rows && start; ++row, start = text_.NextLineStart(*start)) {
    const std::size_t lineEnd = text_.LineEnd(*start);
    // The part shown, as byte positions, in up to three runs: before, inside
    // and after the selection.
    const std::size_t first = std::min(*start + static_cast<std::size_t>(leftColumn_), lineEnd);
    const std::size_t last = std::min(first + static_cast<std::size_t>(columns), lineEnd);
    std::size_t inBegin = std::clamp(selBegin, first, last), inEnd = std::clamp(selEnd, first, last);
    // With no selected byte in view the first run takes the whole part and the others stay empty.
    // For a part 10 to 30, a selection 15 to 20 splits it at 15 and 20, while a selection 0 to 5
    // clamps to 10 and is moved to 30 here.
    if (inBegin == inEnd) inBegin = inEnd = last;
    const int y = kTopMargin + row * kCellHeight;
    const auto column = [&](std::size_t position) { return position - first; };
    canvas.Text({cellX(0), y}, text.substr(first, inBegin - first), color);
    if (inEnd > inBegin)
      canvas.Text({cellX(column(inBegin)), y}, text.substr(inBegin, inEnd - inBegin), selectedColor, selectedBack);
    canvas.Text({cellX(column(inEnd)), y}, text.substr(inEnd, last - inEnd), color);
    // A selected line break shows as one selected cell after the line.
    if (selBegin <= lineEnd && lineEnd < selEnd && lineEnd < text.size() && last == lineEnd &&
        lineEnd >= *start + static_cast<std::size_t>(leftColumn_)) {
      const int x = cellX(column(lineEnd));
      canvas.Fill({x, y, x + kCellWidth, y + kCellHeight}, selectedBack);
    }
  }
  if (Full()) {
    const std::string& sign = FullSign();
    // The sign is set against the right edge, with its byte count taken as its width in cells. It
    // is painted after the text and so covers what lies there.
    const int x = Width() - static_cast<int>(sign.size()) * kCellWidth - 2, y = Height() - kCellHeight - 1;
    canvas.Text({x, y}, sign, clWhite, clRed);
  }
  if (!HasFocus()) return;
  const int cursorRow = text_.LineOf(text_.Cursor()) - topLine_;
  const int cursorColumn = static_cast<int>(text_.CursorColumn()) - leftColumn_;
  // After a wheel scroll the cursor's row may be out of view, and then no cursor is drawn.
  if (cursorRow < 0 || cursorRow >= rows || cursorColumn < 0 || cursorColumn > columns) return;
  // An underline cursor in the last two pixel rows of the cell.
  const int x = kTextMargin + cursorColumn * kCellWidth, y = kTopMargin + cursorRow * kCellHeight;
  canvas.Fill({x, y + kCellHeight - 3, x + kCellWidth, y + kCellHeight - 1}, color);
}

void TMemo::Describe(TViewInfo& info) const {
  info.Role = "memo";
  info.Text = Text();
}

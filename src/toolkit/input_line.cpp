/*
 * Edits and draws one line of text. The state is the text and three positions in it: the cursor,
 * the anchor and the first character shown; the selection is what lies between cursor and anchor,
 * whichever comes first. Keys and mouse events change these through MoveCursor, or through a
 * deletion followed by ScrollToCursor, and edits by the user then report through TextChanged.
 * Drawing applies the same positions to DisplayText, which is why that must match the text
 * character for character.
 */
#include "toolkit/input_line.h"

#include <algorithm>
#include <array>

#include "toolkit/program.h"
#include "toolkit/text_words.h"
#include "toolkit/window.h"

namespace {

constexpr std::array<std::uint8_t, 4> kInputLinePalette = {dcInputBack, dcInputText, dcSelectionBack, dcSelectedText};
constexpr int kCaretWidth = 2;

}  // namespace

TInputLine::TInputLine(const TRect& bounds, std::size_t maxLength) : TView(bounds), maxLength_(maxLength) {
  SetOptions(ofSelectable, true);
}

TInputLine::~TInputLine() = default;

// Neither the validator nor TextChanged is called for a text set this way.
void TInputLine::SetText(std::string text) {
  if (text.size() > maxLength_) text.resize(maxLength_);
  text_ = std::move(text);
  cursor_ = anchor_ = first_ = 0;
}

void TInputLine::SelectAll() {
  // Set first, because an extending move leaves the anchor where it is.
  anchor_ = 0;
  MoveCursor(text_.size(), true);
}

void TInputLine::SetValidator(std::unique_ptr<TValidator> validator) { validator_ = std::move(validator); }

std::pair<std::size_t, std::size_t> TInputLine::Selection() const {
  return {std::min(cursor_, anchor_), std::max(cursor_, anchor_)};
}

std::size_t TInputLine::VisibleColumns() const {
  // The lower bound matters for a line narrower than its inset, where a negative count would turn
  // into a huge unsigned one.
  return static_cast<std::size_t>(std::max(0, (Width() - kTextInset) / kCellWidth));
}

void TInputLine::ScrollToCursor() {
  const std::size_t columns = VisibleColumns();
  // The cursor may stand just right of the last cell shown, so a full line
  // whose text fits keeps showing all of it.
  if (cursor_ < first_) first_ = cursor_;
  // With 10 columns and the first character at 0, a cursor at 12 moves the first character to 2.
  if (cursor_ > first_ + columns) first_ = cursor_ - columns;
  // Show as much of the text as fits when the end comes into view.
  const std::size_t lastFirst = text_.size() > columns ? text_.size() - columns : 0;
  // With 10 columns, a text cut from 15 to 12 characters moves the first one from 5 back to 2. The
  // cursor stays in view, as it is never beyond the end of the text.
  first_ = std::min(first_, lastFirst);
}

void TInputLine::MoveCursor(std::size_t to, bool extend) {
  // Callers rely on this limit: Right passes one more than the cursor even at the end, and a click
  // may lie far beyond the text.
  cursor_ = std::min(to, text_.size());
  if (!extend) anchor_ = cursor_;
  ScrollToCursor();
}

// Neither scrolls nor calls TextChanged; a caller that gets true has to see to both.
bool TInputLine::DeleteSelection() {
  const auto [begin, end] = Selection();
  if (begin == end) return false;
  text_.erase(begin, end - begin);
  cursor_ = anchor_ = begin;
  return true;
}

void TInputLine::TypeChar(std::uint8_t ch) {
  if (validator_ && !validator_->IsValidInput(ch)) return;
  const auto [begin, end] = Selection();
  // The selection is not counted, as the character replaces it: a full line of 5 with 2 selected
  // still takes one. Testing before the deletion leaves the selection alone when the character is
  // refused.
  if (text_.size() - (end - begin) >= maxLength_) return;
  DeleteSelection();
  text_.insert(cursor_, 1, static_cast<char>(ch));
  MoveCursor(cursor_ + 1, false);
  TextChanged();
}

void TInputLine::Copy() {
  const auto [begin, end] = Selection();
  TProgram* program = Program();
  if (begin != end && program) program->SetClipboardText(DisplayText().substr(begin, end - begin));
}

void TInputLine::Paste() {
  TProgram* program = Program();
  if (!program) return;
  std::string pasted = program->ClipboardText();
  // Without a carriage return, find gives npos and the whole text is kept.
  pasted.resize(std::min(pasted.size(), pasted.find('\r')));
  if (pasted.empty()) return;
  // Done once before the loop, so the selection goes even when none of the pasted characters is
  // accepted.
  if (DeleteSelection()) {
    ScrollToCursor();
    TextChanged();
  }
  // Through the line's own handling of typed characters, so that a derived
  // line treats pasted text exactly as typed text.
  for (const char c : pasted) {
    TEvent typed = TEvent::Char(static_cast<std::uint8_t>(c));
    HandleEvent(typed);
  }
}

std::size_t TInputLine::PositionAt(TPoint local) const {
  // Half a cell is added so that a click goes to the nearer side of a character: with cells 8
  // pixels wide, X = 4 gives 7 / 8 = 0 and X = 6 gives 9 / 8 = 1.
  const int column = (local.X - kTextInset + kCellWidth / 2);
  // Integer division rounds towards zero, so the negative side is rounded down by hand: with
  // 8-pixel cells, -1 gives -1 and -9 gives -2. A drag past the left edge thus reaches characters
  // before the first one shown and scrolls the line.
  const int cells = column >= 0 ? column / kCellWidth : -((-column + kCellWidth - 1) / kCellWidth);
  const long long position = static_cast<long long>(first_) + cells;
  return static_cast<std::size_t>(std::max(0LL, position));
}

void TInputLine::HandleEvent(TEvent& event) {
  if (event.What & evMouse) {
    if (event.What == evMouseDown) {
      MoveCursor(PositionAt(MakeLocal(event.Where)), false);
      // Any button places the cursor, but only the left one starts a drag.
      dragging_ = (event.Buttons & mbLeftButton) != 0;
    } else if (dragging_) {
      // The anchor stays where the press put it; the release extends the selection once more
      // before the drag ends.
      MoveCursor(PositionAt(MakeLocal(event.Where)), true);
      if (event.What == evMouseUp) dragging_ = false;
    } else {
      return;
    }
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  if (event.KeyCode == kbNoKey) {
    // Control characters are left unconsumed for the owner.
    if (event.CharCode < 32) return;
    TypeChar(event.CharCode);
    ClearEvent(event);
    return;
  }
  switch (event.KeyCode) {
    case kbBack:
      if (DeleteSelection()) {
        ScrollToCursor();
        TextChanged();
      } else if (cursor_ > 0) {
        text_.erase(cursor_ - 1, 1);
        MoveCursor(cursor_ - 1, false);
        TextChanged();
      }
      break;
    case kbDel:
      if (DeleteSelection()) {
        ScrollToCursor();
        TextChanged();
      } else if (cursor_ < text_.size()) {
        text_.erase(cursor_, 1);
        ScrollToCursor();
        TextChanged();
      }
      break;
    case kbLeft: MoveCursor(cursor_ > 0 ? cursor_ - 1 : 0, false); break;
    case kbRight: MoveCursor(cursor_ + 1, false); break;
    case kbHome:
    case kbCtrlHome: MoveCursor(0, false); break;
    case kbEnd:
    case kbCtrlEnd: MoveCursor(text_.size(), false); break;
    case kbShiftLeft: MoveCursor(cursor_ > 0 ? cursor_ - 1 : 0, true); break;
    case kbShiftRight: MoveCursor(cursor_ + 1, true); break;
    case kbShiftHome: MoveCursor(0, true); break;
    case kbShiftEnd: MoveCursor(text_.size(), true); break;
    case kbCtrlLeft: MoveCursor(PreviousWordStart(text_, cursor_), false); break;
    case kbCtrlRight: MoveCursor(NextWordStart(text_, cursor_), false); break;
    case kbCtrlShiftLeft: MoveCursor(PreviousWordStart(text_, cursor_), true); break;
    case kbCtrlShiftRight: MoveCursor(NextWordStart(text_, cursor_), true); break;
    case kbCtrlC:
    case kbCtrlIns: Copy(); break;
    case kbCtrlX:
    case kbShiftDel:
      // Copying has to come first, as the deletion empties the selection it reads.
      Copy();
      if (DeleteSelection()) {
        ScrollToCursor();
        TextChanged();
      }
      break;
    case kbCtrlV:
    case kbShiftIns: Paste(); break;
    default: return;  // not an editing key: left for the owner
  }
  ClearEvent(event);
}

void TInputLine::Draw(TCanvas& canvas) {
  canvas.Fill(Extent(), MapColor(kBackSlot));
  const std::string shown = DisplayText();
  const std::size_t columns = VisibleColumns();
  // Limited to the shown text, so that the substr calls below cannot start past its end.
  const std::size_t begin = std::min(first_, shown.size());
  const std::size_t end = std::min(shown.size(), begin + columns);
  const int y = (Height() - kCellHeight) / 2;
  const auto cellX = [&](std::size_t index) { return kTextInset + static_cast<int>(index - begin) * kCellWidth; };

  // The shown part in up to three runs: before, inside and after the selection.
  const auto [selBegin, selEnd] = Selection();
  // With characters 5 to 15 in view, a selection of 3 to 8 is cut to 5 to 8: the first run is
  // empty, the second is 5 to 8 and the third 8 to 15.
  std::size_t inBegin = std::clamp(selBegin, begin, end), inEnd = std::clamp(selEnd, begin, end);
  if (inBegin == inEnd) inBegin = inEnd = end;  // nothing selected is shown: one run
  const std::uint8_t textColor = MapColor(kTextSlot);
  canvas.Text({cellX(begin), y}, std::string_view(shown).substr(begin, inBegin - begin), textColor);
  if (inEnd > inBegin)
    canvas.Text({cellX(inBegin), y}, std::string_view(shown).substr(inBegin, inEnd - inBegin),
                MapColor(kSelectedTextSlot), MapColor(kSelectionBackSlot));
  canvas.Text({cellX(inEnd), y}, std::string_view(shown).substr(inEnd, end - inEnd), textColor);

  // The comparison also keeps the unsigned difference below from wrapping round.
  if (HasFocus() && cursor_ >= first_) {
    // After the last cell the line shows, the caret keeps to its right edge.
    const int x =
        std::min(kTextInset + static_cast<int>(cursor_ - first_) * kCellWidth - kCaretWidth / 2, Width() - kCaretWidth);
    canvas.Fill({x, y, x + kCaretWidth, y + kCellHeight}, textColor);
  }
}

std::span<const std::uint8_t> TInputLine::GetPalette() const { return kInputLinePalette; }

void TInputLine::Describe(TViewInfo& info) const {
  info.Role = "input";
  // The text itself, even when DisplayText shows something else.
  info.Text = text_;
}

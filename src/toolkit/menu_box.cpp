/*
 * Lays out a list of items and separators as a box, runs it modally and hands back the command
 * chosen. The size is fixed at construction, while Execute sets the position and resets the state
 * for each run. Keys and mouse events change highlighted_ or end in Choose or Dismiss, which set
 * chosen_ before finishing the modal run; Execute reads chosen_ once that run is over. Rows are
 * indexes into items_ with separators counted, and -1 stands for no row.
 */
#include "toolkit/menu_box.h"

#include <algorithm>

#include "toolkit/button.h"
#include "toolkit/group.h"

namespace {

// The menu draws in fixed colours, whichever group runs it.
constexpr std::uint8_t kFace = clLightGray, kLight = clWhite, kDark = clDarkGray;
constexpr std::uint8_t kText = clBlack, kHot = clRed;
constexpr std::uint8_t kHighlightBack = clBlue, kHighlightText = clWhite, kHighlightHot = clLightRed;

// One cell per byte, which holds for cp866, where each character is a single byte.
int TextWidth(std::string_view text) { return static_cast<int>(text.size()) * kCellWidth; }

}  // namespace

TMenuItem TMenuItem::SeparatorItem() {
  TMenuItem item;
  item.Separator = true;
  return item;
}

// Starts as an item that only closes the menu; setting Command is what makes it return something.
TMenuItem TMenuItem::CommandItem(std::string_view text, TCommand command, std::string_view keyLabel) {
  TMenuItem item = Dismiss(text);
  item.Command = command;
  item.KeyLabel = std::string(keyLabel);
  return item;
}

TMenuItem TMenuItem::Dismiss(std::string_view text) {
  TMenuItem item;
  item.Text = std::string(text);
  return item;
}

// Only the size matters here, so the box is placed at the origin until a run begins.
TMenuBox::TMenuBox(std::vector<TMenuItem> items) : TView({}), items_(std::move(items)) {
  int textWidth = 0, keyWidth = 0, height = 0;
  for (const auto& item : items_) {
    height += item.Separator ? kSeparatorHeight : kItemHeight;
    if (item.Separator) continue;
    textWidth = std::max(textWidth, HotTextLength(item.Text) * kCellWidth);
    keyWidth = std::max(keyWidth, TextWidth(item.KeyLabel));
  }
  // Two cells between the texts and their key labels.
  keyColumnWidth_ = keyWidth > 0 ? 2 * kCellWidth + keyWidth : 0;
  const int inner = kBorder + kPadding;
  // One blank cell on either side of the row contents. With a longest text of 10 cells and the
  // label "F2", the key column takes 4 cells, so the box is 16 cells wide plus 10 pixels for both
  // borders and paddings.
  const int width = 2 * inner + kCellWidth + textWidth + keyColumnWidth_ + kCellWidth;
  SetBounds({0, 0, width, 2 * inner + height});
  // Centred on the screen (not within the desktop) by Execute.
  highlighted_ = FirstChoosable();
}

std::optional<TCommand> TMenuBox::Execute(TGroup& owner) {
  // Clears what an earlier run left behind, so the same box can be executed again.
  highlighted_ = FirstChoosable();
  chosen_.reset();
  const TPoint ownerOrigin = owner.MakeGlobal(owner.ClientOffset());
  // The centre is worked out in screen coordinates and then shifted into the owner's client area:
  // a box due at screen X 200, in an owner whose client area starts at 50, gets X 150.
  const TPoint at{(kScreenWidth - Width()) / 2 - ownerOrigin.X, (kScreenHeight - Height()) / 2 - ownerOrigin.Y};
  SetBounds({at.X, at.Y, at.X + Width(), at.Y + Height()});
  // The run's own result is not the answer: the command chosen is.
  owner.ExecView(*this);
  return chosen_;
}

// Adds up the heights of the rows before this one, since separators are lower than items. For an
// item, a separator and an item, row 2 starts at 5 + kItemHeight + 8.
TRect TMenuBox::RowRect(int row) const {
  const int inner = kBorder + kPadding;
  int top = inner;
  for (int i = 0; i < row && i < static_cast<int>(items_.size()); ++i)
    top += items_[static_cast<std::size_t>(i)].Separator ? kSeparatorHeight : kItemHeight;
  const bool separator =
      row >= 0 && row < static_cast<int>(items_.size()) && items_[static_cast<std::size_t>(row)].Separator;
  return {inner, top, Width() - inner, top + (separator ? kSeparatorHeight : kItemHeight)};
}

bool TMenuBox::IsChoosable(int row) const {
  return row >= 0 && row < static_cast<int>(items_.size()) && !items_[static_cast<std::size_t>(row)].Separator;
}

int TMenuBox::FirstChoosable() const {
  for (int row = 0; row < static_cast<int>(items_.size()); ++row)
    if (IsChoosable(row)) return row;
  return -1;
}

int TMenuBox::LastChoosable() const {
  for (int row = static_cast<int>(items_.size()) - 1; row >= 0; --row)
    if (IsChoosable(row)) return row;
  return -1;
}

int TMenuBox::NextChoosable(int step) const {
  const int count = static_cast<int>(items_.size());
  // This also covers an empty menu, whose highlight is -1, so the remainder below is never taken
  // with a count of 0.
  if (highlighted_ < 0) return -1;
  // Going as far as `count` steps brings the search back to the highlighted row itself, so a
  // single choosable item keeps the bar.
  for (int i = 1; i <= count; ++i) {
    // The remainder of a negative number is negative in C++, hence the added count. From row 0 of
    // 4 with step -1, -1 becomes 3, the last row.
    const int row = ((highlighted_ + step * i) % count + count) % count;
    if (IsChoosable(row)) return row;
  }
  return highlighted_;
}

std::vector<int> TMenuBox::RowsOfHotLetter(std::uint8_t typed) const {
  std::vector<int> rows;
  for (int row = 0; row < static_cast<int>(items_.size()); ++row)
    if (IsChoosable(row) && IsHotLetter(items_[static_cast<std::size_t>(row)].Text, typed)) rows.push_back(row);
  return rows;
}

// Chooses at once only when the letter is unambiguous; with no match the highlight stays where it
// is.
void TMenuBox::TypeHotLetter(std::uint8_t typed) {
  const std::vector<int> rows = RowsOfHotLetter(typed);
  if (rows.size() == 1) {
    Choose(rows.front());
    return;
  }
  // A letter several items share moves the bar on to the next of them.
  const auto next = std::upper_bound(rows.begin(), rows.end(), highlighted_);
  if (!rows.empty()) highlighted_ = next != rows.end() ? *next : rows.front();
}

int TMenuBox::RowAt(TPoint local) const {
  for (int row = 0; row < static_cast<int>(items_.size()); ++row)
    if (RowRect(row).Contains(local)) return row;
  return -1;
}

// The row must be a choosable one, as it indexes items_ unchecked; the callers test it with
// IsChoosable or take it from RowsOfHotLetter.
void TMenuBox::Choose(int row) {
  highlighted_ = row;
  if (const std::optional<TCommand> command = items_[static_cast<std::size_t>(row)].Command)
    ChooseCommand(*command);
  else
    Dismiss();
}

void TMenuBox::ChooseCommand(TCommand command) {
  // Stored before the run is ended, because Execute returns this value and ignores the cmOK passed
  // to FinishModal.
  chosen_ = command;
  FinishModal(cmOK);
}

void TMenuBox::Dismiss() {
  chosen_.reset();
  FinishModal(cmCancel);
}

void TMenuBox::HandleKey(const TEvent& event) {
  switch (event.KeyCode) {
    // Typed characters arrive without a key code; a zero character is no letter and is skipped.
    case kbNoKey:
      if (event.CharCode != 0) TypeHotLetter(event.CharCode);
      break;
    case kbUp:
    case kbShiftUp: highlighted_ = NextChoosable(-1); break;
    case kbDown:
    case kbShiftDown: highlighted_ = NextChoosable(1); break;
    case kbHome: highlighted_ = FirstChoosable(); break;
    case kbEnd: highlighted_ = LastChoosable(); break;
    case kbEnter:
      // In a menu of separators alone the highlight is -1, and Enter does nothing.
      if (IsChoosable(highlighted_)) Choose(highlighted_);
      break;
    case kbEsc: Dismiss(); break;
    default: break;  // unbound keys do nothing
  }
}

void TMenuBox::HandleEvent(TEvent& event) {
  switch (event.What) {
    case evKeyDown: HandleKey(event); break;
    case evMouseDown:
      // A press on the border, the padding or a separator is inside the box but on no choosable
      // row, so the menu stays open.
      if (!ContainsGlobal(event.Where)) {
        Dismiss();
      } else if (const int row = RowAt(MakeLocal(event.Where)); IsChoosable(row)) {
        Choose(row);
      }
      break;
    case evMouseMove:
      // Only a drag with a button held moves the highlight: a pointer that
      // merely rests over the box (where the window opened, say) must not
      // quietly put Enter on another item, such as the exit.
      if (!event.Buttons) break;
      if (const int row = RowAt(MakeLocal(event.Where)); IsChoosable(row)) highlighted_ = row;
      break;
    case evCommand:
      // A command from elsewhere (a status-line key) closes the menu.
      Dismiss();
      break;
    default: return;
  }
  // The kinds handled above are consumed even if they changed nothing, such as an unbound key or a
  // click on a separator. Other kinds have returned already and stay untouched.
  ClearEvent(event);
}

void TMenuBox::Draw(TCanvas& canvas) {
  canvas.Fill(Extent(), kFace);
  canvas.Bevel(Extent(), true, kBorder, kLight, kDark);
  for (int row = 0; row < static_cast<int>(items_.size()); ++row) {
    const TMenuItem& item = items_[static_cast<std::size_t>(row)];
    const TRect rect = RowRect(row);
    if (item.Separator) {
      // A lowered groove across the box.
      const int y = rect.A.Y + kSeparatorHeight / 2 - 1;
      // With a separator 8 pixels high, y is 3 below its top, so the dark and light lines fall on
      // pixels 3 and 4, the middle of the strip.
      canvas.HLine(kBorder, Width() - kBorder - 1, y, kDark);
      canvas.HLine(kBorder, Width() - kBorder - 1, y + 1, kLight);
      continue;
    }
    const bool highlighted = row == highlighted_;
    if (highlighted) canvas.Fill(rect, kHighlightBack);
    const std::uint8_t text = highlighted ? kHighlightText : kText;
    const std::uint8_t hot = highlighted ? kHighlightHot : kHot;
    canvas.HotText({rect.A.X + kCellWidth, rect.A.Y}, item.Text, text, hot);
    if (!item.KeyLabel.empty())
      canvas.Text({rect.B.X - kCellWidth - TextWidth(item.KeyLabel), rect.A.Y}, item.KeyLabel, text);
  }
}

void TMenuBox::Describe(TViewInfo& info) const {
  info.Role = "menu";
  // A separator adds an empty entry, so that Selected, a row number, points at the right entry.
  for (const auto& item : items_) info.Items.push_back(item.Separator ? std::string() : StripTildes(item.Text));
  info.Selected = highlighted_;
}

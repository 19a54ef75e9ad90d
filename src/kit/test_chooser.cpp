/*
 * Shows the tests as list rows and hands back the number of the one chosen. Choose runs the dialog
 * on its owner; OnEnter either records the test and ends the run, or explains a refusal and stays.
 * The same index addresses a list row and its entry in choices_, so the two must keep one order.
 * The note line exists only when some entry has a title, refusal or note.
 */
#include "kit/test_chooser.h"

#include <algorithm>

#include "data/bank/test_list.h"
#include "kit/help_topic.h"
#include "platform/cp866.h"
#include "toolkit/input_box.h"
#include "toolkit/message_box.h"
#include "toolkit/program.h"

namespace {

// The old program's list: 160 x 290, the list 114 x 250 in the middle.
constexpr int kWidth = 160, kHeight = 290;
constexpr int kListWidth = 114, kListHeight = 250;
constexpr int kListTop = (kHeight - kListHeight) / 2;
// What the list takes beyond its rows' text, and the widest client area.
constexpr int kSides = kWidth - kListWidth;
// What a row needs beyond its characters, measured on the small list with 14 characters to a row.
constexpr int kRowMargin = kListWidth - 14 * kCellWidth;
constexpr int kMaxWidth = kScreenWidth - 2 * TWindow::kBorder - 2 * kCellWidth;
// The note under the list: a sunken frame one row of text high.
constexpr int kNoteGap = 8, kNoteInsetX = 4, kNoteInsetY = 3;
constexpr int kNoteHeight = kCellHeight + 2 * kNoteInsetY;

// One entry with any extra text is enough to switch the whole dialog to the larger form.
bool Grows(const std::vector<TTestChoice>& choices) {
  return std::any_of(choices.begin(), choices.end(),
                     [](const TTestChoice& c) { return !c.Title.empty() || !c.Refusal.empty() || !c.Note.empty(); });
}

int WidthFor(const std::vector<std::string>& rows) {
  std::size_t longest = 0;
  for (const std::string& row : rows) longest = std::max(longest, row.size());
  // A longest row of 14 characters gives exactly kWidth: 114 for the list and 46 for the sides.
  // Each further character adds one kCellWidth until kMaxWidth stops the growth.
  return std::clamp(static_cast<int>(longest) * kCellWidth + kRowMargin + kSides, kWidth, kMaxWidth);
}

std::vector<std::string> RowsOf(const std::vector<TTestChoice>& choices) {
  std::vector<std::string> rows;
  for (const TTestChoice& choice : choices) rows.push_back(TestChoiceText(choice));
  return rows;
}

}  // namespace

std::vector<TTestChoice> PlainTestChoices(const bank::TItemIndex& index) {
  std::vector<TTestChoice> choices;
  for (const std::uint8_t test : bank::TestsWithItems(index)) choices.push_back({test, {}, {}, {}});
  return choices;
}

// The title follows two spaces and the refusal two more, in brackets; an empty part leaves no
// spaces behind.
std::string TestChoiceText(const TTestChoice& choice) {
  std::string text = bank::TestEntryText(choice.Test);
  if (!choice.Title.empty()) text.append("  ").append(choice.Title);
  if (!choice.Refusal.empty()) text.append("  (").append(choice.Refusal).append(")");
  return text;
}

// The base class is built before choices_, so the size is worked out from the parameter while it
// still holds the entries. After the move only choices_ may be read.
TTestChooser::TTestChooser(std::vector<TTestChoice> choices)
    : TDialog(Grows(choices) ? WidthFor(RowsOf(choices)) : kWidth,
              Grows(choices) ? kHeight + kNoteHeight + kNoteGap : kHeight, std::string("Список"_cp)),
      choices_(std::move(choices)) {
  SetHelpTopic(*this, help::TTopic::kTestChooser);
  const int listWidth = ClientWidth() - kSides;
  const int x = kSides / 2;
  list_ = &Insert(std::make_unique<TListBox>(TRect{x, kListTop, x + listWidth, kListTop + kListHeight}));
  list_->SetList(RowsOf(choices_), 0);
  if (Grows(choices_)) {
    // The list ends at 20 + 250 = 270, so the frame starts at 278. The dialog grew by the same gap
    // and height, which keeps 20 pixels free at the bottom.
    const TRect frame{x, kListTop + kListHeight + kNoteGap, x + listWidth,
                      kListTop + kListHeight + kNoteGap + kNoteHeight};
    Insert(std::make_unique<TSunkenFrame>(frame));
    note_ = &Insert(std::make_unique<TStaticText>(frame.Grown(-kNoteInsetX, -kNoteInsetY), ""));
    list_->OnSelectionChange = [this](int index) { ShowNote(index); };
    // The list was filled before the callback was set, so the first note is put up by hand.
    ShowNote(list_->Focused());
  }
  list_->Focus();
}

// The small form has no note line, and a negative index, meaning no focused row, blanks the text.
void TTestChooser::ShowNote(int index) {
  if (!note_) return;
  note_->SetText(index < 0 ? std::string() : choices_[static_cast<std::size_t>(index)].Note);
}

bool TTestChooser::OnEnter() {
  // With nothing focused, as in an empty list, Enter is used up and the chooser stays open.
  if (list_->Focused() < 0) return true;
  const TTestChoice& choice = choices_[static_cast<std::size_t>(list_->Focused())];
  if (!choice.Available()) {
    if (TProgram* program = Program()) MessageBox(*program, choice.Note, mfError | mfOKButton);
    return true;
  }
  // Set before the run ends, because Choose reads it as soon as ExecView returns cmOK.
  chosen_ = choice.Test;
  EndModal(cmOK);
  return true;
}

std::optional<std::uint8_t> TTestChooser::Choose(TGroup& owner, std::vector<TTestChoice> choices) {
  TTestChooser chooser(std::move(choices));
  if (owner.ExecView(chooser) != cmOK) return std::nullopt;
  return chooser.Chosen();
}

/*
 * Lets the pupil mark several variants shown in random order. shown_ leads from a row to a
 * variant, while chosen_ goes by variant, so the marks can be scored without regard to the
 * shuffling. Toggle serves both the click and Space and has the rows rebuilt.
 */
#include "session/several_view.h"

#include <algorithm>

#include "data/side/item_scoring.h"
#include "kit/help_topic.h"
#include "platform/cp866.h"

TSeveralView::TSeveralView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
                           side::TSeveralRight item)
    : TListItemView(context, record, text, "<ПРОБЕЛ>, щелчок - отметить вариант;  <ENTER> - ответить"_cp),
      item_(std::move(item)),
      shown_(ShuffledOrder(item_.Variants.size(), context.Random)),
      chosen_(item_.Variants.size(), false) {
  SetHelpTopic(*this, help::TTopic::kSeveralView);
  ShowVariants(0);
}

void TSeveralView::ShowVariants(int focused) {
  std::vector<std::string> rows;
  for (const std::size_t variant : shown_)
    rows.push_back(std::string(chosen_[variant] ? kMarked : kUnmarked) + item_.Variants[variant].Text);
  ShowRows(std::move(rows), focused);
}

void TSeveralView::Toggle(int entry) {
  if (entry < 0) return;
  // With shown_ holding 2, 0, 1, a click on the top row changes chosen_[2].
  const std::size_t variant = shown_[static_cast<std::size_t>(entry)];
  chosen_[variant] = !chosen_[variant];
  ShowVariants(entry);
}

void TSeveralView::OnEntryClicked(int entry) { Toggle(entry); }

void TSeveralView::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && event.CharCode == ' ' && !DropUnseenKey(event)) {
    Toggle(Entries->Focused());
    ClearEvent(event);
    return;
  }
  TListItemView::HandleEvent(event);
}

bool TSeveralView::OnEnter() {
  // Enter with nothing marked counts as handled but does not end the item, so the pupil stays on
  // it.
  if (std::none_of(chosen_.begin(), chosen_.end(), [](bool chosen) { return chosen; })) return true;
  // What the pupil chose, in the order shown.
  std::string text;
  // The separator goes before each text but the first, so none is left at the end.
  for (const std::size_t variant : shown_)
    if (chosen_[variant]) text.append(text.empty() ? "" : "; ").append(item_.Variants[variant].Text);
  EndWithCredit(side::ScoreSeveral(item_, chosen_), std::move(text));
  return true;
}

/*
 * Lets the pupil pair each fixed left entry with one of the right entries, which are offered
 * shuffled. given_ holds for each pair an index into rights_, or none; Turn changes it and redraws
 * the rows, and OnEnter translates the choices into pair numbers for scoring and text for the log.
 */
#include "session/matching_view.h"

#include <algorithm>

#include "data/side/item_downgrade.h"
#include "data/side/item_scoring.h"
#include "kit/help_topic.h"
#include "platform/cp866.h"

namespace {

// The right entries, each text once, in a random order.
std::vector<std::string> OfferedRights(const side::TMatching& item, platform::TRandom& random) {
  // Pairs may share a right text; offering it twice would show two choices that look the same.
  std::vector<std::string> distinct;
  for (const side::TPair& pair : item.Pairs)
    if (std::find(distinct.begin(), distinct.end(), pair.Right) == distinct.end()) distinct.push_back(pair.Right);
  std::vector<std::string> offered;
  for (const std::size_t at : ShuffledOrder(distinct.size(), random)) offered.push_back(distinct[at]);
  return offered;
}

constexpr std::string_view kNoneGiven = "?";

}  // namespace

TMatchingView::TMatchingView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
                             side::TMatching item)
    : TListItemView(context, record, text,
                    "<ПРОБЕЛ>, <ВПРАВО>, <ВЛЕВО>, щелчок - выбрать пару;  <ENTER> - ответить"_cp),
      item_(std::move(item)),
      rights_(OfferedRights(item_, context.Random)),
      given_(item_.Pairs.size()) {
  SetHelpTopic(*this, help::TTopic::kMatchingView);
  ShowPairs(0);
}

void TMatchingView::ShowPairs(int focused) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < item_.Pairs.size(); ++i)
    rows.push_back(item_.Pairs[i].Left + "  -  " + (given_[i] ? rights_[*given_[i]] : std::string(kNoneGiven)));
  ShowRows(std::move(rows), focused);
}

void TMatchingView::Turn(int entry, int by) {
  if (entry < 0 || rights_.empty()) return;
  std::optional<std::size_t>& given = given_[static_cast<std::size_t>(entry)];
  const std::size_t count = rights_.size();
  // The first turn takes the first or the last entry, depending on direction. After that the
  // choice goes round and never returns to none.
  if (!given)
    given = by > 0 ? 0 : count - 1;
  else
    given = (*given + (by > 0 ? 1 : count - 1)) % count;
  ShowPairs(entry);
}

void TMatchingView::HandleEvent(TEvent& event) {
  const bool next = (event.What == evKeyDown && event.CharCode == ' ') || event.IsKey(kbRight);
  const bool back = event.IsKey(kbLeft);
  // These keys are handled ahead of the base class, so the check for unseen keys has to be made
  // here too.
  if ((next || back) && !DropUnseenKey(event)) {
    Turn(Entries->Focused(), next ? 1 : -1);
    ClearEvent(event);
    return;
  }
  TListItemView::HandleEvent(event);
}

bool TMatchingView::OnEnter() {
  // Each right entry given stands for the first pair of its text.
  std::vector<std::optional<std::size_t>> pairs;
  std::vector<side::TPair> shown;
  for (std::size_t i = 0; i < item_.Pairs.size(); ++i) {
    const std::string right = given_[i] ? rights_[*given_[i]] : std::string(kNoneGiven);
    shown.push_back({item_.Pairs[i].Left, right});
    std::optional<std::size_t> pair;
    if (given_[i]) {
      const auto found =
          std::find_if(item_.Pairs.begin(), item_.Pairs.end(), [&](const side::TPair& p) { return p.Right == right; });
      // The text is always found, as rights_ was built from these pairs. With rights x, y, x,
      // choosing x in the third row gives pair 0, not 2.
      pair = static_cast<std::size_t>(found - item_.Pairs.begin());
    }
    pairs.push_back(pair);
  }
  // Enter is accepted with rows still open: they reach the scoring as empty and the answer's text
  // as "?".
  EndWithCredit(side::ScoreMatching(item_, pairs), side::MatchingLine(shown));
  return true;
}

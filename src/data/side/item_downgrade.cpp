/*
 * Turns the definition of a new item kind into the kind and answer text the old files hold,
 * through one visitor overload for each kind. Choice texts are built line by line with one line
 * marked "+", and a line the old format cannot take makes the whole conversion return nothing.
 * StoredFormFits runs the same conversion again and compares, so a change to how a text is built
 * makes items stored the former way stop fitting their definitions.
 */
#include "data/side/item_downgrade.h"

#include <algorithm>

#include "data/bank/answer_parsing.h"
#include "data/bank/item_data.h"
#include "data/bank/item_index.h"

namespace side {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The answers text of a choice item with `right` marked first and `wrong`
// after it, each line once; nothing when it does not fit the old files.
std::optional<std::string> ChoiceText(const std::vector<std::string>& right, const std::vector<std::string>& wrong) {
  std::string text;
  std::vector<std::string> seen;
  bool marked = false;
  const auto add = [&](const std::string& line, bool mark) {
    // With few entries a wrong line can repeat another: for "a, b" both the reversed and the
    // turned order are "b, a", and two pairs turned by 2 are the right matching again. Such a line
    // is skipped as a success, and since the right lines are added first, the marked one is kept.
    if (std::find(seen.begin(), seen.end(), line) != seen.end()) return true;
    seen.push_back(line);
    // A line that begins with "+" would read as marked, so it is refused.
    if (line.empty() || line.size() > bank::kMaxAnswerLineLength || line.front() == '+') return false;
    if (!text.empty()) text.append(kLineBreak);
    if (mark && !marked) {
      text.push_back('+');
      marked = true;
    }
    text.append(line);
    return true;
  };
  for (const std::string& line : right)
    if (!add(line, true)) return std::nullopt;
  for (const std::string& line : wrong)
    if (!add(line, false)) return std::nullopt;
  // The limit covers the mark and the line breaks too.
  if (text.size() > bank::kMaxTextLength) return std::nullopt;
  return text;
}

template <typename T>
std::vector<T> TurnedBy(std::vector<T> entries, std::size_t by) {
  // The guard keeps the remainder from dividing by zero.
  if (!entries.empty())
    std::rotate(entries.begin(), entries.begin() + static_cast<long>(by % entries.size()), entries.end());
  return entries;
}

// The pairs with the right entries turned by `by`.
std::vector<TPair> RightsTurnedBy(const std::vector<TPair>& pairs, std::size_t by) {
  std::vector<TPair> turned = pairs;
  // Turned by 1, "a - 1; b - 2; c - 3" becomes "a - 2; b - 3; c - 1".
  for (std::size_t i = 0; i < pairs.size(); ++i) turned[i].Right = pairs[(i + by) % pairs.size()].Right;
  return turned;
}

std::string WithComma(std::string number) {
  std::replace(number.begin(), number.end(), '.', ',');
  return number;
}

struct TDowngrade {
  std::optional<TStoredForm> operator()(const TSeveralRight& several) const {
    // In the stored order, the first right one marked.
    std::string text;
    bool marked = false;
    // Later right variants go in unmarked: wrong "a", right "b" and right "c" give the lines "a",
    // "+b", "c".
    for (const TVariant& variant : several.Variants) {
      const std::string& line = variant.Text;
      if (line.empty() || line.size() > bank::kMaxAnswerLineLength || line.front() == '+') return std::nullopt;
      if (!text.empty()) text.append(kLineBreak);
      if (variant.Right && !marked) {
        text.push_back('+');
        marked = true;
      }
      text.append(line);
    }
    if (text.size() > bank::kMaxTextLength) return std::nullopt;
    return TStoredForm{bank::kChoiceItem, std::move(text)};
  }
  std::optional<TStoredForm> operator()(const TTypedAnswers& answers) const {
    if (answers.Answers.empty() || answers.Answers.front().size() > bank::kMaxAnswerLength) return std::nullopt;
    return TStoredForm{bank::kFixedAnswerItem, answers.Answers.front()};
  }
  std::optional<TStoredForm> operator()(const TNumberAnswer& number) const {
    // A range from 1 to 2 is stored as "1,5". The tolerance leaves no trace in the stored form, so
    // a definition changed in that alone still fits.
    const TDecimal shown = number.RangeEnd ? Midpoint(number.Value, *number.RangeEnd) : number.Value;
    return TStoredForm{bank::kFixedAnswerItem, WithComma(shown.Text())};
  }
  std::optional<TStoredForm> operator()(const TOrdering& ordering) const {
    std::vector<std::string> reversed(ordering.Variants.rbegin(), ordering.Variants.rend());
    auto text =
        ChoiceText({OrderLine(ordering.Variants)}, {OrderLine(reversed), OrderLine(TurnedBy(ordering.Variants, 1))});
    if (!text) return std::nullopt;
    return TStoredForm{bank::kChoiceItem, std::move(*text)};
  }
  std::optional<TStoredForm> operator()(const TMatching& matching) const {
    auto text = ChoiceText({MatchingLine(matching.Pairs)}, {MatchingLine(RightsTurnedBy(matching.Pairs, 1)),
                                                            MatchingLine(RightsTurnedBy(matching.Pairs, 2))});
    if (!text) return std::nullopt;
    return TStoredForm{bank::kChoiceItem, std::move(*text)};
  }
};

}  // namespace

std::string OrderLine(const std::vector<std::string>& order) {
  std::string line;
  for (const std::string& entry : order) line.append(line.empty() ? "" : ", ").append(entry);
  return line;
}

std::string MatchingLine(const std::vector<TPair>& pairs) {
  std::string line;
  for (const TPair& pair : pairs)
    line.append(line.empty() ? "" : "; ").append(pair.Left).append(" - ").append(pair.Right);
  return line;
}

std::optional<TStoredForm> StoredFormOf(const TItemKind& kind) { return std::visit(TDowngrade{}, kind); }

bool StoredFormFits(const TItemKind& kind, const TStoredForm& stored) {
  const std::optional<TStoredForm> form = StoredFormOf(kind);
  return form && *form == stored;
}

}  // namespace side

/*
 * Scores answers to items of the new kinds. Credit is a fraction, Got out of Of, kept in whole
 * numbers until EarnedThousandths applies it to the points; a number gets a verdict from
 * CheckNumber instead. ScoreOrdering and ScoreMatching count the right parts and leave the scoring
 * rule to Counted, while ScoreSeveral weighs wrong choices against right ones itself.
 */
#include "data/side/item_scoring.h"

#include "text/text_utils.h"

namespace side {
namespace {

constexpr char kSmallYo = static_cast<char>(0xF1), kCapitalYo = static_cast<char>(0xF0);
constexpr char kSmallYe = static_cast<char>(0xA5), kCapitalYe = static_cast<char>(0x85);

TCredit Counted(std::uint64_t right, std::uint64_t of, TScoring scoring) {
  if (scoring == TScoring::kPartial) return {right, of};
  return right == of ? kFullCredit : kNoCredit;
}

}  // namespace

TCredit ScoreSeveral(const TSeveralRight& item, const std::vector<bool>& chosen) {
  std::uint64_t rights = 0, wrongs = 0, rightChosen = 0, wrongChosen = 0;
  bool exact = true;
  for (std::size_t i = 0; i < item.Variants.size(); ++i) {
    const bool picked = i < chosen.size() && chosen[i];
    const bool right = item.Variants[i].Right;
    (right ? rights : wrongs) += 1;
    if (picked) (right ? rightChosen : wrongChosen) += 1;
    exact = exact && picked == right;
  }
  if (item.Scoring == TScoring::kAllOrNothing || rights == 0) return exact ? kFullCredit : kNoCredit;
  // With no wrong variants the common denominator below would be zero, so only the right ones are
  // counted.
  if (wrongs == 0) return {rightChosen, rights};
  // Shares of 1/R and 1/W over the common denominator R * W.
  const std::uint64_t gained = rightChosen * wrongs, lost = wrongChosen * rights;
  return {gained > lost ? gained - lost : 0, rights * wrongs};
}

// ScoreTyped puts the typed text and each accepted answer through this alike, so the options act
// on both sides of the comparison.
std::string NormalisedAnswer(const TTypedAnswers& item, std::string_view text) {
  std::string normal(text);
  if (item.IgnoreBlanks) kit::SqueezeSpaces(normal);
  for (char& c : normal) {
    if (item.YoAsE && c == kSmallYo) c = kSmallYe;
    if (item.YoAsE && c == kCapitalYo) c = kCapitalYe;
    if (item.IgnoreCase) c = kit::UpCase866(c);
  }
  return normal;
}

TCredit ScoreTyped(const TTypedAnswers& item, std::string_view typed) {
  const std::string normal = NormalisedAnswer(item, typed);
  for (const std::string& answer : item.Answers)
    if (NormalisedAnswer(item, answer) == normal) return kFullCredit;
  return kNoCredit;
}

TNumberRead CheckNumber(const TNumberAnswer& item, std::string_view typed) {
  const std::optional<TDecimal> number = ParseDecimal(typed);
  if (!number) return TNumberRead::kNotANumber;
  const bool right = item.RangeEnd ? WithinRange(*number, item.Value, *item.RangeEnd)
                                   : WithinTolerance(*number, item.Value, item.Tolerance);
  return right ? TNumberRead::kRight : TNumberRead::kWrong;
}

// order[i] is the index of the variant put in place i. Texts are compared, not indexes, so
// variants of equal text may change places; a missing or out-of-range entry earns nothing.
TCredit ScoreOrdering(const TOrdering& item, const std::vector<std::size_t>& order) {
  std::uint64_t inPlace = 0;
  for (std::size_t i = 0; i < item.Variants.size(); ++i)
    if (i < order.size() && order[i] < item.Variants.size() && item.Variants[order[i]] == item.Variants[i]) ++inPlace;
  return Counted(inPlace, item.Variants.size(), item.Scoring);
}

TCredit ScoreMatching(const TMatching& item, const std::vector<std::optional<std::size_t>>& given) {
  std::uint64_t matched = 0;
  for (std::size_t i = 0; i < item.Pairs.size(); ++i)
    if (i < given.size() && given[i] && *given[i] < item.Pairs.size() &&
        item.Pairs[*given[i]].Right == item.Pairs[i].Right)
      ++matched;
  return Counted(matched, item.Pairs.size(), item.Scoring);
}

std::uint64_t EarnedThousandths(std::uint64_t points, TCredit credit) {
  if (credit.Of == 0) return 0;
  // The product with Got can outgrow 64 bits, hence the wider type. Division rounds down: 5 points
  // at 2 of 3 give 5000 * 2 / 3 = 3333.
  const unsigned __int128 whole = static_cast<unsigned __int128>(points) * 1000;
  if (credit.Full()) return static_cast<std::uint64_t>(whole);
  return static_cast<std::uint64_t>(whole * credit.Got / credit.Of);
}

}  // namespace side

/*
 * Checks how an answer to each kind of item is scored. The Score functions give a credit, a
 * fraction Got / Of, and EarnedThousandths turns it into thousandths of the item's points.
 * CheckNumber has three results instead, so that a text that is no number can be told from a wrong
 * number.
 */
#include "data/side/item_scoring.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/cp866.h"

namespace side {
namespace {

// Makes one variant per flag, with the texts "v0", "v1" and so on; the flags chosen in a case go
// by the same positions.
TSeveralRight Several(std::vector<bool> right, TScoring scoring) {
  TSeveralRight item;
  for (std::size_t i = 0; i < right.size(); ++i) item.Variants.push_back({"v" + std::to_string(i), right[i]});
  item.Scoring = scoring;
  return item;
}

TEST(ItemScoring, SeveralRightVariants) {
  const struct {
    std::vector<bool> right;
    TScoring scoring;
    // May be shorter than the list of variants: places left out count as not chosen, as the last
    // case shows.
    std::vector<bool> chosen;
    TCredit credit;
  } cases[] = {
      // All or nothing: exactly the right ones.
      {{true, false, true}, TScoring::kAllOrNothing, {true, false, true}, kFullCredit},
      {{true, false, true}, TScoring::kAllOrNothing, {true, false, false}, kNoCredit},
      {{true, false, true}, TScoring::kAllOrNothing, {true, true, true}, kNoCredit},
      {{true, false, true}, TScoring::kAllOrNothing, {false, false, false}, kNoCredit},
      // Partial: 1/R per right one chosen, 1/W off per wrong one.
      {{true, false, true}, TScoring::kPartial, {true, false, true}, {2, 2}},
      {{true, false, true}, TScoring::kPartial, {true, false, false}, {1, 2}},
      {{true, false, true, false}, TScoring::kPartial, {true, true, true, false}, {2, 4}},
      {{true, false, true, false}, TScoring::kPartial, {true, true, false, false}, {0, 4}},  // never below nothing
      {{true, false, true, false}, TScoring::kPartial, {true, true, true, true}, {0, 4}},    // every variant
      {{true, false, false}, TScoring::kPartial, {false, true, true}, {0, 2}},
      {{true, true, true}, TScoring::kPartial, {true, false, true}, {2, 3}},  // no wrong variant
      {{true, false}, TScoring::kPartial, {}, {0, 1}},                        // nothing chosen
  };
  for (const auto& c : cases) {
    // Worked through for two right and two wrong variants: choosing both right ones and one wrong
    // one gives 2/2 - 1/2 = 1/2, listed as 2/4. One right and one wrong give 1/2 - 1/2 = 0. With
    // no wrong variant at all there is nothing to take off, and two of three right ones give 2/3.
    const TCredit credit = ScoreSeveral(Several(c.right, c.scoring), c.chosen);
    // Cross-multiplied, so 1/2 and 2/4 count as equal: the cases fix the value of the credit, not
    // its denominator.
    EXPECT_EQ(credit.Got * c.credit.Of, c.credit.Got * credit.Of) << credit.Got << "/" << credit.Of;
    EXPECT_EQ(credit.Full(), c.credit.Full());
  }
}

// Each option is tried on and off. Reading "ё" as "е" does not loosen the case: with case kept,
// "Елка" still differs from "ёлка" by its capital letter.
TEST(ItemScoring, TypedAnswersUnderEachOption) {
  const std::string moscow = cp866::FromUtf8("Москва"), yolka = cp866::FromUtf8("ёлка");
  const struct {
    bool ignoreCase, ignoreBlanks, yoAsE;
    std::string typed;
    bool right;
  } cases[] = {
      {true, true, false, cp866::FromUtf8("москва"), true},
      {true, true, false, cp866::FromUtf8("  МОСКВА "), true},
      {true, true, false, cp866::FromUtf8("г.  Москва"), true},  // the second answer, blanks squeezed
      {false, true, false, cp866::FromUtf8("москва"), false},
      {false, true, false, cp866::FromUtf8(" Москва"), true},
      {true, false, false, cp866::FromUtf8(" Москва"), false},
      {true, false, false, cp866::FromUtf8("г.  Москва"), false},
      {true, true, false, cp866::FromUtf8("елка"), false},
      {true, true, true, cp866::FromUtf8("елка"), true},
      {true, true, true, cp866::FromUtf8("ЕЛКА"), true},
      {false, true, true, cp866::FromUtf8("Елка"), false},
      {true, true, true, cp866::FromUtf8("Мосвка"), false},
  };
  for (const auto& c : cases) {
    // The item accepts three answers, and matching one of them is enough.
    TTypedAnswers item{{moscow, cp866::FromUtf8("г. Москва"), yolka}, c.ignoreCase, c.ignoreBlanks, c.yoAsE};
    EXPECT_EQ(ScoreTyped(item, c.typed).Full(), c.right) << cp866::ToUtf8(c.typed);
  }
}

// Both ends count as right: 3.14 with a tolerance of 0.01 takes 3.13 and 3.15 but not 3.151. The
// comparison has to be exact, since rounding in binary floating point could push an end outside.
TEST(ItemScoring, NumbersWithAToleranceOrARange) {
  const TNumberAnswer tolerance{ParseDecimal("3.14").value(), ParseDecimal("0.01").value(), std::nullopt};
  const TNumberAnswer range{ParseDecimal("1").value(), {}, ParseDecimal("5").value()};
  const struct {
    const TNumberAnswer* item;
    const char* typed;
    TNumberRead read;
  } cases[] = {
      {&tolerance, "3,14", TNumberRead::kRight},
      {&tolerance, "3.15", TNumberRead::kRight},
      {&tolerance, "3,13", TNumberRead::kRight},
      {&tolerance, "3.151", TNumberRead::kWrong},
      {&tolerance, "-3.14", TNumberRead::kWrong},
      {&tolerance, "пи", TNumberRead::kNotANumber},
      {&tolerance, "3,14,", TNumberRead::kNotANumber},
      {&range, "1", TNumberRead::kRight},
      {&range, "5", TNumberRead::kRight},
      {&range, "5.0001", TNumberRead::kWrong},
      {&range, " 2,5 ", TNumberRead::kRight},
      {&range, "", TNumberRead::kNotANumber},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckNumber(*c.item, cp866::FromUtf8(c.typed)), c.read) << c.typed;
}

TEST(ItemScoring, OrderingByPlaces) {
  const TOrdering all{{"a", "b", "c", "d"}, TScoring::kAllOrNothing};
  TOrdering partial = all;
  partial.Scoring = TScoring::kPartial;
  const TOrdering twins{{"x", "x", "y"}, TScoring::kAllOrNothing};  // equal entries are one entry
  const struct {
    const TOrdering* item;
    // Indexes of the entries, place by place. A place counts when the entry put there has the same
    // text as the one that belongs there, so {1, 0, 2, 3} keeps two places of four and the twins
    // may be swapped. Places missing at the end count as wrong.
    std::vector<std::size_t> order;
    TCredit credit;
  } cases[] = {
      {&all, {0, 1, 2, 3}, kFullCredit}, {&all, {1, 0, 2, 3}, kNoCredit},  {&partial, {0, 1, 2, 3}, {4, 4}},
      {&partial, {1, 0, 2, 3}, {2, 4}},  {&partial, {3, 2, 1, 0}, {0, 4}}, {&partial, {0, 1, 3, 2}, {2, 4}},
      {&partial, {0, 1}, {2, 4}},        {&partial, {0, 9, 2, 3}, {3, 4}},  // an index out of range counts wrong
      {&twins, {1, 0, 2}, kFullCredit},
  };
  for (const auto& c : cases) {
    const TCredit credit = ScoreOrdering(*c.item, c.order);
    // Compared member by member here, so a partial credit must have the number of entries as its
    // denominator.
    EXPECT_EQ(credit, c.credit);
  }
}

TEST(ItemScoring, MatchingByPairs) {
  const TMatching partial{{{"2*2", "4"}, {"3*3", "9"}, {"2+2", "4"}}, TScoring::kPartial};
  TMatching all = partial;
  all.Scoring = TScoring::kAllOrNothing;
  const struct {
    const TMatching* item;
    // For each left part, the pair whose right part was given to it, or nothing. {1, 0, 2} gives
    // "9" to 2*2 and "4" to 3*3, which leaves only the last pair right: 1/3. An empty list is an
    // item left unanswered.
    std::vector<std::optional<std::size_t>> given;
    TCredit credit;
  } cases[] = {
      {&partial, {0, 1, 2}, {3, 3}},
      {&partial, {2, 1, 0}, {3, 3}},  // "4" is "4", whichever pair gave it
      {&partial, {1, 0, 2}, {1, 3}},
      {&partial, {0, std::nullopt, 2}, {2, 3}},
      {&partial, {}, {0, 3}},
      {&all, {0, 1, 2}, kFullCredit},
      {&all, {0, 1, std::nullopt}, kNoCredit},
  };
  for (const auto& c : cases) EXPECT_EQ(ScoreMatching(*c.item, c.given), c.credit);
}

TEST(ItemScoring, EarnedThousandthsRoundDown) {
  EXPECT_EQ(EarnedThousandths(3, {2, 3}), 2000u);
  EXPECT_EQ(EarnedThousandths(2, {1, 3}), 666u);
  EXPECT_EQ(EarnedThousandths(99, kFullCredit), 99000u);
  EXPECT_EQ(EarnedThousandths(5, {0, 4}), 0u);
  EXPECT_EQ(EarnedThousandths(7, {5, 5}), 7000u);
}

}  // namespace
}  // namespace side

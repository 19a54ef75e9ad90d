/*
 * Checks the way between an item kind and plain lines of text. KindFromLines takes the lines with
 * a set of options and gives either a kind or a CP866 text saying what is wrong; KindLines and
 * OptionsOf take a kind apart again, and RightAnswerOf puts its right answer into one line.
 */
#include "data/side/item_kind_text.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/cp866.h"

namespace side {
namespace {

TDecimal D(const char* text) { return ParseDecimal(text).value(); }

// The scoring comes first, then the three flags of typed answers in the order TTypedAnswers has
// them: ignore case, ignore blanks, "ё" as "е".
const TKindOptions kPartial{TScoring::kPartial, true, true, false};
const TKindOptions kAll{};

TEST(ItemKindText, LinesMakeTheKindAndTheKindGivesItsLinesBack) {
  const struct {
    TNewKind kind;
    const char* lines;
    // The lines say nothing of scoring or flags, so these travel beside them and are needed again
    // for the way back.
    TKindOptions options;
    TItemKind made;
    const char* shown;  // the lines the kind gives back
  } cases[] = {
      {TNewKind::kSeveral, "+2\r\n3\r\n\r\n + 4 \r\n", kPartial,
       TSeveralRight{{{"2", true}, {"3", false}, {"4", true}}, TScoring::kPartial}, "+2\r\n3\r\n+4"},
      {TNewKind::kAnswers, "Moscow\r\n  Moskva  ", TKindOptions{TScoring::kAllOrNothing, false, true, true},
       TTypedAnswers{{"Moscow", "Moskva"}, false, true, true}, "Moscow\r\nMoskva"},
      {TNewKind::kNumber, "3,14", kAll, TNumberAnswer{D("3.14"), D("0"), std::nullopt}, "3,14"},
      {TNewKind::kNumber, " -2.5 : 0,5 ", kAll, TNumberAnswer{D("-2.5"), D("0.5"), std::nullopt}, "-2,5:0,5"},
      {TNewKind::kNumber, "1..5", kAll, TNumberAnswer{D("1"), D("0"), D("5")}, "1..5"},
      {TNewKind::kOrdering, "a\r\nb\r\nc", kAll, TOrdering{{"a", "b", "c"}, TScoring::kAllOrNothing}, "a\r\nb\r\nc"},
      {TNewKind::kMatching, "a->1\r\n b  ->  2 ", kPartial, TMatching{{{"a", "1"}, {"b", "2"}}, TScoring::kPartial},
       "a -> 1\r\nb -> 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const auto made = KindFromLines(c.kind, c.lines, c.options);
    // The streamed message is evaluated only when the assertion fails, and then the variant does
    // hold the string, so this std::get does not throw.
    ASSERT_TRUE(std::holds_alternative<TItemKind>(made)) << cp866::ToUtf8(std::get<std::string>(made));
    EXPECT_EQ(std::get<TItemKind>(made), c.made);
    EXPECT_EQ(NewKindOf(c.made), c.kind);
    EXPECT_EQ(KindLines(c.made), c.shown);
    // The lines shown, with the options shown, make the same kind again.
    EXPECT_EQ(std::get<TItemKind>(KindFromLines(c.kind, KindLines(c.made), OptionsOf(c.made))), c.made);
  }
}

// The fault texts are compared in full, so a change of wording has to be made here too. A lone "+"
// is a fault of its own, not an empty variant; a number must be the only line; and a pair without
// "->" is quoted in its message.
TEST(ItemKindText, LinesThatMakeNoItemSayWhy) {
  const struct {
    TNewKind kind;
    const char* lines;
    const char* fault;
  } cases[] = {
      {TNewKind::kSeveral, "2\r\n3", "нет ни одного верного варианта"},
      {TNewKind::kSeveral, "+2", "меньше двух частей"},
      {TNewKind::kSeveral, "+2\r\n+", "вариант из одного знака \"+\""},
      {TNewKind::kAnswers, "\r\n  ", "нет ни одного ответа"},
      {TNewKind::kNumber, "три", "ожидалось число: 3,14, 3,14:0,01 (с допуском) или 1..5 (промежуток)"},
      {TNewKind::kNumber, "1\r\n2", "ожидалось число: 3,14, 3,14:0,01 (с допуском) или 1..5 (промежуток)"},
      {TNewKind::kNumber, "5..1", "начало промежутка больше его конца"},
      {TNewKind::kNumber, "5:-1", "допуск меньше нуля"},
      {TNewKind::kOrdering, "one", "меньше двух частей"},
      {TNewKind::kMatching, "a -> 1\r\nb = 2", "в строке пары нет знака \"->\": b = 2"},
      {TNewKind::kMatching, "a -> 1\r\n -> 2", "пустая или длиннее 255 знаков часть"},
  };
  for (const auto& c : cases) {
    const auto made = KindFromLines(c.kind, c.lines, kAll);
    ASSERT_TRUE(std::holds_alternative<std::string>(made)) << c.lines;
    EXPECT_EQ(cp866::ToUtf8(std::get<std::string>(made)), c.fault) << c.lines;
  }
}

// Each kind has its own separator: "; " between right variants and between pairs, " / " between
// typed answers, ", " between ordered entries. Wrong variants are left out, and so is a tolerance
// of 0.
TEST(ItemKindText, TheRightAnswerOfEachKind) {
  const struct {
    TItemKind kind;
    const char* shown;
  } cases[] = {
      {TSeveralRight{{{"2", true}, {"3", false}, {"4", true}}, TScoring::kPartial}, "2; 4"},
      {TTypedAnswers{{cp866::FromUtf8("Москва"), "Moscow"}, true, true, false}, "Москва / Moscow"},
      {TNumberAnswer{D("3.14"), D("0.01"), std::nullopt}, "3,14 (допуск 0,01)"},
      {TNumberAnswer{D("-2"), D("0"), std::nullopt}, "-2"},
      {TNumberAnswer{D("1"), D("0"), D("5.5")}, "от 1 до 5,5"},
      {TOrdering{{"a", "b", "c"}, TScoring::kAllOrNothing}, "a, b, c"},
      {TMatching{{{"a", "1"}, {"b", "2"}}, TScoring::kPartial}, "a - 1; b - 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(cp866::ToUtf8(RightAnswerOf(c.kind)), c.shown);
}

}  // namespace
}  // namespace side

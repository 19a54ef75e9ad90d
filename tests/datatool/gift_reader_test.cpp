/*
 * Feeds GIFT texts written in the tests to ReadGift and compares what comes back: the questions,
 * the faults of single questions, or the refusal of the whole text. Two tables carry most of the
 * cases: GiftFault puts a good question after each bad one to see that reading goes on, and
 * GiftTaken reads one question at a time with at most one warning. Questions and names are
 * compared as UTF-8, whereas messages are cp866, so they are searched with _cp literals and
 * converted for printing. The tests share no state that changes.
 */
#include "datatool/gift_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"

namespace datatool {
namespace {

// The part of a TGiftAnswer that most cases need. With == defaulted whole vectors compare, so a
// wrong order or an extra answer fails too.
struct TAnswerCase {
  std::string text;
  bool right;
  friend bool operator==(const TAnswerCase&, const TAnswerCase&) = default;
};

// Leaves out Match, so matching pairs have to be checked field by field, as
// ReadsTheNewKindsOfItems does.
std::vector<TAnswerCase> Answers(const TGiftQuestion& question) {
  std::vector<TAnswerCase> answers;
  for (const TGiftAnswer& answer : question.Answers) answers.push_back({answer.Text, answer.Right});
  return answers;
}

// Each kind as the format's documentation writes it, with comments, a
// category, names, blank lines of blanks and answers over several lines.
constexpr std::string_view kEveryKind =
    "// A test written in a text editor\n"
    "$CATEGORY: $course$/Physics\n"
    "\n"
    "Read every question to the end.\n"
    "\n"
    "// points: 3\n"
    "::Q1:: Who's buried in Grant's tomb?{~Grant ~Jefferson =no one}\n"
    "   \t\n"
    "// points: 7\n"
    "::Q2:: The American holiday of Thanksgiving is celebrated on the fourth Thursday of {\n"
    "    ~September\n"
    "    // a comment among the answers\n"
    "    =November\n"
    "    ~December\n"
    "}\n"
    "\n"
    "Two plus two equals? {=four}\n"
    "\n"
    "::TF:: The sun rises in the east.{T}\n"
    "\n"
    "Grant is buried in Grant's tomb.{FALSE}\n"
    "\n"
    "[plain]Which one? {~a ~b}\n";

TEST(GiftReader, ReadsEachKindItMaps) {
  const TGiftFile file = ReadGift(kEveryKind);
  ASSERT_FALSE(file.Refusal) << file.Refusal->Message;
  EXPECT_TRUE(file.Faults.empty());
  // Comments, the category and the blank lines, including the one made of blanks and a tab, add no
  // question.
  ASSERT_EQ(file.Questions.size(), 7u);
  const auto& q = file.Questions;

  EXPECT_EQ(q[0].Kind, TGiftKind::kDescription);
  EXPECT_EQ(q[0].Text, "Read every question to the end.");
  // Lines count from 1 and take in the comment, the category and the blank line above.
  EXPECT_EQ(q[0].Line, 4u);

  EXPECT_EQ(q[1].Kind, TGiftKind::kMultipleChoice);
  EXPECT_EQ(q[1].Text, "Who's buried in Grant's tomb?");
  EXPECT_EQ(Answers(q[1]), (std::vector<TAnswerCase>{{"Grant", false}, {"Jefferson", false}, {"no one", true}}));
  EXPECT_EQ(q[1].Points, 3);
  EXPECT_EQ(q[1].Line, 7u);

  EXPECT_EQ(q[2].Text, "The American holiday of Thanksgiving is celebrated on the fourth Thursday of");
  EXPECT_EQ(Answers(q[2]), (std::vector<TAnswerCase>{{"September", false}, {"November", true}, {"December", false}}));
  EXPECT_EQ(q[2].Points, 7);

  // One right answer and no wrong one makes a short answer; with wrong ones beside it, as in Q2,
  // it is a choice.
  EXPECT_EQ(q[3].Kind, TGiftKind::kShortAnswer);
  EXPECT_EQ(q[3].Text, "Two plus two equals?");
  EXPECT_EQ(Answers(q[3]), (std::vector<TAnswerCase>{{"four", true}}));
  EXPECT_FALSE(q[3].Points);  // a points line counts for the next question only

  EXPECT_EQ(q[4].Kind, TGiftKind::kMultipleChoice);
  EXPECT_EQ(q[4].Text, "The sun rises in the east.");
  // A true/false question becomes a choice of two answers in a fixed order; {FALSE} moves the
  // right mark, not the answers.
  EXPECT_EQ(Answers(q[4]), (std::vector<TAnswerCase>{{"Верно", true}, {"Неверно", false}}));
  EXPECT_EQ(Answers(q[5]), (std::vector<TAnswerCase>{{"Верно", false}, {"Неверно", true}}));

  EXPECT_EQ(q[6].Kind, TGiftKind::kMultipleChoice);
  EXPECT_EQ(q[6].Text, "Which one?");
  // A choice without a right answer is read without a fault, so code that uses the questions
  // cannot count on one being there.
  EXPECT_EQ(Answers(q[6]), (std::vector<TAnswerCase>{{"a", false}, {"b", false}}));
  for (std::size_t i = 0; i < q.size(); ++i) EXPECT_EQ(q[i].Number, i + 1);
}

TEST(GiftReader, TakesTheEscapesAsOrdinaryCharacters) {
  const TGiftFile file = ReadGift(
      "What is 2 \\= 1 \\+ 1 \\{really\\}\\: a \\~ b \\# c \\\\ d?\\nSecond line.{\n"
      "=yes \\= \\~ \\# \\{ \\} \\:\n"
      "~no\n"
      "}\n");
  ASSERT_FALSE(file.Refusal) << file.Refusal->Message;
  ASSERT_EQ(file.Questions.size(), 1u);
  // A backslash before + is not an escape and stays in the text. A doubled backslash becomes a
  // single one, and a backslash with n a line break.
  EXPECT_EQ(file.Questions[0].Text, "What is 2 = 1 \\+ 1 {really}: a ~ b # c \\ d?\nSecond line.");
  EXPECT_EQ(Answers(file.Questions[0]), (std::vector<TAnswerCase>{{"yes = ~ # { } :", true}, {"no", false}}));
}

TEST(GiftReader, KeepsLineBreaksOfTheTextAndReadsAByteOrderMarkAndCrLf) {
  // Had the byte order mark stayed, the first line would not begin with // and its 12 points would
  // be lost. CR LF becomes a bare line feed, the indent of the second line is kept, and the blank
  // before the brace is cut.
  const TGiftFile file = ReadGift("\xEF\xBB\xBF// points: 12\r\nFirst line\r\n  second line {=ответ}\r\n");
  ASSERT_FALSE(file.Refusal) << file.Refusal->Message;
  ASSERT_EQ(file.Questions.size(), 1u);
  EXPECT_EQ(file.Questions[0].Text, "First line\n  second line");
  EXPECT_EQ(Answers(file.Questions[0]), (std::vector<TAnswerCase>{{"ответ", true}}));
  EXPECT_EQ(file.Questions[0].Points, 12);
}

TEST(GiftReader, AFileOfCommentsAndCategoriesHasNoQuestions) {
  const TGiftFile file = ReadGift("// nothing here\n\n$CATEGORY: tom/dick/harry\n\n   \n");
  // Having no questions is neither a refusal nor a fault, so a caller has to look at QuestionCount
  // to notice it.
  EXPECT_FALSE(file.Refusal);
  EXPECT_TRUE(file.Faults.empty());
  EXPECT_EQ(file.QuestionCount, 0u);
  EXPECT_TRUE(file.Questions.empty());
}

// A question the reader cannot take is a fault of that question alone: the
// question after it is read all the same.
struct TFaultCase {
  // Becomes part of the test's name in GoogleTest, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  std::string_view gift;
  // Counted from 1: the place of the fault, which can lie above or below the question's first
  // line.
  std::size_t line;
  // Number among all questions of gift, faulty ones included.
  std::size_t question;
  std::string_view questionName;  // UTF-8
  TSkipReason reason;
  std::string_view says;  // part of the message, cp866
};

class GiftFault : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(GiftFault, NamesTheLineTheQuestionAndTheReasonAndReadsOn) {
  const TFaultCase& c = GetParam();
  // The blank line ends the faulty question even while its brace is open, so the good one after it
  // must come through whole.
  const TGiftFile file = ReadGift(std::string(c.gift) + "\n\nAfter {=x}\n");
  ASSERT_FALSE(file.Refusal);
  ASSERT_EQ(file.Faults.size(), 1u);
  const TGiftFault& fault = file.Faults[0];
  EXPECT_EQ(fault.Line, c.line);
  EXPECT_EQ(fault.Question, c.question);
  EXPECT_EQ(fault.Name, c.questionName);
  EXPECT_EQ(fault.Reason, c.reason);
  // Message and says are both cp866, so the search compares like with like; the conversion is for
  // the printed failure alone.
  EXPECT_NE(fault.Message.find(c.says), std::string::npos) << cp866::ToUtf8(fault.Message);
  ASSERT_FALSE(file.Questions.empty());
  EXPECT_EQ(file.Questions.back().Text, "After");
  // A faulty question keeps its number. In UnclosedBrace the good question is 1, the faulty one 2
  // and After 3, so QuestionCount is 3 while Questions holds two.
  EXPECT_EQ(file.Questions.back().Number, c.question + 1);
  EXPECT_EQ(file.QuestionCount, c.question + 1);
}

using enum TSkipReason;

INSTANTIATE_TEST_SUITE_P(
    Cases, GiftFault,
    ::testing::Values(TFaultCase{"UnclosedBrace", "Fine.{=a}\n\nWhere is it? {\n~here\n=there", 3, 2, "", kMalformed,
                                 "не закрыта"_cp},
                      TFaultCase{"BraceInsideAnswers", "Q {=a {~b}", 1, 1, "", kMalformed, "внутри ответов"_cp},
                      TFaultCase{"StrayClosingBrace", "Q } text {=a}", 1, 1, "", kMalformed, "без открывающей"_cp},
                      TFaultCase{"TwoAnswerBlocks", "Q {=a} and {=b}", 1, 1, "", kMalformed, "второй блок"_cp},
                      TFaultCase{"WeightedShortAnswer", "Q {=%50%half}", 1, 1, "", kWeights, "весом"_cp},
                      TFaultCase{"SeveralNumbers", "When? {#\n=1822:0\n=%50%1821:2\n}", 3, 1, "", kSeveralAnswers,
                                 "несколько принимаемых чисел"_cp},
                      TFaultCase{"MatchingWithoutAnArrow", "Match {=Canada -> Ottawa =Rome}", 1, 1, "", kMalformed,
                                 "левое -> правое"_cp},
                      TFaultCase{"SeveralExactNumbers", "When? {#\n=1822\n=1823\n}", 3, 1, "", kSeveralAnswers,
                                 "несколько принимаемых чисел"_cp},
                      TFaultCase{"NotANumber", "Q {#many}", 1, 1, "", kMalformed, "не число"_cp},
                      TFaultCase{"EmptyNumber", "Q {#}", 1, 1, "", kMalformed, "без числа"_cp},
                      TFaultCase{"Essay", "::Рассказ:: Write a story. {}", 1, 1, "Рассказ", kEssay, "эссе"_cp},
                      TFaultCase{"UnclosedName", "::Q1 What? {=a}", 1, 1, "", kMalformed, "::"},
                      TFaultCase{"AnswerWithoutMark", "Q {a =b}", 1, 1, "", kMalformed, "начинается с"_cp},
                      TFaultCase{"EmptyAnswer", "Q {= ~b}", 1, 1, "", kMalformed, "пустой ответ"_cp},
                      TFaultCase{"PointsOutOfRange", "// points: 100\nQ {=a}", 1, 1, "", kMalformed, "от 1 до 99"_cp},
                      TFaultCase{"PointsNotANumber", "Q1 {=a}\n\n// points: many\nQ2 {=b}", 3, 2, "", kMalformed,
                                 "от 1 до 99"_cp},
                      TFaultCase{"OnlyAName", "::Title::", 1, 1, "Title", kMalformed, "без текста"_cp}),
    [](const ::testing::TestParamInfo<TFaultCase>& testCase) { return std::string(testCase.param.name); });

// The kinds of items beyond the old ones: several right variants, accepted
// answers, numbers within a tolerance or a range, matching, each with what
// the comments before it say.
TEST(GiftReader, ReadsTheNewKindsOfItems) {
  // Several = answers make kSeveralRight when a ~ answer stands among them and kAcceptedAnswers
  // when none does. Weights above zero count as right, the negative one as wrong. Weights and
  // matching turn Partial on by themselves; a scoring comment overrides that, with all turning it
  // off and partial turning it on for plain = and ~ answers. A range such as 1..5 keeps 1 as its
  // answer and 5 in RangeEnd.
  const struct {
    const char* name;
    std::string_view gift;
    TGiftKind kind;
    std::vector<TGiftAnswer> answers;
    bool partial = false;
    std::string tolerance = {}, rangeEnd = {};
    // No value is not the same as TGiftCompare{}: {=four =4} has the default rules, the number
    // kinds have none. A compare comment also turns a single = answer, otherwise a short answer,
    // into kAcceptedAnswers.
    std::optional<TGiftCompare> compare = std::nullopt;
  } cases[] = {
      {"several right",
       "::Реки:: Q {\n=a\n~b\n=c\n}",
       TGiftKind::kSeveralRight,
       {{"a", true}, {"b", false}, {"c", true}}},
      {"weights",
       "Q {~%50%a ~%50%b ~%-100%c}",
       TGiftKind::kSeveralRight,
       {{"a", true}, {"b", true}, {"c", false}},
       true},
      {"weights all or nothing",
       "// scoring: all\nQ {~%50%a ~%50%b ~%-100%c}",
       TGiftKind::kSeveralRight,
       {{"a", true}, {"b", true}, {"c", false}}},
      {"several right, partial",
       "// scoring: partial\nQ {=a ~b =c}",
       TGiftKind::kSeveralRight,
       {{"a", true}, {"b", false}, {"c", true}},
       true},
      {"accepted answers",
       "Two plus two equals {=four =4}",
       TGiftKind::kAcceptedAnswers,
       {{"four", true}, {"4", true}},
       false,
       {},
       {},
       TGiftCompare{}},
      {"one answer compared exactly",
       "// compare: case yo\nQ {=Ёж}",
       TGiftKind::kAcceptedAnswers,
       {{"Ёж", true}},
       false,
       {},
       {},
       TGiftCompare{true, false, true}},
      {"tolerance", "\n\nWhen was he born?{#1822:5}", TGiftKind::kNumber, {{"1822", true}}, false, "5"},
      {"tolerance, text after", "Pi is {#3.1415:0.0005}.", TGiftKind::kNumber, {{"3.1415", true}}, false, "0.0005"},
      {"range", "Q {#1..5}", TGiftKind::kNumber, {{"1", true}}, false, {}, "5"},
      {"matching",
       "::M:: Match {\n=Canada -> Ottawa\n=Italy -> Rome\n}",
       TGiftKind::kMatchingPairs,
       {{"Canada", true, "Ottawa"}, {"Italy", true, "Rome"}},
       true},
      {"matching all or nothing",
       "// scoring: all\nMatch {=a->1 =b -> 2}",
       TGiftKind::kMatchingPairs,
       {{"a", true, "1"}, {"b", true, "2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TGiftFile file = ReadGift(c.gift);
    ASSERT_TRUE(file.Faults.empty()) << cp866::ToUtf8(file.Faults[0].Message);
    ASSERT_EQ(file.Questions.size(), 1u);
    const TGiftQuestion& question = file.Questions[0];
    EXPECT_EQ(question.Kind, c.kind);
    // Asserted, not just expected, because the loop below indexes both lists by the size of one.
    ASSERT_EQ(question.Answers.size(), c.answers.size());
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      EXPECT_EQ(question.Answers[i].Text, c.answers[i].Text);
      EXPECT_EQ(question.Answers[i].Right, c.answers[i].Right);
      EXPECT_EQ(question.Answers[i].Match, c.answers[i].Match);
    }
    EXPECT_EQ(question.Partial, c.partial);
    EXPECT_EQ(question.Tolerance, c.tolerance);
    EXPECT_EQ(question.RangeEnd, c.rangeEnd);
    EXPECT_EQ(question.Compare, c.compare);
  }
}

// What the reader takes although the items have no place for all of it:
// the question as it becomes, and what the warning says (nothing for none).
struct TTakenCase {
  const char* name;
  std::string_view gift;
  TGiftKind kind;
  std::string_view text;
  std::vector<TAnswerCase> answers;
  std::string_view warning;  // part of the only warning, cp866; empty for none
};

class GiftTaken : public ::testing::TestWithParam<TTakenCase> {};

TEST_P(GiftTaken, AsTheItemsCanHoldIt) {
  const TTakenCase& c = GetParam();
  const TGiftFile file = ReadGift(c.gift);
  ASSERT_TRUE(file.Faults.empty()) << cp866::ToUtf8(file.Faults[0].Message);
  ASSERT_EQ(file.Questions.size(), 1u);
  const TGiftQuestion& question = file.Questions[0];
  EXPECT_EQ(question.Kind, c.kind);
  EXPECT_EQ(question.Text, c.text);
  EXPECT_EQ(Answers(question), c.answers);
  if (c.warning.empty()) {
    EXPECT_TRUE(question.Warnings.empty()) << cp866::ToUtf8(question.Warnings[0].Message);
  } else {
    // One warning for the whole question, even when several answers carry feedback, as in
    // AnswerFeedback.
    ASSERT_EQ(question.Warnings.size(), 1u);
    EXPECT_NE(question.Warnings[0].Message.find(c.warning), std::string::npos)
        << cp866::ToUtf8(question.Warnings[0].Message);
  }
}

using enum TGiftKind;

// An answer block with text after it leaves five underscores in its place; at the end of the
// question it leaves nothing. A whole number without a tolerance, or with 0, becomes a short
// answer without a warning, but 3.14 brings one, as it is taken as text. Weights of 100 and 0 give
// a plain choice, not several right answers. Feedback is left out with a warning unless it is
// empty. The question's format covers its answers too, unless an answer names its own: after
// [plain] the tags stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiftTaken,
    ::testing::Values(
        TTakenCase{"MissingWordChoice",
                   "Волга впадает в {~Чёрное =Каспийское ~Азовское} море.",
                   kMultipleChoice,
                   "Волга впадает в _____ море.",
                   {{"Чёрное", false}, {"Каспийское", true}, {"Азовское", false}},
                   ""},
        TTakenCase{"MissingWordShortAnswer",
                   "Столица России - {=Москва}, а не Петербург.",
                   kShortAnswer,
                   "Столица России - _____, а не Петербург.",
                   {{"Москва", true}},
                   ""},
        TTakenCase{"MissingWordAtTheStart",
                   "{=Волга} впадает в Каспийское море.",
                   kShortAnswer,
                   "_____ впадает в Каспийское море.",
                   {{"Волга", true}},
                   ""},
        TTakenCase{
            "AnswerFeedback", "Q {=a#Well done ~b#No}", kMultipleChoice, "Q", {{"a", true}, {"b", false}}, "отзыв"_cp},
        TTakenCase{"GeneralFeedback",
                   "Q {=a ~b ####think again}",
                   kMultipleChoice,
                   "Q",
                   {{"a", true}, {"b", false}},
                   "отзыв"_cp},
        TTakenCase{"TrueFalseFeedback",
                   "Q {FALSE#Wrong#Right}",
                   kMultipleChoice,
                   "Q",
                   {{"Верно", false}, {"Неверно", true}},
                   "отзыв"_cp},
        TTakenCase{"EmptyFeedbackIsNone", "Q {T#}", kMultipleChoice, "Q", {{"Верно", true}, {"Неверно", false}}, ""},
        TTakenCase{"ShortAnswerFeedback", "Q {=four#Right}", kShortAnswer, "Q", {{"four", true}}, "отзыв"_cp},
        TTakenCase{"ExactNumber", "Year? {#1961}", kShortAnswer, "Year?", {{"1961", true}}, ""},
        TTakenCase{"ExactNumberWithNoTolerance", "Year? {#=1961:0}", kShortAnswer, "Year?", {{"1961", true}}, ""},
        TTakenCase{"FractionalNumber", "Pi? {#3.14}", kShortAnswer, "Pi?", {{"3.14", true}}, "как текст"_cp},
        TTakenCase{"FullWeightIsRight", "Q {~%100%a ~%0%b}", kMultipleChoice, "Q", {{"a", true}, {"b", false}}, ""},
        TTakenCase{"Html",
                   "[html]<p>Q <b>bold</b></p><p>x &amp; y&nbsp;&laquo;z&raquo;</p> {=a ~<i>b</i>}",
                   kMultipleChoice,
                   "Q bold\nx & y\u00a0\u00abz\u00bb",
                   {{"a", true}, {"b", false}},
                   "HTML"},
        TTakenCase{"HtmlLineBreaks",
                   "[html]one<br>two<br/>three {=a}",
                   kShortAnswer,
                   "one\ntwo\nthree",
                   {{"a", true}},
                   "HTML"},
        TTakenCase{"HtmlAnswersOfTheirOwnFormat",
                   "Q {=[html]<b>a</b> ~[plain]<b>b</b>}",
                   kMultipleChoice,
                   "Q",
                   {{"a", true}, {"<b>b</b>", false}},
                   "HTML"},
        TTakenCase{"HtmlWithoutMarkupNeedsNoWarning",
                   "[html]Plain words {=a}",
                   kShortAnswer,
                   "Plain words",
                   {{"a", true}},
                   ""},
        TTakenCase{"Markdown",
                   "[markdown]**Bold** and _slanted_ and `code` {=a}",
                   kShortAnswer,
                   "Bold and slanted and code",
                   {{"a", true}},
                   "Markdown"},
        TTakenCase{"MoodleAsWritten", "[moodle]a <b>b</b> {=a}", kShortAnswer, "a <b>b</b>", {{"a", true}}, ""},
        TTakenCase{"PlainAsWritten", "[plain]**a** {=a}", kShortAnswer, "**a**", {{"a", true}}, ""},
        TTakenCase{
            "NameAndCategory", "$CATEGORY: $course$/Реки\n::Волга::Q {=a}", kShortAnswer, "Q", {{"a", true}}, ""},
        TTakenCase{"DescriptionWithAName", "::Начало::\nRead on.", kDescription, "Read on.", {}, ""}),
    [](const ::testing::TestParamInfo<TTakenCase>& testCase) { return std::string(testCase.param.name); });

TEST(GiftReader, KeepsTheNameForTheMessages) {
  // The escaped colon must not end the name and comes back without its backslash. The name is kept
  // apart from the question's text.
  const TGiftFile file = ReadGift("::Столица\\: Франция:: Q {=Париж}\n");
  ASSERT_EQ(file.Questions.size(), 1u);
  EXPECT_EQ(file.Questions[0].Name, "Столица: Франция");
}

// A question longer than any item can hold is refused at its first line
// before it is taken apart: a file without blank lines costs no more memory
// than itself.
TEST(GiftReader, RefusesAQuestionFarLongerThanAnItem) {
  std::string gift = "Short {=a}\n\n";
  // 70000 lines of 17 bytes make about 1.19 million bytes in one question, far past the 64 KiB
  // that the message speaks of.
  for (int i = 0; i < 70000; ++i) gift += "line without end\n";
  const TGiftFile file = ReadGift(gift);
  ASSERT_FALSE(file.Refusal);
  ASSERT_EQ(file.Faults.size(), 1u);
  EXPECT_EQ(file.Faults[0].Line, 3u);
  EXPECT_EQ(file.Faults[0].Reason, TSkipReason::kItemLimits);
  EXPECT_NE(file.Faults[0].Message.find("64 КиБ"_cp), std::string::npos) << cp866::ToUtf8(file.Faults[0].Message);
  ASSERT_EQ(file.Questions.size(), 1u);
  EXPECT_EQ(file.Questions[0].Text, "Short");
}

TEST(GiftReader, ReadsAsManyQuestionsAsATestHoldsAndNoMore) {
  std::string gift;
  for (int i = 0; i < 65536; ++i) gift += "Q\n\n";
  EXPECT_EQ(ReadGift(gift).Questions.size(), 65536u);
  gift += "One too many\n";
  const TGiftFile file = ReadGift(gift);
  ASSERT_TRUE(file.Refusal);
  EXPECT_EQ(file.Refusal->Line, 65536u * 2 + 1);
  EXPECT_NE(file.Refusal->Message.find("65536"), std::string::npos);
  // Unlike a fault, one question too many refuses the whole file: even the 65536 that fit are
  // withheld, so a caller gets all of them or none.
  EXPECT_TRUE(file.Questions.empty());
  EXPECT_TRUE(file.Faults.empty());
}

}  // namespace
}  // namespace datatool

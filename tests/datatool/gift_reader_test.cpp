#include "datatool/gift_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"

namespace datatool {
namespace {

struct TAnswerCase {
  std::string text;
  bool right;
  friend bool operator==(const TAnswerCase&, const TAnswerCase&) = default;
};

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
  ASSERT_FALSE(file.Error) << file.Error->Message;
  ASSERT_EQ(file.Questions.size(), 7u);
  const auto& q = file.Questions;

  EXPECT_EQ(q[0].Kind, TGiftKind::kDescription);
  EXPECT_EQ(q[0].Text, "Read every question to the end.");
  EXPECT_EQ(q[0].Line, 4u);

  EXPECT_EQ(q[1].Kind, TGiftKind::kMultipleChoice);
  EXPECT_EQ(q[1].Text, "Who's buried in Grant's tomb?");
  EXPECT_EQ(Answers(q[1]), (std::vector<TAnswerCase>{{"Grant", false}, {"Jefferson", false}, {"no one", true}}));
  EXPECT_EQ(q[1].Points, 3);
  EXPECT_EQ(q[1].Line, 7u);

  EXPECT_EQ(q[2].Text, "The American holiday of Thanksgiving is celebrated on the fourth Thursday of");
  EXPECT_EQ(Answers(q[2]), (std::vector<TAnswerCase>{{"September", false}, {"November", true}, {"December", false}}));
  EXPECT_EQ(q[2].Points, 7);

  EXPECT_EQ(q[3].Kind, TGiftKind::kShortAnswer);
  EXPECT_EQ(q[3].Text, "Two plus two equals?");
  EXPECT_EQ(Answers(q[3]), (std::vector<TAnswerCase>{{"four", true}}));
  EXPECT_FALSE(q[3].Points);  // a points line counts for the next question only

  EXPECT_EQ(q[4].Kind, TGiftKind::kMultipleChoice);
  EXPECT_EQ(q[4].Text, "The sun rises in the east.");
  EXPECT_EQ(Answers(q[4]), (std::vector<TAnswerCase>{{"Верно", true}, {"Неверно", false}}));
  EXPECT_EQ(Answers(q[5]), (std::vector<TAnswerCase>{{"Верно", false}, {"Неверно", true}}));

  EXPECT_EQ(q[6].Kind, TGiftKind::kMultipleChoice);
  EXPECT_EQ(q[6].Text, "Which one?");
  EXPECT_EQ(Answers(q[6]), (std::vector<TAnswerCase>{{"a", false}, {"b", false}}));
  for (std::size_t i = 0; i < q.size(); ++i) EXPECT_EQ(q[i].Number, i + 1);
}

TEST(GiftReader, TakesTheEscapesAsOrdinaryCharacters) {
  const TGiftFile file = ReadGift(
      "What is 2 \\= 1 \\+ 1 \\{really\\}\\: a \\~ b \\# c \\\\ d?\\nSecond line.{\n"
      "=yes \\= \\~ \\# \\{ \\} \\:\n"
      "~no\n"
      "}\n");
  ASSERT_FALSE(file.Error) << file.Error->Message;
  ASSERT_EQ(file.Questions.size(), 1u);
  EXPECT_EQ(file.Questions[0].Text, "What is 2 = 1 \\+ 1 {really}: a ~ b # c \\ d?\nSecond line.");
  EXPECT_EQ(Answers(file.Questions[0]), (std::vector<TAnswerCase>{{"yes = ~ # { } :", true}, {"no", false}}));
}

TEST(GiftReader, KeepsLineBreaksOfTheTextAndReadsAByteOrderMarkAndCrLf) {
  const TGiftFile file = ReadGift("\xEF\xBB\xBF// points: 12\r\nFirst line\r\n  second line {=ответ}\r\n");
  ASSERT_FALSE(file.Error) << file.Error->Message;
  ASSERT_EQ(file.Questions.size(), 1u);
  EXPECT_EQ(file.Questions[0].Text, "First line\n  second line");
  EXPECT_EQ(Answers(file.Questions[0]), (std::vector<TAnswerCase>{{"ответ", true}}));
  EXPECT_EQ(file.Questions[0].Points, 12);
}

TEST(GiftReader, AFileOfCommentsAndCategoriesHasNoQuestions) {
  const TGiftFile file = ReadGift("// nothing here\n\n$CATEGORY: tom/dick/harry\n\n   \n");
  EXPECT_FALSE(file.Error);
  EXPECT_TRUE(file.Questions.empty());
}

struct TRefusal {
  const char* name;
  std::string_view gift;
  std::size_t line;
  std::size_t question;
  std::string_view says;  // part of the message, cp866
};

class GiftRefusal : public ::testing::TestWithParam<TRefusal> {};

TEST_P(GiftRefusal, NamesTheLineAndTheQuestion) {
  const TRefusal& c = GetParam();
  const TGiftFile file = ReadGift(c.gift);
  ASSERT_TRUE(file.Error);
  EXPECT_EQ(file.Error->Line, c.line);
  EXPECT_EQ(file.Error->Question, c.question);
  EXPECT_NE(file.Error->Message.find(c.says), std::string::npos) << cp866::ToUtf8(file.Error->Message);
  EXPECT_TRUE(file.Questions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GiftRefusal,
    ::testing::Values(TRefusal{"UnclosedBrace", "Fine.{=a}\n\nWhere is it? {\n~here\n=there\n", 3, 2, "не закрыта"_cp},
                      TRefusal{"BraceInsideAnswers", "Q {=a {~b}\n", 1, 1, "внутри ответов"_cp},
                      TRefusal{"StrayClosingBrace", "Q } text {=a}\n", 1, 1, "без открывающей"_cp},
                      TRefusal{"SeveralRightChoices", "Q {\n=a\n~b\n=c\n}\n", 4, 1, "несколько верных"_cp},
                      TRefusal{"SeveralShortAnswers", "Two plus two equals {=four =4}\n", 1, 1, "несколько верных"_cp},
                      TRefusal{"Weights", "Q {~%50%a ~%50%b ~c}\n", 1, 1, "веса"_cp},
                      TRefusal{"Feedback", "Q {=a#Well done ~b}\n", 1, 1, "отзывы"_cp},
                      TRefusal{"GeneralFeedback", "Q {=a ~b ####think again}\n", 1, 1, "отзывы"_cp},
                      TRefusal{"TrueFalseFeedback", "Q {T#yes}\n", 1, 1, "отзывы"_cp},
                      TRefusal{"Matching", "Match {\n=Canada -> Ottawa\n=Italy -> Rome\n}\n", 1, 1, "соответствие"_cp},
                      TRefusal{"Numerical", "\n\nWhen was he born?{#1822:5}\n", 3, 1, "числовые"_cp},
                      TRefusal{"NumericRange", "Q {#1..5}\n", 1, 1, "числовые"_cp},
                      TRefusal{"Essay", "Write a story. {}\n", 1, 1, "эссе"_cp},
                      TRefusal{"MissingWord", "Grant is {~buried =entombed ~living} in Grant's tomb.\n", 1, 1,
                               "пропущенным словом"_cp},
                      TRefusal{"Html", "[html]<b>Q</b> {=a}\n", 1, 1, "HTML"_cp},
                      TRefusal{"UnclosedName", "::Q1 What? {=a}\n", 1, 1, "::"},
                      TRefusal{"AnswerWithoutMarker", "Q {a =b}\n", 1, 1, "начинается с"_cp},
                      TRefusal{"EmptyAnswer", "Q {= ~b}\n", 1, 1, "пустой ответ"_cp},
                      TRefusal{"PointsOutOfRange", "// points: 100\nQ {=a}\n", 1, 0, "от 1 до 99"_cp},
                      TRefusal{"PointsNotANumber", "Q1 {=a}\n\n// points: many\nQ2 {=b}\n", 3, 1, "от 1 до 99"_cp},
                      TRefusal{"OnlyAName", "::Title::\n", 1, 1, "без текста"_cp}),
    [](const ::testing::TestParamInfo<TRefusal>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace datatool

namespace datatool {
namespace {

// A question longer than any item can hold is refused at its first line
// before it is taken apart: a file without blank lines costs no more memory
// than itself.
TEST(GiftReader, RefusesAQuestionFarLongerThanAnItem) {
  std::string gift = "Short {=a}\n\n";
  for (int i = 0; i < 70000; ++i) gift += "line without end\n";
  const TGiftFile file = ReadGift(gift);
  ASSERT_TRUE(file.Error);
  EXPECT_EQ(file.Error->Line, 3u);
  EXPECT_NE(file.Error->Message.find("64 КиБ"_cp), std::string::npos) << cp866::ToUtf8(file.Error->Message);
  EXPECT_TRUE(file.Questions.empty());
}

TEST(GiftReader, ReadsAsManyQuestionsAsATestHoldsAndNoMore) {
  std::string gift;
  for (int i = 0; i < 65536; ++i) gift += "Q\n\n";
  EXPECT_EQ(ReadGift(gift).Questions.size(), 65536u);
  gift += "One too many\n";
  const TGiftFile file = ReadGift(gift);
  ASSERT_TRUE(file.Error);
  EXPECT_EQ(file.Error->Line, 65536u * 2 + 1);
  EXPECT_NE(file.Error->Message.find("65536"), std::string::npos);
}

}  // namespace
}  // namespace datatool

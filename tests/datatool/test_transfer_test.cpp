// Importing GIFT into the bank and exporting it again.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/bank/item_index.h"
#include "datatool/import_summary.h"
#include "datatool/test_export.h"
#include "datatool/test_import.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace datatool {
namespace {

using namespace testing_support;
using testing_support::FailingFolder;
using testing_support::TempFolder;

// A test as a teacher writes it by hand: a description, a multiple choice, a
// true/false, a short answer, with points lines and Cyrillic text.
constexpr std::string_view kHandWritten =
    "// Контрольная по географии\n"
    "\n"
    "Отвечайте по порядку.\n"
    "\n"
    "// points: 4\n"
    "Столица Франции? {\n"
    "  ~Лион\n"
    "  =Париж\n"
    "}\n"
    "\n"
    "// points: 2\n"
    "Волга впадает в Каспийское море.{T}\n"
    "\n"
    "Сколько будет 2\\+2?\\nОтвет числом.{=4}\n";

// Loads the index from disk on each call, so a second import into the same folder sees the items
// of the first. The index object is dropped on return, which leaves the files and the result as
// the only things a test can check.
TImportResult Import(TempFolder& temp, std::string_view gift, std::uint8_t test = 5,
                     TImportMode mode = TImportMode::kAllOrNothing) {
  platform::TDiskFolder folder(temp.Path());
  bank::TItemIndex index;
  index.LoadIndex(folder);
  return ImportGift(folder, index, test, gift, mode);
}

// Reads the folder through a new index, so the text reflects what is on disk and not what an
// import held in memory. The export's warnings are not returned; tests that check them call
// ExportTest themselves.
std::string Export(const TempFolder& temp, std::uint8_t test = 5) {
  platform::TDiskFolder folder(temp.Path());
  bank::TItemIndex index;
  index.LoadIndex(folder);
  return ExportTestText(ExportTest(folder, index, test), test);
}

TEST(GiftImport, StoresTheItemsAsTheEditorDoes) {
  TempFolder temp;
  const TImportResult result = Import(temp, kHandWritten);
  ASSERT_TRUE(result.Ok) << cp866::ToUtf8(result.Error);
  EXPECT_EQ(result.Imported, 4u);

  // The blocks one after another, in question order, texts in cp866 with CR LF.
  const std::string message = TextBlock("Отвечайте по порядку."_cp);
  // The points line above the question goes into the index record, not into the text.
  const std::string choiceText = TextBlock("Столица Франции?"_cp);
  // Variants keep their order in the source, one per line, and the right one is marked by a
  // leading "+" in place of the "=" of GIFT.
  const std::string choiceAnswers = TextBlock("Лион\r\n+Париж"_cp);
  // The {T} form has no stored kind of its own: it becomes a choice between two fixed lines, Верно
  // and Неверно, with the "+" on the one that holds.
  const std::string trueText = TextBlock("Волга впадает в Каспийское море."_cp);
  const std::string trueAnswers = TextBlock("+Верно\r\nНеверно"_cp);
  // In the GIFT source this reads 2\+2?\n: the backslash before "+" is no GIFT escape and is kept
  // as a character, while \n becomes CR LF.
  const std::string fixedText = TextBlock("Сколько будет 2\\+2?\r\nОтвет числом."_cp);
  const std::string fixedAnswer = AnswerString("4");
  EXPECT_EQ(temp.Read("VOData.Dat"),
            message + choiceText + choiceAnswers + trueText + trueAnswers + fixedText + fixedAnswer);

  // The offset at which the next block begins. Each call of next returns the current value and
  // then moves it past the block, so the calls must follow the order of the blocks in VOData.Dat.
  std::uint32_t at = 0;
  const auto next = [&](const std::string& block) {
    return std::exchange(at, at + static_cast<std::uint32_t>(block.size()));
  };
  // The initialisers of one declaration run from left to right, which is what makes these
  // positions right; reordering the names would shift each position after the change.
  const std::uint32_t messagePos = next(message), choicePos = next(choiceText), choiceAnswersPos = next(choiceAnswers),
                      truePos = next(trueText), trueAnswersPos = next(trueAnswers), fixedPos = next(fixedText),
                      fixedAnswerPos = next(fixedAnswer);
  // The second argument is the kind: 0 a message, 1 a choice, 2 a fixed answer. A message has no
  // points and no answer position, so both are 0. The last question has no points line and gets 1
  // point.
  EXPECT_EQ(temp.Read("Indexes.Dat"),
            IndexRecord(5, 0, 0, messagePos, 0) + IndexRecord(5, 1, 4, choicePos, choiceAnswersPos) +
                IndexRecord(5, 1, 2, truePos, trueAnswersPos) + IndexRecord(5, 2, 1, fixedPos, fixedAnswerPos));
}

TEST(GiftImport, AppendsAfterTheItemsThereAre) {
  TempFolder temp;
  const std::string oldText = TextBlock("Old"_cp);
  // The record of test 9 comes last, so the check below shows that a new record goes to the end of
  // the file and not next to the other records of test 5.
  const std::string oldIndex = IndexRecord(5, 0, 0, 0, 0) + IndexRecord(9, 0, 0, 0, 0);
  temp.Write("VOData.Dat", oldText);
  temp.Write("Indexes.Dat", oldIndex);
  ASSERT_TRUE(Import(temp, "New {=x}\n").Ok);
  EXPECT_EQ(temp.Read("VOData.Dat"), oldText + TextBlock("New") + AnswerString("x"));
  // The old block takes 5 bytes, two more than its three letters, so the new text begins at 5. It
  // is 5 bytes long as well, which puts the answer at 10.
  EXPECT_EQ(temp.Read("Indexes.Dat"), oldIndex + IndexRecord(5, 2, 1, 5, 10));
}

// The handwritten text itself is not reproduced: the true/false comes back as a two-line choice,
// and the points line left out by hand is written as 1. Only from the first export on does the
// text stay the same.
TEST(GiftTransfer, ExportImportExportGivesTheSameText) {
  TempFolder first, second;
  ASSERT_TRUE(Import(first, kHandWritten).Ok);
  const std::string exported = Export(first);
  // The stored backslash is doubled on the way out, so 2\+2 becomes 2\\+2 in the file and reads
  // back as one backslash. The message gets no points line.
  EXPECT_EQ(exported,
            "// Контрольная 5\n\n"
            "Отвечайте по порядку.\n\n"
            "// points: 4\n"
            "Столица Франции? {\n\t~Лион\n\t=Париж\n}\n\n"
            "// points: 2\n"
            "Волга впадает в Каспийское море. {\n\t=Верно\n\t~Неверно\n}\n\n"
            "// points: 1\n"
            "Сколько будет 2\\\\+2?\\nОтвет числом. {=4}\n\n");
  // The second folder starts empty, so its export can agree with the first only through the
  // exported text.
  ASSERT_TRUE(Import(second, exported).Ok);
  EXPECT_EQ(Export(second), exported);
}

// Each new kind of item in the GIFT syntax other quiz systems use, as an
// export writes it: imported, it is the item of that kind (its definition in
// the side file), and exported again the very same text.
TEST(GiftTransfer, EachNewKindGoesRoundExactly) {
  // Weights share 100 percent among the right variants: 50 each for two, 33.33333 each for three,
  // and the wrong ones share -100. Where all variants are right, writing them with "=" would read
  // back as a list of accepted typed answers, so that case keeps its weights and says "scoring:
  // all" in a comment line.
  const struct {
    const char* name;
    std::string gift;  // the question, after its points line
    // The JSON expected in the side file, compared after parsing, so neither the order of the keys
    // nor the spacing matters.
    std::string definition;
  } cases[] = {
      {"several right, partial", "Чётные? {\n\t~%50%2\n\t~%-50%3\n\t~%50%4\n\t~%-50%5\n}",
       R"({"kind":"several","variants":[{"text":"2","right":true},{"text":"3"},{"text":"4","right":true},{"text":"5"}],"scoring":"partial"})"},
      {"several right of three, partial", "Q {\n\t~%33.33333%a\n\t~%33.33333%b\n\t~%33.33333%c\n\t~%-100%d\n}",
       R"({"kind":"several","variants":[{"text":"a","right":true},{"text":"b","right":true},{"text":"c","right":true},{"text":"d"}],"scoring":"partial"})"},
      {"several right, all or nothing", "Q {\n\t=a\n\t~b\n\t=c\n}",
       R"({"kind":"several","variants":[{"text":"a","right":true},{"text":"b"},{"text":"c","right":true}],"scoring":"all"})"},
      {"several all right, all or nothing", "// scoring: all\nQ {\n\t~%50%a\n\t~%50%b\n}",
       R"({"kind":"several","variants":[{"text":"a","right":true},{"text":"b","right":true}],"scoring":"all"})"},
      {"accepted answers", "Столица? {=Москва =Moscow}",
       R"({"kind":"answers","answers":["Москва","Moscow"],"ignore_case":true,"ignore_blanks":true,"yo_as_e":false})"},
      {"accepted answers compared exactly", "// compare: case blanks yo\nЁж? {=Ёж}",
       R"({"kind":"answers","answers":["Ёж"],"ignore_case":false,"ignore_blanks":false,"yo_as_e":true})"},
      {"number within a tolerance", "Пи? {#3.14:0.01}", R"({"kind":"number","value":"3.14","tolerance":"0.01"})"},
      {"number range", "От одного до пяти? {#1..5}", R"({"kind":"number","from":"1","to":"5"})"},
      {"number, negative", "Q {#-2.5:0.5}", R"({"kind":"number","value":"-2.5","tolerance":"0.5"})"},
      {"matching", "Столицы {\n\t=Канада -> Оттава\n\t=Италия -> Рим\n}",
       R"({"kind":"matching","pairs":[{"left":"Канада","right":"Оттава"},{"left":"Италия","right":"Рим"}],"scoring":"partial"})"},
      {"matching, all or nothing", "// scoring: all\nQ {\n\t=a -> 1\n\t=b -> 2\n}",
       R"({"kind":"matching","pairs":[{"left":"a","right":"1"},{"left":"b","right":"2"}],"scoring":"all"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Adds exactly the heading, the points line and the closing blank line that an export writes,
    // so the final comparison can cover the whole text and not only the question.
    const std::string gift = "// Контрольная 5\n\n// points: 3\n" + c.gift + "\n\n";
    TempFolder temp;
    const TImportResult result = Import(temp, gift);
    ASSERT_TRUE(result.Ok) << cp866::ToUtf8(result.Error)
                           << (result.Problems.empty() ? "" : cp866::ToUtf8(result.Problems[0].Text));
    // The streamed message is evaluated only when the check fails, that is when there is at least
    // one warning, so Warnings[0] is not touched on an empty list.
    EXPECT_TRUE(result.Warnings.empty()) << cp866::ToUtf8(result.Warnings[0]);
    const std::string index = temp.Read("Indexes.Dat");
    // One record of 19 bytes: kind, points and positions come before offset 11, the id fills the
    // last 8 bytes. The loop below reads up to offset 18, so the test must stop here on any other
    // size.
    ASSERT_EQ(index.size(), 19u);
    std::uint64_t id = 0;
    // Puts the little-endian id together from its highest byte, at offset 18, down to the lowest,
    // at 11. The cast to unsigned char keeps a byte such as 0xA1 from being sign-extended and
    // setting all the upper bits.
    for (int b = 7; b >= 0; --b) id = id << 8 | static_cast<unsigned char>(index[11 + static_cast<std::size_t>(b)]);
    // The side file keys definitions by id, so an item of a new kind has to be given a nonzero
    // one.
    ASSERT_NE(id, 0u);
    char idText[17];
    // Sixteen lowercase digits padded with zeros is the form of the keys under "items"; the buffer
    // has one more place for the terminator.
    std::snprintf(idText, sizeof idText, "%016llx", static_cast<unsigned long long>(id));
    const auto side = nlohmann::json::parse(temp.Read("Test005.jsn"));
    EXPECT_EQ(side["items"][idText], nlohmann::json::parse(c.definition));
    EXPECT_EQ(Export(temp), gift);
  }
}

// An ordering has no GIFT form: it goes out as the choice of whole orders
// it is stored as, and says so.
TEST(GiftExport, AnOrderingGoesOutAsTheChoiceItIsStoredAs) {
  TempFolder temp;
  // The ordering is stored as a choice whose lines are whole orders, with the right one marked.
  // The text block takes 7 bytes, hence answer position 7 in the record.
  temp.Write("VOData.Dat", TextBlock("Count") + TextBlock("+1, 2\r\n2, 1"));
  // The id bytes must give the key a1 used in the side file below; otherwise the item would be
  // exported as a plain choice, without the warning this test expects.
  temp.Write("Indexes.Dat", IndexRecord(5, 1, 2, 0, 7, {0xA1, 0, 0, 0, 0, 0, 0, 0}));
  temp.Write("Test005.jsn",
             R"({"format": 1, "items": {"00000000000000a1": {"kind": "ordering", "variants": ["1", "2"]}}})");
  platform::TDiskFolder folder(temp.Path());
  bank::TItemIndex index;
  index.LoadIndex(folder);
  // Calls ExportTest directly because the Export helper does not return the warnings.
  const TExportedTest exported = ExportTest(folder, index, 5);
  ASSERT_EQ(exported.Warnings.size(), 1u);
  EXPECT_NE(exported.Warnings[0].find("порядок"_cp), std::string::npos);
  // The questions are those of a plain choice: nothing in the text says ordering, so an import of
  // it would not bring the kind back. That loss is what the warning is for.
  EXPECT_EQ(ExportTestText(exported, 5), "// Контрольная 5\n\n// points: 2\nCount {\n\t=1, 2\n\t~2, 1\n}\n\n");
}

TEST(GiftTransfer, EscapesSurviveTheRoundTrip) {
  TempFolder first, second;
  // Stored by hand: every special character in the text, the answers and the fixed answer.
  const std::string text = TextBlock("a~b=c#d{e}f:g\\h\r\nnext"_cp);
  // The first "+" is the mark of the right line and not part of the answer, so the answer proper
  // begins with "=", a character that GIFT reads as a mark of its own unless escaped.
  const std::string answers = TextBlock("+=1 ~ 2\r\n{x}: y"_cp);
  const std::string fixedText = TextBlock("[html] is not a mark here"_cp);
  const std::string fixed = AnswerString("#1");
  first.Write("VOData.Dat", text + answers + fixedText + fixed);
  const auto pos = [&](std::size_t n) { return static_cast<std::uint32_t>(n); };
  // The blocks lie in the order text, answers, fixed text, fixed answer, so each position is the
  // sum of the sizes before it.
  first.Write("Indexes.Dat", IndexRecord(3, 1, 9, 0, pos(text.size())) +
                                 IndexRecord(3, 2, 5, pos(text.size() + answers.size()),
                                             pos(text.size() + answers.size() + fixedText.size())));
  const std::string exported = Export(first, 3);
  // Each special character gets a backslash and CR LF becomes \n. The second text begins with
  // [html], which a reader would take as a format mark, so the export puts [plain] before it.
  EXPECT_EQ(exported,
            "// Контрольная 3\n\n"
            "// points: 9\n"
            "a\\~b\\=c\\#d\\{e\\}f\\:g\\\\h\\nnext {\n\t=\\=1 \\~ 2\n\t~\\{x\\}\\: y\n}\n\n"
            "// points: 5\n"
            "[plain][html] is not a mark here {=\\#1}\n\n");
  ASSERT_TRUE(Import(second, exported, 3).Ok);
  // Compares the files byte for byte, so block order, positions and points have to survive too,
  // not only the wording.
  EXPECT_EQ(second.Read("VOData.Dat"), first.Read("VOData.Dat"));
  EXPECT_EQ(second.Read("Indexes.Dat"), first.Read("Indexes.Dat"));
}

// Texts that would read otherwise if written as they are: line breaks at
// the ends, a text that begins like a comment, a category, a name or a
// format mark, answers that begin like a weight or a format mark, a choice
// whose only line is the right one, a fixed answer like true/false or with
// an arrow.
TEST(GiftTransfer, EveryKindReadsBackAsItWasStored) {
  TempFolder first, second;
  // Pairs of a text block and the block of its answers; the message has an empty second part
  // because it stores no answers.
  const std::vector<std::pair<std::string, std::string>> items = {
      {TextBlock("\r\nRead on.\r\n"), ""},
      {TextBlock("// not a comment"), TextBlock("+%50%a\r\n[html]b")},
      {TextBlock("$CATEGORY: not one"), TextBlock("+%100%only")},
      {TextBlock("::not a name:: [plain]x"), AnswerString("%5%")},
      {TextBlock("[markdown]*kept*"), AnswerString("true")},
      {TextBlock("T"), AnswerString("a -> b")},
      {TextBlock("a\\"), TextBlock("x\r\n+\\ y")},
  };
  // Runs parallel to items, one kind for each pair, and has to be extended together with it: 0
  // takes no answers, 1 a text block of lines, 2 an answer string.
  const std::uint8_t kinds[] = {0, 1, 1, 2, 2, 2, 1};
  std::string text, index;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Returns the current end of the text, so it has to be called just before the block it is
    // meant for is appended.
    const auto at = [&] { return static_cast<std::uint32_t>(text.size()); };
    const std::uint32_t textAt = at();
    text += items[i].first;
    // Taken between the two appends. For example, the first message is 12 characters and so 14
    // bytes long; the second item's text begins at 14, takes 18 bytes, and its answers begin at
    // 32. A message gets 0, as an import writes it.
    const std::uint32_t answerAt = kinds[i] == 0 ? 0 : at();
    text += items[i].second;
    index += IndexRecord(2, kinds[i], kinds[i] == 0 ? 0 : 3, textAt, answerAt);
  }
  first.Write("VOData.Dat", text);
  first.Write("Indexes.Dat", index);
  const std::string exported = Export(first, 2);
  const TImportResult result = Import(second, exported, 2);
  ASSERT_TRUE(result.Ok) << (result.Problems.empty() ? cp866::ToUtf8(result.Error)
                                                     : cp866::ToUtf8(result.Problems[0].Text));
  // On a mismatch the exported text is printed, since it shows which of the escapes or marks went
  // wrong.
  EXPECT_EQ(second.Read("VOData.Dat"), text) << exported;
  EXPECT_EQ(second.Read("Indexes.Dat"), index);
  EXPECT_EQ(Export(second, 2), exported);
}

struct TLimitCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores, as googletest requires.
  const char* name;
  // An owning string, because many cases are built by repetition and one contains a zero byte.
  // That one passes its length of 9 explicitly; without it the text would end at the zero.
  std::string gift;
  // A part of the problem's text that identifies the limit. It is only a view, so what it refers
  // to must outlive the test run.
  std::string_view says;  // cp866
};

class GiftLimits : public ::testing::TestWithParam<TLimitCase> {};

TEST_P(GiftLimits, RefuseWithTheLineAndImportNothing) {
  TempFolder temp;
  // A sound question first: all or nothing keeps it out too.
  const std::string gift = "Good {=yes}\n\n\n" + GetParam().gift;
  const TImportResult result = Import(temp, gift);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Imported, 0u);
  // Importable counts what could have been stored, so it is 1 for the sound question even though
  // nothing was imported.
  EXPECT_EQ(result.Importable, 1u);
  ASSERT_EQ(result.Problems.size(), 1u);
  const std::string& problem = result.Problems[0].Text;
  EXPECT_EQ(problem.rfind("строка 4, вопрос 2: "_cp, 0), 0u) << cp866::ToUtf8(problem);
  EXPECT_NE(problem.find(GetParam().says), std::string::npos) << cp866::ToUtf8(problem);
  // Neither file existed before, so a refusal must not even create them.
  EXPECT_FALSE(temp.Has("VOData.Dat"));
  EXPECT_FALSE(temp.Has("Indexes.Dat"));

  // Skipping, the sound question is imported alone.
  const TImportResult skipping = Import(temp, gift, 5, TImportMode::kSkipUnsupported);
  // When skipping, a problem does not make the result a failure: it is listed, and Ok tells that
  // the rest was stored.
  EXPECT_TRUE(skipping.Ok);
  EXPECT_EQ(skipping.Imported, 1u);
  EXPECT_EQ(skipping.Problems.size(), 1u);
  EXPECT_EQ(temp.Read("VOData.Dat"), TextBlock("Good") + AnswerString("yes"));
}

// Lengths are measured as stored. Three \n escapes after 1020 letters add 6 bytes, giving 1026; a
// right answer of 255 letters takes 256 with its "+". Five answers of 250 fit line by line, but
// with the mark and four line breaks they make 1 + 1250 + 8 = 1259 bytes, over the 1024 of a
// block. Four of them, at 1007, would still fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiftLimits,
    ::testing::Values(
        TLimitCase{"TextOf1025Bytes", std::string(1025, 'q') + " {=a}\n", "1024"},
        TLimitCase{"TextOver1024AfterLineBreaks", std::string(1020, 'q') + "\\n\\n\\n {=a}\n", "1024"},
        TLimitCase{"AnswerOf75Characters", "Q {=" + std::string(75, 'a') + "}\n", "74"},
        TLimitCase{"AnswerLineOf256Bytes", "Q {~" + std::string(256, 'a') + " =b}\n", "255"},
        TLimitCase{"RightAnswerLineOf255BytesWithItsMark", "Q {=" + std::string(255, 'a') + " ~b}\n", "255"},
        TLimitCase{"AnswersOver1024Bytes",
                   "Q {=" + std::string(250, 'a') + " ~" + std::string(250, 'b') + " ~" + std::string(250, 'c') + " ~" +
                       std::string(250, 'd') + " ~" + std::string(250, 'e') + "}\n",
                   "1024"},
        TLimitCase{"AnswerWithACharacterCp866Lacks", "Price? {=5 €}\n", "U+20AC"},
        TLimitCase{"BytesThatAreNoUtf8", "Q \xFF? {=5}\n", "UTF-8"},
        TLimitCase{"WrongAnswerBeginningWithPlus", "Q {=a ~+b}\n", "\"+\""},
        TLimitCase{"AnswerOverTwoLines", "Q {=one\\ntwo}\n", "одну строку"_cp},
        TLimitCase{"ChoiceLineWithACarriageReturn", "Q {=one\rtwo ~three}\n", "одну строку"_cp},
        TLimitCase{"ARefusedKind", "Q {#=5 =6}\n", "несколько принимаемых чисел"_cp},
        TLimitCase{"TabInAFixedAnswer", "Q {=a\tb}\n", "U+0009"},
        TLimitCase{"BellInTheText", "Ring\a? {=5}\n", "U+0007"},
        TLimitCase{"EscapeInAChoice", "Q {=a ~b\x1B}\n", "U+001B"},
        TLimitCase{"ZeroByteInAnAnswer", std::string("Q {=a\0b}\n", 9), "U+0000"},
        TLimitCase{"DeleteInTheText", "Q\x7F {=a}\n", "U+007F"},
        TLimitCase{"TextOfInvisibleCharactersOnly", "\u200B\u00A0\n", "без текста"_cp},
        TLimitCase{"AnswerOfANoBreakSpaceOnly", "Q {=\u00A0}\n", "пустой ответ"_cp},
        TLimitCase{"ChoiceOfAZeroWidthSpaceOnly", "Q {=a ~\u200B}\n", "пустой вариант"_cp},
        TLimitCase{"OverlongSlash", "Q \xC0\xAF {=5}\n", "UTF-8"}),
    [](const ::testing::TestParamInfo<TLimitCase>& testCase) { return std::string(testCase.param.name); });

// Each construct of the format as its documentation writes it, with what
// the bank holds after it: the item's blocks, or the reason it is skipped.
struct TConstructCase {
  // Used as the test's name suffix, with the same restrictions as in TLimitCase.
  const char* name;
  std::string gift;    // one question; the file goes on with a sound one
  std::string stored;  // VOData.Dat blocks of the question; empty when skipped
  // Set when the question cannot be stored; the test then expects one problem with this reason,
  // and without it no problems.
  std::optional<TSkipReason> skipped;
  // The exact number of warnings, for instance 1 where feedback is dropped. A question can be
  // imported and still be warned of.
  std::size_t warnings = 0;
};

class GiftConstruct : public ::testing::TestWithParam<TConstructCase> {};

// The mode matters only for a question that cannot be stored: then all or nothing writes no files,
// while skipping stores the sound one. A question that can be stored must give the same bytes
// under both.
TEST_P(GiftConstruct, ImportsAsTheItemsHoldItUnderBothModes) {
  const TConstructCase& c = GetParam();
  const std::string gift = c.gift + "\n\nGood {=yes}\n";
  const std::string good = TextBlock("Good") + AnswerString("yes");
  for (const TImportMode mode : {TImportMode::kAllOrNothing, TImportMode::kSkipUnsupported}) {
    SCOPED_TRACE(mode == TImportMode::kAllOrNothing ? "all or nothing" : "skipping");
    // A new folder for each mode, because an import appends and the second would otherwise follow
    // the first.
    TempFolder temp;
    const TImportResult result = Import(temp, gift, 5, mode);
    EXPECT_EQ(result.Questions, 2u);
    EXPECT_EQ(result.Importable, c.skipped ? 1u : 2u);
    EXPECT_EQ(result.Warnings.size(), c.warnings) << (result.Warnings.empty() ? "" : cp866::ToUtf8(result.Warnings[0]));
    ASSERT_EQ(result.Problems.size(), c.skipped ? 1u : 0u) << cp866::ToUtf8(result.Problems[0].Text);
    if (c.skipped) {
      EXPECT_EQ(result.Problems[0].Reason, *c.skipped);
      EXPECT_EQ(result.Problems[0].Text.rfind("строка 1, вопрос 1"_cp, 0), 0u)
          << cp866::ToUtf8(result.Problems[0].Text);
    }
    if (c.skipped && mode == TImportMode::kAllOrNothing) {
      EXPECT_FALSE(result.Ok);
      EXPECT_EQ(result.Imported, 0u);
      EXPECT_FALSE(temp.Has("VOData.Dat"));
      EXPECT_FALSE(temp.Has("Indexes.Dat"));
    } else {
      EXPECT_TRUE(result.Ok) << cp866::ToUtf8(result.Error);
      EXPECT_EQ(result.Imported, c.skipped ? 1u : 2u);
      // For a skipped question stored is empty, so this expects the sound question alone.
      EXPECT_EQ(temp.Read("VOData.Dat"), c.stored + good);
    }
  }
}

TConstructCase Taken(const char* name, std::string gift, std::string stored, std::size_t warnings = 0) {
  return {name, std::move(gift), std::move(stored), std::nullopt, warnings};
}
// Leaves stored empty and expects no warnings: a question that is left out is reported as a
// problem only.
TConstructCase Skipped(const char* name, std::string gift, TSkipReason reason) {
  return {name, std::move(gift), "", reason, 0};
}

// New kinds are stored as an old item close to them. A range 1..5 becomes its middle, 3; a
// tolerance keeps the centre, with a decimal comma (3,1415); of several accepted or right answers
// the first is taken. A matching becomes a choice of whole pairings. Text after the braces leaves
// _____ in the gap. A character cp866 lacks is replaced, with a warning, in a question's text but
// refused in an answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiftConstruct,
    ::testing::Values(
        Taken("MultipleChoice", "Who's buried in Grant's tomb?{=Grant ~no one ~Napoleon}",
              TextBlock("Who's buried in Grant's tomb?") + TextBlock("+Grant\r\nno one\r\nNapoleon")),
        Taken("MissingWord", "Волга впадает в {~Чёрное =Каспийское ~Азовское} море.",
              TextBlock(Cp866("Волга впадает в _____ море.")) + TextBlock(Cp866("Чёрное\r\n+Каспийское\r\nАзовское"))),
        Taken("TrueFalse", "Grant was buried in a tomb in New York City.{T}",
              TextBlock("Grant was buried in a tomb in New York City.") + TextBlock(Cp866("+Верно\r\nНеверно"))),
        Taken("TrueFalseWithFeedback", "The sun rises in the west.{FALSE#Not in the west.#Right.}",
              TextBlock("The sun rises in the west.") + TextBlock(Cp866("Верно\r\n+Неверно")), 1),
        Taken("ShortAnswer", "Who's buried in Grant's tomb?{=Grant}",
              TextBlock("Who's buried in Grant's tomb?") + AnswerString("Grant")),
        // The new kinds of items: the old item each stands for.
        Taken("SeveralShortAnswers", "Who's buried in Grant's tomb?{=Grant =Ulysses S. Grant =Ulysses Grant}",
              TextBlock("Who's buried in Grant's tomb?") + AnswerString("Grant")),
        Taken("AnswerFeedback", "What's the answer?{=yes#Right ~no#Wrong}",
              TextBlock("What's the answer?") + TextBlock("+yes\r\nno"), 1),
        Taken("GeneralFeedback", "What's the answer?{=yes ~no ####Think of the question.}",
              TextBlock("What's the answer?") + TextBlock("+yes\r\nno"), 1),
        Taken("Weights", "Two of the three: {~%50%one ~%50%two ~%-100%three}",
              TextBlock("Two of the three:") + TextBlock("+one\r\ntwo\r\nthree")),
        Taken("SeveralRightVariants", "Which are prime? {=2 =3 ~4}",
              TextBlock("Which are prime?") + TextBlock("+2\r\n3\r\n4")),
        Skipped("WeightedShortAnswer", "Half right: {=%50%half}", TSkipReason::kWeights),
        Taken("ExactNumber", "When was Ulysses S. Grant born?{#1822}",
              TextBlock("When was Ulysses S. Grant born?") + AnswerString("1822")),
        Taken("NumberWithTolerance", "When was Ulysses S. Grant born?{#1822:5}",
              TextBlock("When was Ulysses S. Grant born?") + AnswerString("1822")),
        Taken("NumberRange", "What is a number from 1 to 5? {#1..5}",
              TextBlock("What is a number from 1 to 5?") + AnswerString("3")),
        Taken("NumberFollowedByText", "What is the value of pi (to 3 decimal places)? {#3.1415:0.0005}.",
              TextBlock("What is the value of pi (to 3 decimal places)? _____.") + AnswerString("3,1415")),
        Taken("Matching", "Match the countries with their capitals. {=Canada -> Ottawa =Italy -> Rome}",
              TextBlock("Match the countries with their capitals.") +
                  TextBlock("+Canada - Ottawa; Italy - Rome\r\nCanada - Rome; Italy - Ottawa")),
        Skipped("SeveralNumbers", "When? {#=1822 =1823}", TSkipReason::kSeveralAnswers),
        Skipped("Essay", "Write a short biography of Dag Hammarskjöld. {}", TSkipReason::kEssay),
        Taken("CategoryAndName", "$CATEGORY: $course$/Grant\n\n::Grant's tomb::Who's buried there?{=Grant}",
              TextBlock("Who's buried there?") + AnswerString("Grant")),
        Taken("Escapes", "Which answer equals 5? {=\\=5 ~\\# 5 ~\\{5\\} ~5\\: \\~ \\\\}",
              TextBlock("Which answer equals 5?") + TextBlock("+=5\r\n# 5\r\n{5}\r\n5: ~ \\")),
        Taken("LineBreakEscape", "First line\\nsecond line {=a}",
              TextBlock("First line\r\nsecond line") + AnswerString("a")),
        Taken("Html", "[html]<p>Who is <b>buried</b> here?</p><p>Tom&amp;Jerry&nbsp;&laquo;1&raquo;</p>{=Grant}",
              TextBlock("Who is buried here?\r\nTom&Jerry \"1\"") + AnswerString("Grant"), 1),
        Taken("Markdown", "[markdown]Who is **buried** in _Grant's_ tomb?{=Grant}",
              TextBlock("Who is buried in Grant's tomb?") + AnswerString("Grant"), 1),
        Taken("Moodle", "[moodle]Who is <b>buried</b> here?{=Grant}",
              TextBlock("Who is <b>buried</b> here?") + AnswerString("Grant")),
        Taken("CrLf", "// points: 2\r\nFirst line\r\nsecond line {\r\n=a\r\n~b\r\n}",
              TextBlock("First line\r\nsecond line") + TextBlock("+a\r\nb")),
        Taken("ByteOrderMark", "\xEF\xBB\xBFWho? {=Grant}", TextBlock("Who?") + AnswerString("Grant")),
        Taken("TypographicCharacters", "«Война и мир» — роман… {=Толстой}",
              TextBlock(Cp866("\"Война и мир\" - роман...")) + AnswerString(Cp866("Толстой"))),
        Taken("TypographicCharactersInAnAnswer", "Who wrote it? {=Л.\u00a0Н.\u00a0Толстой ~«Пушкин»}",
              TextBlock("Who wrote it?") + TextBlock(Cp866("+Л. Н. Толстой\r\n\"Пушкин\""))),
        Taken("ACharacterCp866LacksInTheText", "Price in €? {=5}", TextBlock("Price in \xFE?") + AnswerString("5"), 1),
        Skipped("ACharacterCp866LacksInAFixedAnswer", "Price? {=5 €}", TSkipReason::kCharacters),
        Skipped("UnclosedBrace", "Who? {=Grant", TSkipReason::kMalformed)),
    [](const ::testing::TestParamInfo<TConstructCase>& testCase) { return std::string(testCase.param.name); });

// The counterpart of the refusals above, one step lower: 1024 bytes of text, 74 characters of
// fixed answer, a right line of 254 letters that its "+" brings to 255, and a wrong line of 255.
TEST(GiftImport, AcceptsTheLimitsExactly) {
  TempFolder temp;
  const TImportResult result =
      Import(temp, std::string(1024, 'q') + " {=" + std::string(74, 'a') + "}\n\nR {=" + std::string(254, 'r') + " ~" +
                       std::string(255, 'w') + "}\n");
  EXPECT_TRUE(result.Ok) << cp866::ToUtf8(result.Error);
}

TEST(GiftTransfer, AChoiceWithoutARightAnswerIsKeptWithAWarning) {
  TempFolder first;
  const TImportResult result = Import(first, "\n// points: 2\nWhich? {~a ~b}\n");
  ASSERT_TRUE(result.Ok);
  ASSERT_EQ(result.Warnings.size(), 1u);
  EXPECT_EQ(cp866::ToUtf8(result.Warnings[0]),
            "строка 3, вопрос 1: ни один ответ не отмечен верным (\"=\"): ответить верно будет нельзя");
  // Stored as it stands, with no line marked: the import does not pick a right answer by itself.
  EXPECT_EQ(first.Read("VOData.Dat"), TextBlock("Which?") + TextBlock("a\r\nb"));

  platform::TDiskFolder folder(first.Path());
  bank::TItemIndex index;
  index.LoadIndex(folder);
  // The export finds the lack of a right answer again from the stored lines, as nothing in the
  // files records the import's warning.
  const TExportedTest exported = ExportTest(folder, index, 5);
  ASSERT_EQ(exported.Warnings.size(), 1u);
  EXPECT_EQ(cp866::ToUtf8(exported.Warnings[0]),
            "вопрос 1: ни один ответ не отмечен верным - выгружен без верного ответа");
  EXPECT_EQ(ExportTestText(exported, 5), "// Контрольная 5\n\n// points: 2\nWhich? {\n\t~a\n\t~b\n}\n\n");
}

// A text that holds no question counts as a failed import, not as a successful one of zero items,
// and leaves no files behind.
TEST(GiftImport, AFileWithoutQuestionsImportsNothing) {
  TempFolder temp;
  const TImportResult result = Import(temp, "// only a comment\n");
  EXPECT_FALSE(result.Ok);
  EXPECT_FALSE(temp.Has("Indexes.Dat"));
}

// The bank before a failing import: one item of test 5.
void WriteOldBank(const TempFolder& temp) {
  temp.Write("VOData.Dat", TextBlock("Old") + AnswerString("x"));
  // A fixed answer worth 3 points; its text block is 5 bytes long, so the answer follows at 5.
  temp.Write("Indexes.Dat", IndexRecord(5, 2, 3, 0, 5));
}

TEST(GiftImport, AFailedAppendLeavesTheBankAsItWas) {
  TempFolder temp;
  WriteOldBank(temp);
  platform::TDiskFolder disk(temp.Path());
  // Wraps the real folder, so operations that are not refused do reach the disk, and it records
  // the calls for the check at the end.
  FailingFolder folder(disk);
  folder.Refuse(FailingFolder::Operation::Append);
  bank::TItemIndex index;
  index.LoadIndex(folder);
  const TImportResult result = ImportGift(folder, index, 5, "A {=1}\n\nB {=2}\n");
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(temp.Read("VOData.Dat"), TextBlock("Old") + AnswerString("x"));
  EXPECT_EQ(temp.Read("Indexes.Dat"), IndexRecord(5, 2, 3, 0, 5));
  // The index in memory must match the file too: an entry added before the failed write would
  // point at texts that were not stored.
  EXPECT_EQ(index.Count(), 1u);
  // One append for all the texts, no index written.
  EXPECT_EQ(folder.Calls(), (std::vector<std::string>{"Append VOData.Dat"}));
}

TEST(GiftImport, AFailedIndexWriteLeavesTheIndexAndEveryOldItemAsTheyWere) {
  TempFolder temp;
  WriteOldBank(temp);
  platform::TDiskFolder disk(temp.Path());
  FailingFolder folder(disk);
  // Lets the append of the texts through and refuses only the write of the index, which comes
  // after it.
  folder.Refuse(FailingFolder::Operation::Replace);
  bank::TItemIndex index;
  index.LoadIndex(folder);
  const TImportResult result = ImportGift(folder, index, 5, "A {=1}\n\nB {=2}\n");
  EXPECT_FALSE(result.Ok);
  // The message has to name the file that could not be written.
  EXPECT_NE(result.Error.find("Indexes.Dat"), std::string::npos);
  EXPECT_EQ(temp.Read("Indexes.Dat"), IndexRecord(5, 2, 3, 0, 5));
  // As the file kept its old contents, the loaded index must not keep the two new items either.
  EXPECT_EQ(index.Count(), 1u);
  // The old item reads as before; what was appended is space nothing points at.
  EXPECT_EQ(temp.Read("VOData.Dat").substr(0, 7), TextBlock("Old") + AnswerString("x"));
  // Export loads the folder afresh, so this shows that the appended bytes do not disturb how the
  // old item is read.
  EXPECT_EQ(Export(temp), "// Контрольная 5\n\n// points: 3\nOld {=x}\n\n");
  // The order keeps the bank consistent: texts first, index second. Interrupted between the two,
  // it has unused bytes at the end of VOData.Dat; the other way round, records would point past
  // its end. Both questions share one append and one replacement.
  EXPECT_EQ(folder.Calls(), (std::vector<std::string>{"Append VOData.Dat", "Replace Indexes.Dat"}));
}

TEST(GiftExport, LeavesOutWhatHasNoGiftFormAndSaysSo) {
  TempFolder temp;
  // A choice item without lines, an empty fixed answer, an unknown kind, then a sound item.
  const std::string text = TextBlock("T");
  // The empty block of lines takes 2 bytes, from 3 to 5, and the empty answer begins at 5. All
  // records use the text at 0, so only their kinds and answers tell them apart.
  temp.Write("VOData.Dat", text + TextBlock("") + AnswerString(""));
  temp.Write("Indexes.Dat", IndexRecord(4, 1, 1, 0, 3) + IndexRecord(4, 2, 1, 0, 5) + IndexRecord(4, 7, 1, 0, 0) +
                                IndexRecord(4, 0, 0, 0, 0));
  platform::TDiskFolder folder(temp.Path());
  bank::TItemIndex index;
  index.LoadIndex(folder);
  const TExportedTest exported = ExportTest(folder, index, 4);
  // The message is the only one of the four with a GIFT form; the items left out do not stop the
  // export.
  ASSERT_EQ(exported.Questions.size(), 1u);
  EXPECT_EQ(exported.Questions[0].Text, "T");
  ASSERT_EQ(exported.Warnings.size(), 3u);
  // Warnings number the questions by their place in the test, counting those left out, so a
  // teacher can find them in the bank.
  EXPECT_EQ(exported.Warnings[0].rfind("вопрос 1: "_cp, 0), 0u);
  EXPECT_EQ(exported.Warnings[1].rfind("вопрос 2: "_cp, 0), 0u);
  EXPECT_EQ(exported.Warnings[2].rfind("вопрос 3: "_cp, 0), 0u);
}

TEST(GiftExport, ShowsAChoiceItemAsThePupilSeesIt) {
  TempFolder temp;
  // Two lines marked: the last is the right one, the other is shown without its "+".
  const std::string text = TextBlock("Q");
  // The blank line in the middle and the line break at the end make no variants: three lines come
  // out, not five.
  temp.Write("VOData.Dat", text + TextBlock("+a\r\n\r\nb\r\n+c\r\n"));
  temp.Write("Indexes.Dat", IndexRecord(1, 1, 2, 0, static_cast<std::uint32_t>(text.size())));
  EXPECT_EQ(Export(temp, 1), "// Контрольная 1\n\n// points: 2\nQ {\n\t~a\n\t~b\n\t=c\n}\n\n");
}

}  // namespace
}  // namespace datatool

namespace datatool {
namespace {

// A test's items are reached by 16-bit positions: an import that would give
// a test more than 65 536 items is refused, one that fills it exactly is not.
TEST(GiftImport, NeverGivesATestMoreItemsThanItsPositionsReach) {
  // Positions run from 0 to 65535, so 65 536 items fit. With 65 535 present one more fills the
  // test exactly; with 65 536 present the new item would have no position.
  for (const std::size_t present : {std::size_t{65535}, std::size_t{65536}}) {
    testing_support::TempFolder temp;
    std::string index;
    // The records can all be the same: only their number counts here, and no VOData.Dat is written
    // for them.
    for (std::size_t i = 0; i < present; ++i) index += testing_support::IndexRecord(5, 0, 0, 0, 0);
    temp.Write("Indexes.Dat", index);
    const TImportResult result = Import(temp, "One more.\n");
    SCOPED_TRACE(present);
    EXPECT_EQ(result.Ok, present < 65536) << cp866::ToUtf8(result.Error);
    if (present == 65536) {
      EXPECT_NE(result.Error.find("65536"), std::string::npos) << cp866::ToUtf8(result.Error);
      // The refusal comes before anything is written: the index is unchanged and the text of the
      // new question was not appended, which would have created VOData.Dat.
      EXPECT_EQ(temp.Read("Indexes.Dat"), index);
      EXPECT_FALSE(temp.Has("VOData.Dat"));
    }
  }
}

}  // namespace
}  // namespace datatool

namespace datatool {
namespace {

// Copies the views into strings, so that the expected lines have the type ImportSummary's result
// is compared with.
std::vector<std::string> Lines(std::initializer_list<std::string_view> lines) { return {lines.begin(), lines.end()}; }

// The lines zunta-data import ends with: the questions of each reason, then
// what was imported, left out and warned of.
TEST(GiftImportSummary, CountsEachReasonAndSaysWhatWasImported) {
  // Each question takes one line, with a blank line between. Q1 has several numbers, Q2 is an
  // essay and Q3 has a weighted typed answer: three refusals. Q4 is stored with a warning for its
  // feedback, Q5 and Q6 without one.
  constexpr std::string_view kGift =
      "Q1 {#=1 =2}\n\nQ2 {}\n\nQ3 {=%50%a}\n\nQ4 {=a#feedback}\n\nQ5 {#1..2}\n\nQ6 {=a}\n";
  testing_support::TempFolder all, skipping;
  const TImportResult refused = Import(all, kGift);
  // The reasons come in an order of their own, not that of the questions: the essay is question 2
  // but listed last. Nothing is imported, yet the warning for Q4 is counted.
  EXPECT_EQ(ImportSummary(refused, 5, TImportMode::kAllOrNothing),
            Lines({
                "Нельзя импортировать по причинам:"_cp,
                "  несколько принимаемых чисел: 1"_cp,
                "  набираемые ответы с весами в процентах: 1"_cp,
                "  эссе: 1"_cp,
                "В контрольную 5 импортировано вопросов: 0 из 6, нельзя импортировать: 3, предупреждений: 1."_cp,
            }));
  const TImportResult taken = Import(skipping, kGift, 5, TImportMode::kSkipUnsupported);
  // The mode changes the wording and the number imported, 3 instead of 0; the reasons and their
  // counts stay as they were.
  EXPECT_EQ(ImportSummary(taken, 5, TImportMode::kSkipUnsupported),
            Lines({
                "Пропущено по причинам:"_cp,
                "  несколько принимаемых чисел: 1"_cp,
                "  набираемые ответы с весами в процентах: 1"_cp,
                "  эссе: 1"_cp,
                "В контрольную 5 импортировано вопросов: 3 из 6, пропущено: 3, предупреждений: 1."_cp,
            }));
  // The problems in file order, each with its line and question.
  ASSERT_EQ(taken.Problems.size(), 3u);
  EXPECT_EQ(taken.Problems[0].Text.rfind("строка 1, вопрос 1: "_cp, 0), 0u);
  EXPECT_EQ(taken.Problems[1].Text.rfind("строка 3, вопрос 2: "_cp, 0), 0u);
  EXPECT_EQ(taken.Problems[2].Text.rfind("строка 5, вопрос 3: "_cp, 0), 0u);
  // The folder already holds three items from the run before, but the summary counts this run
  // alone. With no problems there is no list of reasons, and the last line says "пропущено: 0"
  // even for all or nothing.
  const TImportResult clean = Import(skipping, "Q7 {=a}\n");
  EXPECT_EQ(ImportSummary(clean, 5, TImportMode::kAllOrNothing),
            Lines({"В контрольную 5 импортировано вопросов: 1 из 1, пропущено: 0, предупреждений: 0."_cp}));
}

}  // namespace
}  // namespace datatool

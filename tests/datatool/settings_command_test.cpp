// `zunta-data settings` as the teacher meets it: what it shows, what it
// writes, what it refuses, and that the old files never change.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/bank/bank_editing.h"
#include "datatool/data_tool.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"
#include "tool_runs.h"

namespace datatool {
namespace {

using namespace testing_support;
using testing_support::TempFolder;

// A school whose old files are built from their layouts: test 5 of a
// message and three answerable items, two classes.
struct TSchool {
  // The folder lives as long as the school, so every test works on files of its own.
  TempFolder dir;
  // The bytes are kept after writing as the reference that ExpectOldFilesAsTheyWere compares the
  // disk with.
  std::map<std::string, std::string> oldFiles;

  TSchool() {
    // The offsets in the index records below follow from these lengths. A text block takes its
    // characters plus 2 bytes and an answer string its characters plus 1: Intro fills 0 to 6, Q1
    // starts at 7, its choices at 11, Q2 at 18, its answer at 22, Q3 at 24 and its answer at 28.
    // Changing a text here means recounting every offset after it.
    const std::string texts = TextBlock("Intro") + TextBlock("Q1") + TextBlock("+a\r\nb") + TextBlock("Q2") +
                              AnswerString("4") + TextBlock("Q3") + AnswerString("5");
    // Test 6 has a record as well, so a change to test 5 that strayed into another test would have
    // somewhere to go. Class 5А is spelt with a Cyrillic letter and stored in cp866, 7B with Latin
    // ones.
    oldFiles = {
        {"Indexes.Dat", IndexRecord(5, 0, 0, 0, 0) + IndexRecord(5, 1, 2, 7, 11) + IndexRecord(5, 2, 3, 18, 22) +
                            IndexRecord(5, 2, 1, 24, 28) + IndexRecord(6, 0, 0, 0, 0)},
        {"VOData.Dat", texts},
        {"Class.dat", ClassRecord(cp866::FromUtf8("5А"), 1) + ClassRecord("7B", 2)},
        {"Clas1.dat", PupilRecord("Ivanov")},
        {"Clas2.dat", PupilRecord("Petrov")},
        {"Statist.prn", StartRecord("Ivanov", cp866::FromUtf8("5А"), 5, LogStamp(1, 9, 2024, 8, 0, 0)) + RightRecord() +
                            MarkRecord("5", LogStamp(1, 9, 2024, 8, 5, 0))},
    };
    for (const auto& [name, bytes] : oldFiles) dir.Write(name, bytes);
  }
  // Puts the folder, the command and test 5 before the given arguments, so a test names just the
  // options it is about. It is const although the tool may write to the folder, which lets the
  // tests keep the school itself const. The flag tells RunTool that the arguments are already
  // cp866 bytes.
  TRun Settings(std::vector<std::string> arguments, bool argumentsInCp866 = false) const {
    arguments.insert(arguments.begin(), {"--dir", dir.Path().string(), "settings", "--test", "5"});
    return RunTool(arguments, argumentsInCp866);
  }
  // Compares whole contents byte for byte. It looks at the old files alone, so a new side file has
  // to be checked separately with Has.
  void ExpectOldFilesAsTheyWere() const {
    for (const auto& [name, bytes] : oldFiles) EXPECT_EQ(dir.Read(name), bytes) << name;
  }
};

TEST(SettingsCommand, ShowsTheDefaultsOfATestWithoutSettings) {
  const TSchool school;
  // No options at all means show. The message counts as a question but has no answer, hence 4
  // questions and 3 with an answer, and 3 is also the number the pool is measured against.
  const TRun run = school.Settings({});
  EXPECT_EQ(run.code, kExitOk);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Контрольная 5: вопросов 4, из них с ответом 3\n"
            "  название:          нет\n"
            "  время:             без ограничения\n"
            "  порядок вопросов:  как в контрольной\n"
            "  вопросов в сеансе: все (3)\n"
            "  отметки:           как прежде: 5 * доля набранных баллов с округлением, не ниже 1\n"
            "  верно или нет:     после каждого ответа\n"
            "  попыток:           без ограничения\n"
            "  классы:            все\n"
            "  файл настроек:     нет (Test005.jsn не создан: прежние настройки)\n");
  // Showing the defaults must not create the side file, because its absence is what stands for the
  // old settings.
  EXPECT_FALSE(school.dir.Has("Test005.jsn"));
}

TEST(SettingsCommand, ChangesEverySettingInTheTestsSideFileAlone) {
  const TSchool school;
  // Both ways of giving a value are used, --title followed by a word and --pool=2. The spaces
  // around the class names are to be dropped, so " 5А , 7B" is stored as two plain names.
  const TRun run =
      school.Settings({"--title", "Дроби", "--time-limit", "20", "--order", "random", "--pool=2", "--marks", "85,65,50",
                       "--feedback", "end", "--attempts", "2", "--classes", " 5А , 7B"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.err, "");
  // After the line that confirms the write comes the same listing that a run without options
  // prints, now with the new values.
  EXPECT_EQ(run.out,
            "Настройки контрольной 5 записаны в Test005.jsn.\n"
            "Контрольная 5: вопросов 4, из них с ответом 3\n"
            "  название:          Дроби\n"
            "  время:             20 мин\n"
            "  порядок вопросов:  случайный в каждом сеансе\n"
            "  вопросов в сеансе: 2 из 3, выбранные случайно в каждом сеансе\n"
            "  отметки:           5 - от 85%, 4 - от 65%, 3 - от 50%, ниже - 2\n"
            "  верно или нет:     только в конце\n"
            "  попыток:           2 на ученика\n"
            "  классы:            5А, 7B\n"
            "  файл настроек:     Test005.jsn\n");
  // Parsed JSON is compared, so the order of keys and the spacing of the file do not matter, and
  // members outside "settings" are not checked here.
  const nlohmann::json settings = nlohmann::json::parse(school.dir.Read("Test005.jsn"))["settings"];
  EXPECT_EQ(settings, nlohmann::json::parse(R"({"title": "Дроби", "time_limit_minutes": 20, "order": "random",
      "pool": 2, "marks": {"5": 85, "4": 65, "3": 50}, "feedback": "end", "attempts": 2, "classes": ["5А", "7B"]})"));
  school.ExpectOldFilesAsTheyWere();
  EXPECT_FALSE(school.dir.Has("Test006.jsn"));

  // One change at a time keeps the others; the empty values go back to the defaults.
  ASSERT_EQ(school.Settings({"--pool", "0"}).code, kExitOk);
  ASSERT_EQ(school.Settings({"--marks", "default", "--classes", "", "--title="}).code, kExitOk);
  const TRun shown = school.Settings({});
  EXPECT_NE(shown.out.find("  название:          нет\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("  вопросов в сеансе: все (3)\n"), std::string::npos);
  EXPECT_NE(shown.out.find("  отметки:           как прежде"), std::string::npos);
  EXPECT_NE(shown.out.find("  классы:            все\n"), std::string::npos);
  EXPECT_NE(shown.out.find("  попыток:           2 на ученика\n"), std::string::npos);
  EXPECT_NE(shown.out.find("  время:             20 мин\n"), std::string::npos);
  school.ExpectOldFilesAsTheyWere();
}

TEST(SettingsCommand, TakesNamesFromACp866Terminal) {
  const TSchool school;
  // The names arrive as cp866 bytes, while the side file must hold them in UTF-8. The class also
  // has to match its cp866 record in Class.dat, or the run would fail.
  const TRun run = school.Settings({"--title", cp866::FromUtf8("Дроби"), "--classes", cp866::FromUtf8("5А")}, true);
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const nlohmann::json settings = nlohmann::json::parse(school.dir.Read("Test005.jsn"))["settings"];
  EXPECT_EQ(settings["title"], "Дроби");
  EXPECT_EQ(settings["classes"], nlohmann::json::array({"5А"}));
}

// Quotes, dashes and the ellipsis of a word processor have no cp866 byte;
// a title typed with them is stored with their nearest forms.
TEST(SettingsCommand, TakesTypographicCharactersAsTheirNearestForms) {
  const TSchool school;
  // The stored title may be longer than the typed one, as the single ellipsis character becomes
  // three dots. The listing shows the stored form, so the teacher sees what was replaced.
  const TRun run = school.Settings({"--title", "«Дроби» — 5\u00a0класс…"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const nlohmann::json settings = nlohmann::json::parse(school.dir.Read("Test005.jsn"))["settings"];
  EXPECT_EQ(settings["title"], "\"Дроби\" - 5 класс...");
  EXPECT_NE(run.out.find("  название:          \"Дроби\" - 5 класс...\n"), std::string::npos) << run.out;
}

TEST(SettingsCommand, WarnsOfAPoolLargerThanTheTestAndOfATestWithoutItems) {
  const TSchool school;
  // A pool of 7 with 3 questions to choose from is a warning, not an error: the exit code stays
  // kExitOk, the listing keeps the 7 and says that all 3 will be asked.
  const TRun larger = school.Settings({"--pool", "7"});
  EXPECT_EQ(larger.code, kExitOk);
  EXPECT_EQ(larger.err, "zunta-data: в контрольной только 3 вопросов с ответом: в сеансе будут все\n");
  EXPECT_NE(larger.out.find("  вопросов в сеансе: 7 - в контрольной столько нет, будут все (3)\n"), std::string::npos);
  // Settings() is tied to test 5, so the tool is run directly for test 9, which has no index
  // record. Its settings can be written before its questions exist.
  const TRun empty = RunTool({"--dir", school.dir.Path().string(), "settings", "--test", "9", "--attempts", "1"});
  EXPECT_EQ(empty.code, kExitOk);
  EXPECT_EQ(empty.err, "zunta-data: в контрольной 9 пока нет вопросов\n");
  EXPECT_TRUE(school.dir.Has("Test009.jsn"));
}

// One refused command line with the answer expected to it.
struct TRefusal {
  // Becomes part of the test's name in GoogleTest, so it must be unique in the list and hold
  // letters and digits alone.
  const char* name;
  std::vector<std::string> arguments;
  // kExitUsage where the words of the command line are wrong in themselves, kExitFailed where they
  // are well formed but do not fit the school's files.
  int code;
  const char* message;  // the first line on standard error, UTF-8
};

class SettingsRefusal : public ::testing::TestWithParam<TRefusal> {};

TEST_P(SettingsRefusal, SaysWhyAndChangesNothing) {
  const TSchool school;
  // The school is new for every case and has no side file, so finding one afterwards would mean
  // that the refused run had written it.
  const TRun run = school.Settings(GetParam().arguments);
  EXPECT_EQ(run.code, GetParam().code);
  EXPECT_EQ(run.out, "");
  // Just the first line is compared, because an error of usage may be followed by a line pointing
  // to the help. If there is no line break, find gives npos and substr takes the whole text.
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), GetParam().message);
  EXPECT_FALSE(school.dir.Has("Test005.jsn"));
  school.ExpectOldFilesAsTheyWere();
}

// Most values lie just past a limit: 1441 minutes is a day of 1440 plus one, 4294967296 is one
// more than 32 bits hold, and the title has 61 characters where 60 are allowed. Equal marks such
// as 85,85,50 fail because the percentages must fall strictly. The class 5A that is not in the
// list has a Latin A, while the school's own has a Cyrillic one. In the last case --pool 2 is
// valid, yet nothing may be written, since one bad option refuses the whole command.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRefusal,
    ::testing::Values(
        TRefusal{"TimeLimitBeyondADay",
                 {"--time-limit", "1441"},
                 kExitUsage,
                 "zunta-data: --time-limit - минуты, целое число от 0 (без ограничения) до 1440, а не \"1441\""},
        TRefusal{"TimeLimitNegative",
                 {"--time-limit", "-1"},
                 kExitUsage,
                 "zunta-data: --time-limit - минуты, целое число от 0 (без ограничения) до 1440, а не \"-1\""},
        TRefusal{"PoolNotANumber",
                 {"--pool", "x"},
                 kExitUsage,
                 "zunta-data: --pool - число вопросов в сеансе, целое от 0 (все) до 4294967295, а не \"x\""},
        TRefusal{"PoolBeyond32Bits",
                 {"--pool", "4294967296"},
                 kExitUsage,
                 "zunta-data: --pool - число вопросов в сеансе, целое от 0 (все) до 4294967295, а не "
                 "\"4294967296\""},
        TRefusal{"AttemptsFraction",
                 {"--attempts", "1.5"},
                 kExitUsage,
                 "zunta-data: --attempts - число попыток, целое от 0 (без ограничения) до 4294967295, а не \"1.5\""},
        TRefusal{"OrderUnknown",
                 {"--order", "sideways"},
                 kExitUsage,
                 "zunta-data: --order - stored (как в контрольной) или random (случайный), а не \"sideways\""},
        TRefusal{"FeedbackUnknown",
                 {"--feedback", "never"},
                 kExitUsage,
                 "zunta-data: --feedback - each (после каждого ответа) или end (только в конце), а не \"never\""},
        TRefusal{"MarksTwo",
                 {"--marks", "85,65"},
                 kExitUsage,
                 "zunta-data: --marks - три процента для 5, 4 и 3 через запятую, каждый меньше предыдущего, от 100 "
                 "до 1 (например 85,65,50), или default, а не \"85,65\""},
        TRefusal{"MarksFour",
                 {"--marks", "85,65,50,40"},
                 kExitUsage,
                 "zunta-data: --marks - три процента для 5, 4 и 3 через запятую, каждый меньше предыдущего, от 100 "
                 "до 1 (например 85,65,50), или default, а не \"85,65,50,40\""},
        TRefusal{"MarksEqual",
                 {"--marks", "85,85,50"},
                 kExitUsage,
                 "zunta-data: --marks - три процента для 5, 4 и 3 через запятую, каждый меньше предыдущего, от 100 "
                 "до 1 (например 85,65,50), или default, а не \"85,85,50\""},
        TRefusal{"MarksAbove100",
                 {"--marks", "101,65,50"},
                 kExitUsage,
                 "zunta-data: --marks - три процента для 5, 4 и 3 через запятую, каждый меньше предыдущего, от 100 "
                 "до 1 (например 85,65,50), или default, а не \"101,65,50\""},
        TRefusal{"MarksZero",
                 {"--marks", "85,65,0"},
                 kExitUsage,
                 "zunta-data: --marks - три процента для 5, 4 и 3 через запятую, каждый меньше предыдущего, от 100 "
                 "до 1 (например 85,65,50), или default, а не \"85,65,0\""},
        TRefusal{"ValueMissing", {"--pool"}, kExitUsage, "zunta-data: после \"--pool\" не указано значение"},
        TRefusal{"TitleTooLong",
                 {"--title", std::string(61, 'x')},
                 kExitUsage,
                 "zunta-data: --title: название длиннее 60 знаков"},
        TRefusal{"TitleNotCp866",
                 {"--title", "A € B"},
                 kExitUsage,
                 "zunta-data: в названии (--title) есть символ U+20AC, которого нет в кодировке 866"},
        TRefusal{"TitleTwoLines",
                 {"--title", "a\nb"},
                 kExitUsage,
                 "zunta-data: --title: в названии есть управляющий знак (перевод строки?)"},
        TRefusal{"ClassEmptyBetweenCommas",
                 {"--classes", "5А,,7B"},
                 kExitUsage,
                 "zunta-data: --classes: пустое название класса"},
        TRefusal{"ClassTwice", {"--classes", "7B,7B"}, kExitUsage, "zunta-data: --classes: класс \"7B\" назван дважды"},
        TRefusal{"ClassNotInTheList",
                 {"--classes", "5A,7B"},
                 kExitFailed,
                 "zunta-data: класса \"5A\" нет в списке классов Class.dat"},
        TRefusal{"OptionOfAnotherCommand",
                 {"--pool", "2", "--csv"},
                 kExitUsage,
                 "zunta-data: команда settings не знает параметра \"--csv\""}),
    [](const ::testing::TestParamInfo<TRefusal>& testCase) { return std::string(testCase.param.name); });

TEST(SettingsCommand, NeedsATestAndTheOtherCommandsTakeNoSettings) {
  // Neither run names a folder, as both must fail on the command line itself. A missing --test is
  // reported even though --pool is fine.
  const TRun noTest = RunTool({"settings", "--pool", "2"});
  EXPECT_EQ(noTest.code, kExitUsage);
  EXPECT_EQ(noTest.err, "zunta-data: укажите --test\nСправка: zunta-data settings --help\n");
  // The option belongs to settings, so export must reject it by name and not pass over it.
  const TRun other = RunTool({"export", "--test", "5", "--pool", "2"});
  EXPECT_EQ(other.code, kExitUsage);
  EXPECT_EQ(other.err.substr(0, other.err.find('\n')), "zunta-data: команда export не знает параметра \"--pool\"");
}

TEST(SettingsCommand, WaitsForNoOtherTeacherToHoldTheBank) {
  const TSchool school;
  // A second folder object on the same path plays the other teacher's program, so the two meet
  // through the disk alone.
  platform::TDiskFolder editor(school.dir.Path());
  {
    // The hold lasts as long as this object, and the inner braces end it before the final attempt.
    const bank::TBankEditing other = bank::TBankEditing::Take(editor);
    // If the bank were not really held, the refusal expected next would prove nothing, so the test
    // stops here.
    ASSERT_TRUE(other.Held());
    const TRun refused = school.Settings({"--pool", "2"});
    EXPECT_EQ(refused.code, kExitFailed);
    // The message goes on with the name of a computer, which differs between machines; the text
    // before it and the ending are checked separately.
    EXPECT_EQ(refused.err.rfind("zunta-data: вопросы сейчас изменяет другой учитель (компьютер ", 0), 0u)
        << refused.err;
    EXPECT_NE(refused.err.find("; настройки не изменены, попробуйте позже\n"), std::string::npos);
    EXPECT_FALSE(school.dir.Has("Test005.jsn"));
    EXPECT_EQ(school.Settings({}).code, kExitOk);  // showing them needs no bank
  }
  // The same command that was refused now succeeds, which shows that the hold was the reason and
  // that it ended with the block.
  EXPECT_EQ(school.Settings({"--pool", "2"}).code, kExitOk);
  EXPECT_TRUE(school.dir.Has("Test005.jsn"));
}

TEST(SettingsCommand, ADamagedSideFileIsShownAsSuchAndNeverWrittenOver) {
  const TSchool school;
  // This is valid JSON with the right format number; the fault is a word where the pool needs a
  // number, so it is the check of the field's type that must catch it.
  const std::string damaged = "{\"format\": 1, \"settings\": {\"pool\": \"two\"}}";
  school.dir.Write("Test005.jsn", damaged);
  // Showing and changing share this text. Showing ends it with a line break, while a change adds
  // that the settings were not changed.
  const std::string says =
      "zunta-data: Test005.jsn: поле \"settings.pool\": ожидалось целое число от 0 до 4294967295; контрольная не "
      "проводится, пока файл не исправят или не удалят (без файла - прежние настройки)";
  const TRun shown = school.Settings({});
  EXPECT_EQ(shown.code, kExitFailed);
  // No listing is printed, since defaults shown here would hide that the test cannot be given
  // until the file is repaired or removed.
  EXPECT_EQ(shown.out, "");
  EXPECT_EQ(shown.err, says + "\n");
  const TRun changed = school.Settings({"--pool", "2"});
  EXPECT_EQ(changed.code, kExitFailed);
  EXPECT_EQ(changed.err, says + "; настройки не изменены\n");
  // The damaged bytes must survive the refused change, so that the teacher can still repair the
  // settings by hand.
  EXPECT_EQ(school.dir.Read("Test005.jsn"), damaged);
  school.ExpectOldFilesAsTheyWere();
}

TEST(SettingsCommand, HasItsHelpAndIsInTheProgramsHelp) {
  const TRun program = RunTool({"--help"});
  // The line break and two spaces in front tie the match to an entry in the list of commands, not
  // to a mention elsewhere in the text.
  EXPECT_NE(program.out.find("\n  settings  настройки контрольной"), std::string::npos) << program.out;
  const TRun help = RunTool({"settings", "--help"});
  EXPECT_EQ(help.code, kExitOk);
  EXPECT_EQ(help.out.rfind("zunta-data settings --test N [ИЗМЕНЕНИЯ]\n", 0), 0u);
  // Every option is looked for at the start of an indented line and with a space after it, so a
  // longer option with the same beginning would not count. Options with fixed words are listed
  // once per word, as in --order stored and --order random.
  for (const char* option : {"--title", "--time-limit", "--order stored", "--order random", "--pool",
                             "--marks P5,P4,P3", "--feedback each", "--feedback end", "--attempts", "--classes"})
    EXPECT_NE(help.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
}

}  // namespace
}  // namespace datatool

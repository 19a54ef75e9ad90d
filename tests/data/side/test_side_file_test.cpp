/*
 * Checks the JSON side file that holds a test's settings and item data, from its name through
 * reading and updating to caching. ReadTestSideFile turns the file into a state, a message and
 * settings; UpdateTestSideFile hands the current contents to a callback and writes the result
 * back, refusing when the file could not be used. TTestSideCache keeps a read result until the
 * file changes on disk. The tests compare parsed JSON where fields must survive, and raw bytes
 * where files must stay untouched.
 */
#include "data/side/test_side_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "data/side/side_file_names.h"
#include "data/side/test_side_cache.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace side {
namespace {

using namespace testing_support;
using TJson = nlohmann::ordered_json;

// dir has to stay before folder, since folder is initialised from its path.
struct TFolder {
  TempFolder dir;
  platform::TDiskFolder folder{dir.Path()};
};

// Gives each setting a value other than its default. A field lost on writing or reading would come
// back as the default and make the comparison fail.
TTestSettings EverySetting() {
  TTestSettings settings;
  settings.Title = std::string("Дроби: сложение"_cp);
  settings.TimeLimitMinutes = 20;
  settings.Order = TItemOrder::kRandom;
  settings.Pool = 10;
  settings.Marks = TMarkThresholds{85, 65, 50};
  settings.Feedback = TFeedback::kAtEnd;
  settings.Attempts = 2;
  settings.Classes = {std::string("5А"_cp), std::string("5Б"_cp)};
  return settings;
}

TEST(TestSideFileNames, AreEightDotThreeWithThreeDigitsAndFoundInAnyCase) {
  EXPECT_EQ(TestSideFileName(5), "Test005.jsn");
  EXPECT_EQ(TestSideFileName(99), "Test099.jsn");
  EXPECT_EQ(TestSideFileName(255), "Test255.jsn");
  // An empty optional marks a name that is not a test's side file. The number needs exactly three
  // digits and must fit 8 bits, so 255 is accepted and 256 is not, while letter case is ignored.
  const std::pair<const char*, std::optional<std::uint8_t>> cases[] = {
      {"Test005.jsn", 5}, {"TEST005.JSN", 5},   {"test000.jsn", 0},  {"Test255.jsn", 255}, {"Test256.jsn", {}},
      {"Test05.jsn", {}}, {"Test0005.jsn", {}}, {"Test00a.jsn", {}}, {"Test005.json", {}}, {"Tst005.jsn", {}}};
  for (const auto& [name, test] : cases) EXPECT_EQ(TestOfSideFileName(name), test) << name;
  EXPECT_TRUE(IsSideFileName("statist.JSL"));
  EXPECT_TRUE(IsSideFileName("TEST042.JSN"));
  EXPECT_FALSE(IsSideFileName("Statist.prn"));
  EXPECT_EQ(SideJournalName(".Statist.pc7.4411.jnl"), ".Statist.pc7.4411.side");
  EXPECT_EQ(JournalOfSideJournal(".Statist.pc7.4411.side"), ".Statist.pc7.4411.jnl");
  // The way back works from .side names only; a name that is already a .jnl gives nothing instead
  // of being returned unchanged.
  EXPECT_EQ(JournalOfSideJournal(".Statist.pc7.4411.jnl"), std::nullopt);
}

TEST(TestSideFile, AMissingFileMeansTheDefaultsWhichAreTheOldBehaviour) {
  TFolder f;
  const TSideFileRead read = ReadTestSideFile(f.folder, 5);
  EXPECT_EQ(read.State, TSideFileState::kMissing);
  // A missing file is usable and carries no message, unlike a damaged one, so a folder without
  // side files works with the defaults checked below.
  EXPECT_TRUE(read.Usable());
  EXPECT_EQ(read.Message, "");
  const TTestSettings& settings = read.File.Settings;
  EXPECT_EQ(settings, TTestSettings{});
  EXPECT_EQ(settings.Title, "");
  EXPECT_EQ(settings.TimeLimitMinutes, 0u);
  EXPECT_EQ(settings.Order, TItemOrder::kStored);
  EXPECT_EQ(settings.Pool, 0u);
  EXPECT_EQ(settings.Marks, std::nullopt);
  EXPECT_EQ(settings.Feedback, TFeedback::kEachAnswer);
  EXPECT_EQ(settings.Attempts, 0u);
  EXPECT_TRUE(settings.Classes.empty());
}

TEST(TestSideFile, SettingsAndItemDataComeBackThroughTheFile) {
  TFolder f;
  const TSideUpdate update = UpdateTestSideFile(f.folder, 7, [](TTestSideFile& file) {
    file.Settings = EverySetting();
    // The larger id comes first on purpose of the comparison below: items are compared as a
    // vector, so they must return in the order given and not sorted by id.
    file.Items = {{0x1F2E3D4C5B6A7988, R"({"picture":"a.png"})"}, {5, "{}"}};
  });
  ASSERT_EQ(update.Outcome, TSideUpdateOutcome::kWritten) << update.Message;
  ASSERT_TRUE(f.dir.Has("Test007.jsn"));
  const TSideFileRead read = ReadTestSideFile(f.folder, 7);
  ASSERT_EQ(read.State, TSideFileState::kRead) << read.Message;
  EXPECT_EQ(read.File.Settings, EverySetting());
  EXPECT_EQ(read.File.Items, (std::vector<TItemSide>{{0x1F2E3D4C5B6A7988, R"({"picture":"a.png"})"}, {5, "{}"}}));

  // UTF-8 on disk, as a person reads it, with the version.
  const TJson document = TJson::parse(f.dir.Read("Test007.jsn"));
  // From here the file is parsed without the reader, so a mistake made alike in writing and
  // reading cannot cancel itself out.
  EXPECT_EQ(document["format"], 1);
  EXPECT_EQ(document["settings"]["title"], "Дроби: сложение");
  EXPECT_EQ(document["settings"]["classes"], TJson::array({"5А", "5Б"}));
  // Thresholds are stored under the mark they give: "5" needs 85, "4" needs 65 and "3" needs 50.
  EXPECT_EQ(document["settings"]["marks"], TJson({{"5", 85}, {"4", 65}, {"3", 50}}));
  EXPECT_EQ(document["settings"]["order"], "random");
  EXPECT_EQ(document["settings"]["feedback"], "end");
  // The key is the item's id as 16 hex digits with leading zeros, so id 5 becomes fifteen zeros
  // and a 5.
  EXPECT_EQ(document["items"]["0000000000000005"], TJson::object());

  // Back to the defaults: no thresholds left behind.
  ASSERT_EQ(UpdateTestSideFile(f.folder, 7, [](TTestSideFile& file) { file.Settings = {}; }).Outcome,
            TSideUpdateOutcome::kWritten);
  EXPECT_EQ(ReadTestSideFile(f.folder, 7).File.Settings, TTestSettings{});
  // The marks key itself must go when Marks is empty; left in place, it would bring the old
  // thresholds back on the next read.
  EXPECT_FALSE(TJson::parse(f.dir.Read("Test007.jsn"))["settings"].contains("marks"));
}

// Unknown fields are planted at four levels: the document, the settings, the marks and an item. An
// update may change the values it knows but has to carry these through.
TEST(TestSideFile, ARewriteKeepsEveryFieldItDoesNotKnowAtEveryLevel) {
  TFolder f;
  f.dir.Write("Test003.jsn", R"({
  "format": 1,
  "author": {"name": "Анна Петровна", "tags": [1, 2, {"x": null}]},
  "settings": {
    "pool": 4,
    "marks": {"5": 90, "4": 70, "3": 40, "curve": "linear"},
    "lab_monitor": true
  },
  "items": {
    "00000000000000aa": {"kind": "matching", "pairs": [["a", "b"]], "credit": 0.5}
  },
  "reports": []
})");
  ASSERT_EQ(UpdateTestSideFile(f.folder, 3,
                               [](TTestSideFile& file) {
                                 file.Settings.Pool = 6;
                                 // Marks is optional, and dereferencing it is valid here because
                                 // the file sets all three thresholds. The new value keeps them
                                 // falling: 90, 70, 45.
                                 file.Settings.Marks->Three = 45;
                               })
                .Outcome,
            TSideUpdateOutcome::kWritten);
  const TJson document = TJson::parse(f.dir.Read("Test003.jsn"));
  EXPECT_EQ(document["author"], TJson::parse(R"({"name": "Анна Петровна", "tags": [1, 2, {"x": null}]})"));
  EXPECT_EQ(document["reports"], TJson::array());
  EXPECT_EQ(document["settings"]["lab_monitor"], true);
  EXPECT_EQ(document["settings"]["pool"], 6);
  // Only "3" differs from the input; "curve" sits inside an object that the update does rewrite
  // and still has to be there.
  EXPECT_EQ(document["settings"]["marks"], TJson::parse(R"({"5": 90, "4": 70, "3": 45, "curve": "linear"})"));
  EXPECT_EQ(document["items"]["00000000000000aa"],
            TJson::parse(R"({"kind": "matching", "pairs": [["a", "b"]], "credit": 0.5})"));
  // The fields keep the order the file gave them; the new ones follow.
  std::vector<std::string> keys;
  // TJson is the ordered variant of the JSON type, so this loop sees the keys in file order; the
  // default variant would give them sorted by name.
  for (const auto& [key, value] : document.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"format", "author", "settings", "items", "reports"}));
}

TEST(TestSideFile, EachTestHasItsOwnFileAndTheOldFilesStayByteForByte) {
  TFolder f;
  // One file of each older kind, all with valid records, written before any update and compared as
  // bytes after each one.
  const std::map<std::string, std::string> oldFiles = {
      {"Indexes.Dat", IndexRecord(7, 1, 2, 0, 12) + IndexRecord(7, 0, 0, 20, 0)},
      {"VOData.Dat", TextBlock("2+2?") + TextBlock("+4\r\n5") + TextBlock("Hello")},
      {"Class.dat", ClassRecord("5A", 1)},
      {"Clas1.dat", PupilRecord("Ivanov")},
      {"Statist.prn", StartRecord("Ivanov", "5A", 7, LogStamp(1, 9, 2024, 8, 0, 0)) + RightRecord() +
                          MarkRecord("5", LogStamp(1, 9, 2024, 8, 5, 0))},
  };
  for (const auto& [name, bytes] : oldFiles) f.dir.Write(name, bytes);
  // A neighbouring test's side file. Comparing its bytes catches even a rewrite that kept the
  // values and changed just the spacing.
  f.dir.Write("Test008.jsn", "{\"format\": 1, \"settings\": {\"pool\": 3}}\n");
  // The changes run one after another on the same test, so the first creates Test007.jsn and the
  // later ones rewrite what the previous one left.
  const std::function<void(TTestSideFile&)> changes[] = {
      [](TTestSideFile& file) { file.Settings = EverySetting(); },
      [](TTestSideFile& file) { file.Settings.Pool = 0; },
      [](TTestSideFile& file) { file.Settings.Classes.clear(); },
      [](TTestSideFile& file) { file.Settings = {}; },
  };
  for (const auto& change : changes) {
    ASSERT_EQ(UpdateTestSideFile(f.folder, 7, change).Outcome, TSideUpdateOutcome::kWritten);
    for (const auto& [name, bytes] : oldFiles) EXPECT_EQ(f.dir.Read(name), bytes) << name;
    EXPECT_EQ(f.dir.Read("Test008.jsn"), "{\"format\": 1, \"settings\": {\"pool\": 3}}\n");
  }
  // Counting the entries shows that updates leave no temporary files behind: five old files, two
  // side files and the lock file make eight.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(f.dir.Path())) ++files;
  EXPECT_EQ(files, oldFiles.size() + 2 + 1);  // the two side files and the lock file
}

TEST(TestSideFile, AFileInAnyCaseIsTheTestsFile) {
  TFolder f;
  f.dir.Write("TEST004.JSN", R"({"format": 1, "settings": {"attempts": 3}})");
  const TSideFileRead read = ReadTestSideFile(f.folder, 4);
  ASSERT_EQ(read.State, TSideFileState::kRead);
  EXPECT_EQ(read.File.Settings.Attempts, 3u);
}

// One damaged file: its bytes, the state the reader must report and a fragment its message must
// contain. The name becomes part of the test's name.
struct TDamageCase {
  const char* name;
  std::string bytes;
  TSideFileState state;
  const char* says;  // UTF-8, part of the message
};

class DamagedSideFile : public ::testing::TestWithParam<TDamageCase> {};

TEST_P(DamagedSideFile, IsReadAsSuchWithAMessageAndNeverOverwritten) {
  TFolder f;
  f.dir.Write("Test006.jsn", GetParam().bytes);
  const TSideFileRead read = ReadTestSideFile(f.folder, 6);
  EXPECT_EQ(read.State, GetParam().state);
  EXPECT_FALSE(read.Usable());
  // A damaged file yields plain defaults, not the fields read before the fault. These equal the
  // settings of a missing file, so callers have to look at Usable() or State before relying on
  // them.
  EXPECT_EQ(read.File.Settings, TTestSettings{});
  const std::string message = cp866::ToUtf8(read.Message);
  // Messages are held in code page 866 and converted before comparing, since the expected
  // fragments are UTF-8. Each must begin with the file's name.
  EXPECT_TRUE(message.starts_with("Test006.jsn: ")) << message;
  EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;

  bool changed = false;
  // The callback must not run at all for a damaged file. It would otherwise be given defaults, and
  // writing them back would destroy what could still be repaired by hand.
  const TSideUpdate update = UpdateTestSideFile(f.folder, 6, [&](TTestSideFile&) { changed = true; });
  EXPECT_EQ(update.Outcome, TSideUpdateOutcome::kRefused);
  // A refusal passes on the reader's own message, so both paths explain the fault in the same
  // words.
  EXPECT_EQ(update.Message, read.Message);
  EXPECT_FALSE(changed);
  EXPECT_EQ(f.dir.Read("Test006.jsn"), GetParam().bytes);
}

// Takes raw JSON members and puts them into an otherwise valid document of format 1, so the field
// under test is the only cause of failure.
std::string Settings(std::string_view fields) { return R"({"format": 1, "settings": {)" + std::string(fields) + "}}"; }

// Many cases sit one step past a limit: 1441 minutes against 1440, a pool of 4294967296 against
// 4294967295, a title of 61 characters against 60, a class of 26 against 25 and a threshold of 101
// against 100. TooDeep nests 70 arrays inside the object, beyond the 64 levels allowed. Two equal
// thresholds also fail, as they must strictly fall. The ids ending in aa and AA are the same
// number and so count as a repeat. The lambda's names must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSideFile,
    ::testing::Values(
        TDamageCase{"Empty", "", TSideFileState::kNotJson, "строка 1, знак 1: не разбирается как JSON"},
        TDamageCase{"CutShort", "{\n  \"format\": 1,\n  \"settings\": {\"pool\": ", TSideFileState::kNotJson,
                    "строка 3, знак"},
        TDamageCase{"TrailingText", "{\"format\": 1} x", TSideFileState::kNotJson, "не разбирается как JSON"},
        TDamageCase{"NotUtf8", "{\"format\": 1, \"settings\": {\"title\": \"\xC0\xAF\"}}", TSideFileState::kNotJson,
                    "не разбирается как JSON"},
        TDamageCase{"AnArray", "[1, 2]", TSideFileState::kNotJson, "это не объект JSON"},
        TDamageCase{"TooDeep", "{\"format\": 1, \"x\": " + std::string(70, '[') + std::string(70, ']') + "}",
                    TSideFileState::kNotJson, "вложенность глубже 64"},
        TDamageCase{"NoFormat", R"({"settings": {}})", TSideFileState::kBadValue, "нет поля \"format\""},
        TDamageCase{"FormatZero", R"({"format": 0})", TSideFileState::kBadValue, "\"format\""},
        TDamageCase{"FormatText", R"({"format": "1"})", TSideFileState::kBadValue, "\"format\""},
        TDamageCase{"NewerFormat", R"({"format": 2, "settings": {}})", TSideFileState::kNewerFormat,
                    "более новой версией zunta (формат 2)"},
        TDamageCase{"SettingsNotAnObject", R"({"format": 1, "settings": []})", TSideFileState::kBadValue,
                    "поле \"settings\""},
        TDamageCase{"OrderUnknown", Settings(R"("order": "sideways")"), TSideFileState::kBadValue,
                    "поле \"settings.order\": ожидалось \"stored\" или \"random\""},
        TDamageCase{"PoolNegative", Settings(R"("pool": -1)"), TSideFileState::kBadValue,
                    "поле \"settings.pool\": ожидалось целое число от 0 до 4294967295"},
        TDamageCase{"PoolFraction", Settings(R"("pool": 2.5)"), TSideFileState::kBadValue, "settings.pool"},
        TDamageCase{"PoolBeyond32Bits", Settings(R"("pool": 4294967296)"), TSideFileState::kBadValue, "settings.pool"},
        TDamageCase{"TimeLimitBeyondADay", Settings(R"("time_limit_minutes": 1441)"), TSideFileState::kBadValue,
                    "settings.time_limit_minutes\": ожидалось целое число от 0 до 1440"},
        TDamageCase{"AttemptsText", Settings(R"("attempts": "2")"), TSideFileState::kBadValue, "settings.attempts"},
        TDamageCase{"FeedbackUnknown", Settings(R"("feedback": "never")"), TSideFileState::kBadValue,
                    "settings.feedback"},
        TDamageCase{"MarksIncomplete", Settings(R"("marks": {"5": 85, "4": 65})"), TSideFileState::kBadValue,
                    "нет порога отметки 3"},
        TDamageCase{"MarksNotFalling", Settings(R"("marks": {"5": 85, "4": 85, "3": 50})"), TSideFileState::kBadValue,
                    "каждый следующий меньше предыдущего"},
        TDamageCase{"MarkAbove100", Settings(R"("marks": {"5": 101, "4": 65, "3": 50})"), TSideFileState::kBadValue,
                    "settings.marks.5"},
        TDamageCase{"MarksAList", Settings(R"("marks": [85, 65, 50])"), TSideFileState::kBadValue, "settings.marks"},
        TDamageCase{"TitleNotCp866", Settings(R"("title": "A — B")"), TSideFileState::kBadValue,
                    "settings.title\": есть знак, которого нет в кодировке 866"},
        TDamageCase{"TitleTooLong", Settings("\"title\": \"" + std::string(61, 'x') + "\""), TSideFileState::kBadValue,
                    "название длиннее 60 знаков"},
        TDamageCase{"TitleWithLineBreak", Settings(R"("title": "a\nb")"), TSideFileState::kBadValue,
                    "управляющий знак"},
        TDamageCase{"ClassesNotAList", Settings(R"("classes": "5А")"), TSideFileState::kBadValue, "settings.classes"},
        TDamageCase{"ClassNotText", Settings(R"("classes": ["5А", 5])"), TSideFileState::kBadValue,
                    "settings.classes[1]"},
        TDamageCase{"ClassTooLong", Settings("\"classes\": [\"" + std::string(26, 'x') + "\"]"),
                    TSideFileState::kBadValue, "длиннее 25 знаков"},
        TDamageCase{"ClassTwice", Settings(R"("classes": ["5А", "5А"])"), TSideFileState::kBadValue,
                    "класс \"5А\" назван дважды"},
        TDamageCase{"ClassEmpty", Settings(R"("classes": [""])"), TSideFileState::kBadValue, "пустое название класса"},
        TDamageCase{"ItemsNotAnObject", R"({"format": 1, "items": []})", TSideFileState::kBadValue, "поле \"items\""},
        TDamageCase{"ItemKeyNoId", R"({"format": 1, "items": {"12": {}}})", TSideFileState::kBadValue,
                    "поле \"items.12\": номер вопроса"},
        TDamageCase{"ItemZeroId", R"({"format": 1, "items": {"0000000000000000": {}}})", TSideFileState::kBadValue,
                    "items.0000000000000000"},
        TDamageCase{"ItemIdTwice", R"({"format": 1, "items": {"00000000000000aa": {}, "00000000000000AA": {}}})",
                    TSideFileState::kBadValue, "items.00000000000000AA\": этот номер вопроса уже был"},
        TDamageCase{"ItemNotAnObject", R"({"format": 1, "items": {"00000000000000aa": 3}})", TSideFileState::kBadValue,
                    "items.00000000000000aa\": ожидался объект"}),
    [](const ::testing::TestParamInfo<TDamageCase>& testCase) { return std::string(testCase.param.name); });

TEST(TestSideFile, TheMessageOfADamagedFileSaysWhatTheTeacherCanDo) {
  TFolder f;
  f.dir.Write("Test006.jsn", "{");
  // The whole text is compared here, not a fragment. The fault is placed at character 2, just past
  // the lone brace, where the text ends too early.
  EXPECT_EQ(cp866::ToUtf8(ReadTestSideFile(f.folder, 6).Message),
            "Test006.jsn: строка 1, знак 2: не разбирается как JSON; контрольная не проводится, пока файл не "
            "исправят или не удалят (без файла - прежние настройки)");
}

TEST(TestSideFile, SomethingElseInTheFilesPlaceIsUnreadableNotTheDefaults) {
  TFolder f;
  std::filesystem::create_directory(f.dir / "Test002.jsn");
  // A folder under the file's name must not pass for a missing file, because that would quietly
  // run the test with default settings.
  const TSideFileRead folderInPlace = ReadTestSideFile(f.folder, 2);
  EXPECT_EQ(folderInPlace.State, TSideFileState::kUnreadable);
  EXPECT_NE(cp866::ToUtf8(folderInPlace.Message).find("Test002.jsn: на месте файла папка"), std::string::npos);
  // The callback changes nothing, yet the update is still refused: the outcome depends on the
  // state of the file, not on the change.
  EXPECT_EQ(UpdateTestSideFile(f.folder, 2, [](TTestSideFile&) {}).Outcome, TSideUpdateOutcome::kRefused);

  if (::geteuid() != 0) {  // root reads whatever the mode says
    // The content is valid, so only the missing read permission can lead to the unreadable state.
    f.dir.Write("Test003.jsn", R"({"format": 1})");
    ::chmod(f.dir.PathOf("Test003.jsn").c_str(), 0);
    EXPECT_EQ(ReadTestSideFile(f.folder, 3).State, TSideFileState::kUnreadable);
  }
}

// The disk folder, counting its whole-file reads.
class TCountingFolder final : public platform::TDataFolder {
 public:
  // Opens its own disk folder on the path; the calls below pass straight through to it, and
  // ReadAll is the only one that also counts.
  explicit TCountingFolder(const std::filesystem::path& path) : disk_(path) {}
  platform::TFileRead ReadAll(std::string_view name, std::uint64_t limit) const override {
    ++reads;
    return disk_.ReadAll(name, limit);
  }
  std::optional<std::string> ReadAt(std::string_view name, std::uint64_t offset, std::size_t length) const override {
    return disk_.ReadAt(name, offset, length);
  }
  std::optional<std::uint64_t> SizeOf(std::string_view name) const override { return disk_.SizeOf(name); }
  bool Exists(std::string_view name) const override { return disk_.Exists(name); }
  bool Replace(std::string_view name, std::string_view bytes) override { return disk_.Replace(name, bytes); }
  bool Append(std::string_view name, std::string_view bytes) override { return disk_.Append(name, bytes); }
  bool Remove(std::string_view name) override { return disk_.Remove(name); }
  bool Rename(std::string_view from, std::string_view to) override { return disk_.Rename(from, to); }
  // Not counted, so the cache may ask for the stamp on each Get without disturbing the number of
  // reads.
  std::optional<platform::TFileStamp> StampOf(std::string_view name) const override { return disk_.StampOf(name); }

  // Mutable because ReadAll is const in the interface and still has to count.
  mutable int reads = 0;

 private:
  platform::TDiskFolder disk_;
};

TEST(TestSideCache, ReadsAgainOnlyWhenAnotherProgramChangedTheFile) {
  TempFolder dir;
  TCountingFolder folder(dir.Path());
  // A second folder object on the same directory stands for another computer. Its writes pass by
  // both the cache and the counter, so the cache can learn of them only from the disk.
  platform::TDiskFolder otherPc(dir.Path());
  TTestSideCache cache;
  // The absence is looked up first, so a remembered "missing" must not hide the file created next.
  EXPECT_EQ(cache.Get(folder, 4).State, TSideFileState::kMissing);

  ASSERT_TRUE(otherPc.Replace("Test004.jsn", R"({"format": 1, "settings": {"pool": 3}})"));
  EXPECT_EQ(cache.Get(folder, 4).File.Settings.Pool, 3u);
  // Taken after the file has been loaded; the next two calls must leave it unchanged, which shows
  // they were answered from memory.
  const int reads = folder.reads;
  EXPECT_EQ(cache.Get(folder, 4).File.Settings.Pool, 3u);
  EXPECT_EQ(cache.Get(folder, 4).File.Settings.Pool, 3u);
  EXPECT_EQ(folder.reads, reads) << "the same stamp: not read again";
  EXPECT_EQ(cache.Get(folder, 5).State, TSideFileState::kMissing);  // each test its own entry

  // The new text is exactly as long as the old one, 3 becoming 5, so the size of the file alone
  // would not reveal the change.
  ASSERT_TRUE(otherPc.Replace("Test004.jsn", R"({"format": 1, "settings": {"pool": 5}})"));
  EXPECT_EQ(cache.Get(folder, 4).File.Settings.Pool, 5u);
  // Good settings held in the cache must give way to the error once the file is damaged, or the
  // test would go on with values no longer on disk.
  ASSERT_TRUE(otherPc.Replace("Test004.jsn", R"({"format": 1, "settings": {"pool": "5"}})"));
  EXPECT_EQ(cache.Get(folder, 4).State, TSideFileState::kBadValue);
  ASSERT_TRUE(otherPc.Remove("Test004.jsn"));
  EXPECT_EQ(cache.Get(folder, 4).State, TSideFileState::kMissing);
  // The last step goes from missing to a folder in the file's place, so the cache must also notice
  // a change between two states that have no contents to read.
  std::filesystem::create_directory(dir / "Test004.jsn");
  EXPECT_EQ(cache.Get(folder, 4).State, TSideFileState::kUnreadable);
}

}  // namespace
}  // namespace side

/*
 * Checks the class list from the bytes of Class.dat up to adding and deleting classes in a folder.
 * LoadClassList gives a collection sorted by name bytes, without duplicates. NewClassItem pairs a
 * name with the smallest free number, and AddClass stores its record and an empty pupil file;
 * DeleteClass rewrites the whole list before it removes the pupil file. The number names that
 * file, so class 3 has Clas3.dat. Collection and files must agree, which is why the failure tests
 * look at both after a refused operation.
 */
#include "data/people/class_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace {

using people::AddClass;
using people::ClassListBytes;
using people::DeleteClass;
using people::LoadClassList;
using people::NewClassItem;
using people::ParseClassList;
using people::SmallestFreeClassNumber;
using people::TAddStatus;
using people::TClassCollection;
using people::TClassItem;
using testing_support::FailingFolder;
using testing_support::TempFolder;

using testing_support::ClassRecord;
using testing_support::Hex;

using Listing = std::vector<std::pair<std::string, std::uint16_t>>;

Listing ListingOf(const TClassCollection& classes) {
  Listing out;
  for (const TClassItem& item : classes) out.emplace_back(item.Name, item.Number);
  return out;
}

TClassCollection ClassesOf(const Listing& listing) {
  TClassCollection classes;
  for (const auto& [name, number] : listing) classes.Insert(TClassItem{name, number});
  return classes;
}

const std::string k5A("5А"_cp);
const std::string k5B("5Б"_cp);
const std::string k10A("10А"_cp);

TEST(ClassRecord, LayoutIsLengthNameAndLittleEndianNumber) {
  std::string out;
  people::WriteClassItem(out, TClassItem{k10A, 0x0102});
  // The literal is split after \x03 because a hex escape takes every hex digit that follows and
  // would swallow the "10". The number 0x0102 is stored low byte first, as 02 01.
  EXPECT_EQ(out, std::string("\x03"
                             "10\x80"
                             "\x02\x01",
                             6));
}

struct ParseCase {
  const char* what;
  std::string bytes;
  Listing listed;
};

TEST(ClassList, ReadsWhatTheFileHoldsAndNeverPastItsEnd) {
  const std::string name30(30, 'N');
  // A zero length byte is skipped alone, with no number after it, so the record behind it is read
  // in step. "BC" followed by the single byte 07 is listed with 0, not 7, as half a number is not
  // used. The 30-byte name is stepped over in full although only 25 characters are kept; otherwise
  // an 'N' would be taken for the next length byte and "Z" would be lost.
  const ParseCase cases[] = {
      {"empty file", "", {}},
      {"records in file order, listed by name",
       ClassRecord("B", 2) + ClassRecord("A", 7) + ClassRecord("C", 300),
       {{"A", 7}, {"B", 2}, {"C", 300}}},
      {"name length 0 is skipped", std::string(1, '\0') + ClassRecord("A", 1), {{"A", 1}}},
      {"a name cut short ends the list unlisted", ClassRecord("A", 1) + Hex("05") + "BC", {{"A", 1}}},
      {"only a length byte left", ClassRecord("A", 1) + "\x02", {{"A", 1}}},
      {"a cut-off number reads as 0", ClassRecord("A", 1) + Hex("02") + "BC" + Hex("07"), {{"A", 1}, {"BC", 0}}},
      {"no number at all reads as 0", Hex("02") + "BC", {{"BC", 0}}},
      {"a long name is cut to 25", ClassRecord(name30, 9) + ClassRecord("Z", 2), {{std::string(25, 'N'), 9}, {"Z", 2}}},
      {"a later equal name is left out",
       ClassRecord("A", 1) + ClassRecord("A", 2) + ClassRecord("a", 3),
       {{"A", 1}, {"a", 3}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ListingOf(ParseClassList(c.bytes)), c.listed) << c.what;
}

TEST(ClassList, OrdersNamesByUnsignedBytesWithPrefixesFirst) {
  TClassCollection classes;
  EXPECT_EQ(classes.Insert({k5A, 1}), 0u);
  EXPECT_EQ(classes.Insert({k5B, 2}), 1u);
  EXPECT_EQ(classes.Insert({k10A, 3}), 0u);  // the digit 1 sorts before 5
  EXPECT_EQ(classes.Insert({"5", 4}), 1u);   // a beginning comes first
  EXPECT_EQ(ListingOf(classes), (Listing{{k10A, 3}, {"5", 4}, {k5A, 1}, {k5B, 2}}));

  TClassCollection alphabet;
  // In cp866 Ё and ё are 0xF0 and 0xF1, behind я at 0xEF, so byte order is not quite alphabetical.
  // Compared as signed chars, the Cyrillic letters would come before the digit 1.
  for (const char* name : {"ё", "я", "Ё", "б", "Б", "b", "B", "1"}) alphabet.Insert({cp866::FromUtf8(name), 1});
  std::vector<std::string> order;
  for (const TClassItem& item : alphabet) order.push_back(cp866::ToUtf8(item.Name));
  EXPECT_EQ(order, (std::vector<std::string>{"1", "B", "b", "Б", "б", "я", "Ё", "ё"}));
}

TEST(ClassList, FindsAndRefusesOnlyByteEqualNames) {
  TClassCollection classes = ClassesOf({{k5A, 1}, {k5B, 2}});
  EXPECT_EQ(classes.IndexOf(k5B), 1u);
  EXPECT_FALSE(classes.IndexOf("5а"_cp));
  EXPECT_FALSE(classes.IndexOf("5"));
  // A refused Insert returns no position and leaves the entry as it was: 5Б keeps number 2, not 9.
  EXPECT_FALSE(classes.Insert({k5B, 9}));
  EXPECT_EQ(ListingOf(classes), (Listing{{k5A, 1}, {k5B, 2}}));
}

TEST(ClassNumbers, TheSmallestFreeNumberIsGiven) {
  struct Case {
    std::vector<std::uint16_t> taken;
    std::uint16_t free;
  };
  // The lowest gap counts, not the highest number plus one: 65535 alone gives 1. Number 0 is not
  // given out, so a list holding only 0 also gets 1.
  const Case cases[] = {
      {{1, 2, 4}, 3}, {{}, 1}, {{2, 3}, 1}, {{4, 1, 3, 2}, 5}, {{0}, 1}, {{0, 1}, 2}, {{65535}, 1},
  };
  for (const auto& c : cases) {
    TClassCollection classes;
    for (std::uint16_t number : c.taken) classes.Insert({"class " + std::to_string(number), number});
    EXPECT_EQ(SmallestFreeClassNumber(classes), c.free) << ::testing::PrintToString(c.taken);
  }
}

TEST(ClassNumbers, NoNumberWhenEveryOneIsTaken) {
  TClassCollection classes;
  char name[8];
  // The counter has 32 bits because a 16-bit one would wrap from 65535 to 0 and never end the
  // loop. Zero-padded names make each Insert land at the end of the list.
  for (std::uint32_t number = 1; number <= 0xFFFF; ++number) {
    std::snprintf(name, sizeof name, "%05u", static_cast<unsigned>(number));  // in name order
    classes.Insert({name, static_cast<std::uint16_t>(number)});
  }
  ASSERT_EQ(classes.Count(), 0xFFFFu);
  EXPECT_FALSE(SmallestFreeClassNumber(classes));
  EXPECT_FALSE(NewClassItem(classes, "one more"));
}

TEST(NewClass, TakesTheNameAsTypedUpTo25Characters) {
  const TClassCollection classes = ClassesOf({{"a", 1}, {"b", 2}, {"d", 4}});
  EXPECT_FALSE(NewClassItem(classes, ""));
  const auto blank = NewClassItem(classes, "   ");
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->Name, "   ");
  EXPECT_EQ(blank->Number, 3);
  const auto longer = NewClassItem(classes, std::string(26, 'x') + "y");
  ASSERT_TRUE(longer);
  EXPECT_EQ(longer->Name, std::string(25, 'x'));
}

// Each test works on a real folder of its own: disk is what the tested functions use, dir prepares
// and checks the files directly. dir must be declared first, as disk takes its path.
class ClassFiles : public ::testing::Test {
 protected:
  TempFolder dir;
  platform::TDiskFolder disk{dir.Path()};

  // Goes through both steps, choosing the number and saving. A name that NewClassItem refuses is
  // recorded as a failure and reported as kNotSaved, so that the empty optional is not
  // dereferenced.
  TAddStatus Add(TClassCollection& classes, std::string_view name) {
    const auto item = NewClassItem(classes, name);
    EXPECT_TRUE(item);
    return item ? AddClass(disk, classes, *item).Status : TAddStatus::kNotSaved;
  }
};

TEST_F(ClassFiles, NewClassesAreAppendedAndListedByName) {
  TClassCollection classes = LoadClassList(disk);  // no Class.dat yet
  ASSERT_TRUE(classes.Empty());

  ASSERT_EQ(Add(classes, k5A), TAddStatus::kAdded);
  EXPECT_EQ(dir.Read("Class.dat"), ClassRecord(k5A, 1));
  ASSERT_EQ(Add(classes, k5B), TAddStatus::kAdded);
  EXPECT_EQ(dir.Read("Class.dat"), ClassRecord(k5A, 1) + ClassRecord(k5B, 2));

  const auto tenth = NewClassItem(classes, k10A);
  ASSERT_TRUE(tenth);
  const auto added = AddClass(disk, classes, *tenth);
  EXPECT_EQ(added.Status, TAddStatus::kAdded);
  EXPECT_EQ(added.Index, 0u);  // the focus goes to 10А, first in the list
  EXPECT_EQ(ListingOf(classes), (Listing{{k10A, 3}, {k5A, 1}, {k5B, 2}}));
  // The file keeps the order of adding.
  EXPECT_EQ(dir.Read("Class.dat"), ClassRecord(k5A, 1) + ClassRecord(k5B, 2) + ClassRecord(k10A, 3));
  EXPECT_EQ(ListingOf(LoadClassList(disk)), ListingOf(classes));

  // Every new class has its own empty pupil file.
  for (const char* pupils : {"Clas1.dat", "Clas2.dat", "Clas3.dat"}) {
    ASSERT_TRUE(dir.Has(pupils)) << pupils;
    EXPECT_EQ(dir.Read(pupils), "") << pupils;
  }
}

TEST_F(ClassFiles, AGapInTheNumbersIsFilledFirst) {
  dir.Write("Class.dat", ClassRecord("a", 1) + ClassRecord("b", 2) + ClassRecord("d", 4));
  TClassCollection classes = LoadClassList(disk);
  ASSERT_EQ(Add(classes, "c"), TAddStatus::kAdded);
  EXPECT_EQ(dir.Read("Class.dat"),
            ClassRecord("a", 1) + ClassRecord("b", 2) + ClassRecord("d", 4) + ClassRecord("c", 3));
  EXPECT_TRUE(dir.Has("Clas3.dat"));
}

TEST_F(ClassFiles, ANameListedAlreadyOnlyMovesTheFocus) {
  dir.Write("Class.dat", ClassRecord(k5A, 1) + ClassRecord(k5B, 2));
  TClassCollection classes = LoadClassList(disk);
  // NewClassItem does not look for equal names and hands back 5Б with the free number 3. AddClass
  // finds the name, so neither a second record nor Clas3.dat may appear.
  const auto item = NewClassItem(classes, k5B);
  ASSERT_TRUE(item);
  const auto result = AddClass(disk, classes, *item);
  EXPECT_EQ(result.Status, TAddStatus::kAlreadyListed);
  EXPECT_EQ(result.Index, 1u);
  EXPECT_EQ(classes.Count(), 2u);
  EXPECT_EQ(dir.Read("Class.dat"), ClassRecord(k5A, 1) + ClassRecord(k5B, 2));
  EXPECT_FALSE(dir.Has("Clas3.dat"));
}

TEST_F(ClassFiles, ABlankOnlyNameIsStoredAsTyped) {
  TClassCollection classes;
  ASSERT_EQ(Add(classes, "   "), TAddStatus::kAdded);
  EXPECT_EQ(dir.Read("Class.dat"), std::string("\x03   \x01\x00", 6));
  EXPECT_EQ(LoadClassList(disk).At(0).Name, "   ");
}

TEST_F(ClassFiles, ANewClassEmptiesAPupilFileLeftUnderItsNumber) {
  dir.Write("Clas1.dat",
            "\x03"
            "old");
  TClassCollection classes;
  ASSERT_EQ(Add(classes, "x"), TAddStatus::kAdded);
  EXPECT_EQ(dir.Read("Clas1.dat"), "");
}

TEST_F(ClassFiles, DeletingRewritesInListOrderAndRemovesThePupilFile) {
  dir.Write("Class.dat", ClassRecord(k5A, 1) + ClassRecord(k5B, 2) + ClassRecord(k10A, 3));
  for (const char* pupils : {"Clas1.dat", "Clas2.dat", "Clas3.dat"}) dir.Write(pupils, "\x01x");
  TClassCollection classes = LoadClassList(disk);  // 10А, 5А, 5Б

  // Indexes count in the sorted list, where 5Б stands at 2 though it is the second record in the
  // file. The rewrite also puts the file into list order: 10А moves ahead of 5А.
  ASSERT_TRUE(DeleteClass(disk, classes, 2));  // 5Б, the last entry
  EXPECT_EQ(ListingOf(classes), (Listing{{k10A, 3}, {k5A, 1}}));
  EXPECT_EQ(dir.Read("Class.dat"), ClassRecord(k10A, 3) + ClassRecord(k5A, 1));
  EXPECT_FALSE(dir.Has("Clas2.dat"));
  EXPECT_TRUE(dir.Has("Clas1.dat"));
  EXPECT_TRUE(dir.Has("Clas3.dat"));

  ASSERT_TRUE(DeleteClass(disk, classes, 0));
  ASSERT_TRUE(DeleteClass(disk, classes, 0));
  EXPECT_TRUE(classes.Empty());
  ASSERT_TRUE(dir.Has("Class.dat"));
  EXPECT_EQ(dir.Read("Class.dat"), "");  // the only class gone: 0 bytes
  EXPECT_FALSE(dir.Has("Clas1.dat"));
  EXPECT_FALSE(dir.Has("Clas3.dat"));
}

TEST_F(ClassFiles, AClassWithoutPupilFileIsDeletedAllTheSame) {
  dir.Write("Class.dat", ClassRecord("a", 1) + ClassRecord("b", 2));
  TClassCollection classes = LoadClassList(disk);
  ASSERT_TRUE(DeleteClass(disk, classes, 0));
  EXPECT_EQ(dir.Read("Class.dat"), ClassRecord("b", 2));
  EXPECT_FALSE(DeleteClass(disk, classes, 1));  // no such entry: nothing happens
  EXPECT_EQ(dir.Read("Class.dat"), ClassRecord("b", 2));
}

TEST_F(ClassFiles, AFailedRewriteKeepsTheOldListAndTheFiles) {
  const std::string before = ClassRecord(k5A, 1) + ClassRecord(k5B, 2);
  dir.Write("Class.dat", before);
  dir.Write("Clas1.dat", "\x01x");
  FailingFolder folder(disk);
  // Class.dat is rewritten through Replace, so this stops the deletion at that step. Removing is
  // still allowed, and Clas1.dat surviving shows that the pupil file goes only after the new list
  // is stored.
  folder.Refuse(FailingFolder::Operation::Replace);
  TClassCollection classes = LoadClassList(folder);
  EXPECT_FALSE(DeleteClass(folder, classes, 0));
  EXPECT_EQ(ListingOf(classes), (Listing{{k5A, 1}, {k5B, 2}}));
  EXPECT_EQ(dir.Read("Class.dat"), before);
  EXPECT_EQ(dir.Read("Clas1.dat"), "\x01x");
}

TEST_F(ClassFiles, AClassIsDeletedEvenWhenItsPupilFileStays) {
  dir.Write("Class.dat", ClassRecord("a", 1));
  dir.Write("Clas1.dat", "\x01x");
  FailingFolder folder(disk);
  // When Remove fails the list is already rewritten, so DeleteClass still reports success. Number
  // 1 is free again, and the next class takes it along with the file left behind.
  folder.Refuse(FailingFolder::Operation::Remove);
  TClassCollection classes = LoadClassList(folder);
  ASSERT_TRUE(DeleteClass(folder, classes, 0));
  EXPECT_EQ(dir.Read("Class.dat"), "");
  // The leftover is emptied when the number is given again.
  ASSERT_EQ(AddClass(folder, classes, NewClassItem(classes, "new").value()).Status, TAddStatus::kAdded);
  EXPECT_EQ(dir.Read("Clas1.dat"), "");
  EXPECT_EQ(dir.Read("Class.dat"), ClassRecord("new", 1));
}

TEST_F(ClassFiles, AFailedAppendAddsNothing) {
  const std::string before = ClassRecord("a", 1);
  dir.Write("Class.dat", before);
  FailingFolder folder(disk);
  folder.Refuse(FailingFolder::Operation::Append);
  TClassCollection classes = LoadClassList(folder);
  EXPECT_EQ(AddClass(folder, classes, NewClassItem(classes, "b").value()).Status, TAddStatus::kNotSaved);
  EXPECT_EQ(ListingOf(classes), (Listing{{"a", 1}}));
  EXPECT_EQ(dir.Read("Class.dat"), before);
}

TEST_F(ClassFiles, APupilFileThatCannotBeMadeAddsNothing) {
  FailingFolder folder(disk);
  // Refusing Replace stops the making of the pupil file. The class must then stay out of both the
  // collection and Class.dat, so that none is listed whose file could not be made.
  folder.Refuse(FailingFolder::Operation::Replace);
  TClassCollection classes;
  EXPECT_EQ(AddClass(folder, classes, NewClassItem(classes, "b").value()).Status, TAddStatus::kNotSaved);
  EXPECT_TRUE(classes.Empty());
  EXPECT_FALSE(dir.Has("Class.dat"));
  EXPECT_FALSE(dir.Has("Clas1.dat"));
}

TEST_F(ClassFiles, AFileEndingInACutRecordIsRewrittenWholeOnAdding) {
  // The appended record would otherwise be swallowed by the cut one.
  dir.Write("Class.dat", ClassRecord("b", 1) + Hex("02") + "cd" + Hex("07"));
  // The last record lacks the high byte of its number. A plain append of "a" would supply its
  // length byte 01 there, turning the number into 0x0107, or 263, and 'a' (0x61) would be read as
  // a name length of 97. Since 0 and 1 are taken, "a" gets 2.
  TClassCollection classes = LoadClassList(disk);
  ASSERT_EQ(ListingOf(classes), (Listing{{"b", 1}, {"cd", 0}}));
  ASSERT_EQ(Add(classes, "a"), TAddStatus::kAdded);
  EXPECT_EQ(dir.Read("Class.dat"), ClassRecord("a", 2) + ClassRecord("b", 1) + ClassRecord("cd", 0));
  EXPECT_EQ(ListingOf(LoadClassList(disk)), (Listing{{"a", 2}, {"b", 1}, {"cd", 0}}));
}

TEST_F(ClassFiles, NamesAreFoundWhateverTheirCapitalisationOnDisk) {
  dir.Write("CLASS.DAT", ClassRecord("x", 1));
  dir.Write("CLAS1.DAT", "\x01p");
  TClassCollection classes = LoadClassList(disk);
  ASSERT_EQ(ListingOf(classes), (Listing{{"x", 1}}));
  ASSERT_EQ(Add(classes, "y"), TAddStatus::kAdded);
  EXPECT_EQ(dir.Read("CLASS.DAT"), ClassRecord("x", 1) + ClassRecord("y", 2));
  // The append has to go to the name already on disk; a second file beside CLASS.DAT would split
  // the list in two.
  EXPECT_FALSE(dir.Has("Class.dat"));
  ASSERT_TRUE(DeleteClass(disk, classes, 0));
  EXPECT_EQ(dir.Read("CLASS.DAT"), ClassRecord("y", 2));
  EXPECT_FALSE(dir.Has("CLAS1.DAT"));
}

TEST(ClassListBytes, WritesTheClassesInListOrder) {
  const TClassCollection classes = ClassesOf({{"b", 2}, {"a", 513}});
  // 513 is 0x0201 and is stored as 01 02. The length 8 keeps the last zero byte, and the literal
  // is split so that 'a' and 'b' are not taken as digits of the hex escape before them.
  EXPECT_EQ(ClassListBytes(classes), std::string("\x01"
                                                 "a"
                                                 "\x01\x02"
                                                 "\x01"
                                                 "b"
                                                 "\x02\x00",
                                                 8));
}

}  // namespace

// A Class.dat this account cannot read is not an empty list: adding a class
// would give it number 1 and empty the pupil file of the class that has it.
TEST_F(ClassFiles, AnUnreadableClassListChangesNothing) {
  dir.Write("Class.dat", ClassRecord("a", 1));
  dir.Write("Clas1.dat", "\x05Pupil");
  FailingFolder folder(disk);
  folder.FailReadsOf("Class.dat");
  TClassCollection classes = LoadClassList(folder);
  // A list that could not be read looks empty here, just as a missing file does, so AddClass
  // itself has to refuse. Zero writing calls means that it does so before Clas1.dat is touched.
  ASSERT_TRUE(classes.Empty());
  EXPECT_EQ(AddClass(folder, classes, NewClassItem(classes, "b").value()).Status, TAddStatus::kUnreadable);
  EXPECT_EQ(folder.WritingCalls(), 0u);
  EXPECT_EQ(dir.Read("Class.dat"), ClassRecord("a", 1));
  EXPECT_EQ(dir.Read("Clas1.dat"), "\x05Pupil");
}

TEST_F(ClassFiles, ALargeUnsortedListLoadsInFileOrderFirstWins) {
  // 65 536 names in reverse order, each twice with another number: sorting
  // once must keep the first of each, as inserting one by one would.
  std::string bytes;
  // The first round gives each name its own number, the second gives 7 to all. Entry 1234 having
  // number 1234 thus shows that the first record won; with padded names, position and number
  // coincide.
  for (int round = 0; round < 2; ++round)
    for (int i = 0xFFFF; i >= 0; --i) {
      char name[8];
      std::snprintf(name, sizeof name, "%05d", i);
      bytes += ClassRecord(name, static_cast<std::uint16_t>(round == 0 ? i : 7));
    }
  dir.Write("Class.dat", bytes);
  const TClassCollection classes = LoadClassList(disk);
  ASSERT_EQ(classes.Count(), 0x10000u);
  EXPECT_EQ(classes.At(0).Name, "00000");
  EXPECT_EQ(classes.At(0xFFFF).Name, "65535");
  EXPECT_EQ(classes.At(1234).Number, 1234);
}

TEST_F(ClassFiles, RewritesKeepTheModeOfClassDat) {
  dir.Write("Class.dat", ClassRecord("a", 1) + ClassRecord("b", 2));
  // chmod sets the mode regardless of the umask. A rewrite that left a newly created file in place
  // would typically end with fewer rights, such as 0644 under umask 022, and fail the comparison.
  ASSERT_EQ(::chmod((dir / "Class.dat").c_str(), 0666), 0);
  TClassCollection classes = LoadClassList(disk);
  ASSERT_TRUE(DeleteClass(disk, classes, 0));
  EXPECT_EQ(std::filesystem::status(dir / "Class.dat").permissions(), std::filesystem::perms(0666));
}

/*
 * Checks the pupil list of a class both in memory and as a file of length-prefixed names. The
 * parsing cases work on bytes alone; the fixture tests load a list from a temporary folder, add to
 * it or delete from it, and compare the outcome with the file's bytes. Two orders run side by
 * side: the list is sorted and gives the indices, while the file keeps the order of adding until
 * something rewrites it. Where a write is refused or a read fails, the tests expect the file to
 * stay as it was. The last test goes from a file name back to the class number.
 */
#include "data/people/pupil_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace {

using people::AddPupil;
using people::DeletePupil;
using people::LoadPupilList;
using people::ParsePupilList;
using people::PupilFileName;
using people::TAddStatus;
using people::TPupilCollection;
using testing_support::FailingFolder;
using testing_support::TempFolder;

using testing_support::Hex;
using testing_support::PupilRecord;

// Copies the names out in list order, so one comparison checks the order and the count as well as
// the names.
std::vector<std::string> NamesOf(const TPupilCollection& pupils) { return {pupils.begin(), pupils.end()}; }

// In code page 866 the first letters of Иванов, Петров and Сидоров are 88, 8F and 91 hex, so byte
// order is also their alphabetical order. The tests add Сидоров first to make list order and file
// order differ.
const std::string kSidorov("Сидоров"_cp);
const std::string kIvanov("Иванов"_cp);
const std::string kPetrov("Петров"_cp);

// The number is written in plain decimal without padding, up to 65535, the largest a 16-bit number
// holds.
TEST(PupilFileName, IsClasNumberDat) {
  EXPECT_EQ(PupilFileName(7), "Clas7.dat");
  EXPECT_EQ(PupilFileName(1), "Clas1.dat");
  EXPECT_EQ(PupilFileName(10), "Clas10.dat");
  EXPECT_EQ(PupilFileName(65535), "Clas65535.dat");
  EXPECT_EQ(PupilFileName(0), "Clas0.dat");
}

struct ParseCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> listed;
};

// Each case gives the raw bytes and the sorted list expected. In the cut name the length byte
// claims 4 and only "bcd" follows, so parsing stops there and keeps "a". An empty name takes just
// its zero byte, and the names after it are still read.
TEST(PupilList, ReadsWhatTheFileHoldsAndNeverPastItsEnd) {
  const std::string name40(40, 'n');
  const std::string name255(255, 'm');
  const ParseCase cases[] = {
      {"empty file", "", {}},
      {"names in file order, listed by name", PupilRecord("b") + PupilRecord("c") + PupilRecord("a"), {"a", "b", "c"}},
      {"an empty name is skipped", PupilRecord("b") + std::string(1, '\0') + PupilRecord("a"), {"a", "b"}},
      {"a name cut short ends the list unlisted", PupilRecord("a") + Hex("04") + "bcd", {"a"}},
      {"only a length byte left", PupilRecord("a") + "\x09", {"a"}},
      {"long names are taken whole", PupilRecord(name40) + PupilRecord(name255), {name255, name40}},
      {"a repeated name is listed once", PupilRecord("a") + PupilRecord("b") + PupilRecord("a"), {"a", "b"}},
      {"letter case matters", PupilRecord("a") + PupilRecord("A"), {"A", "a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(NamesOf(ParsePupilList(c.bytes)), c.listed) << c.what;
}

// The framework builds a new fixture for each test, so class numbers can be reused without one
// test seeing another's files. The disk folder is made from the path of the temporary one, so it
// has to be declared after it.
class PupilFiles : public ::testing::Test {
 protected:
  TempFolder dir;
  platform::TDiskFolder disk{dir.Path()};
};

TEST_F(PupilFiles, TheListIsSortedWhileTheFileKeepsTheOrderOfAdding) {
  TPupilCollection pupils = LoadPupilList(disk, 4);  // no Clas4.dat yet: it is created
  ASSERT_TRUE(pupils.Empty());

  const auto sidorov = AddPupil(disk, 4, pupils, kSidorov);
  EXPECT_EQ(sidorov.Status, TAddStatus::kAdded);
  EXPECT_EQ(sidorov.Index, 0u);
  EXPECT_EQ(dir.Read("Clas4.dat"), PupilRecord(kSidorov));
  // Иванов sorts ahead of Сидоров and takes index 0, although its record goes to the end of the
  // file.
  const auto ivanov = AddPupil(disk, 4, pupils, kIvanov);
  EXPECT_EQ(ivanov.Status, TAddStatus::kAdded);
  EXPECT_EQ(ivanov.Index, 0u);
  const auto petrov = AddPupil(disk, 4, pupils, kPetrov);
  EXPECT_EQ(petrov.Status, TAddStatus::kAdded);
  EXPECT_EQ(petrov.Index, 1u);

  EXPECT_EQ(NamesOf(pupils), (std::vector<std::string>{kIvanov, kPetrov, kSidorov}));
  EXPECT_EQ(dir.Read("Clas4.dat"), PupilRecord(kSidorov) + PupilRecord(kIvanov) + PupilRecord(kPetrov));
  // Loading again must give the same list from a file in a different order, since sorting happens
  // on the way in.
  EXPECT_EQ(NamesOf(LoadPupilList(disk, 4)), NamesOf(pupils));

  // A deletion rewrites the file in list order.
  ASSERT_TRUE(DeletePupil(disk, 4, pupils, 1));
  EXPECT_EQ(NamesOf(pupils), (std::vector<std::string>{kIvanov, kSidorov}));
  EXPECT_EQ(dir.Read("Clas4.dat"), PupilRecord(kIvanov) + PupilRecord(kSidorov));
}

// The index returned is that of the existing entry in the sorted list: Сидоров is 1 there, though
// its record comes first in the file.
TEST_F(PupilFiles, ANameListedAlreadyOnlyMovesTheFocus) {
  dir.Write("Clas2.dat", PupilRecord(kSidorov) + PupilRecord(kIvanov));
  TPupilCollection pupils = LoadPupilList(disk, 2);
  const auto result = AddPupil(disk, 2, pupils, kSidorov);
  EXPECT_EQ(result.Status, TAddStatus::kAlreadyListed);
  EXPECT_EQ(result.Index, 1u);
  EXPECT_EQ(pupils.Count(), 2u);
  EXPECT_EQ(dir.Read("Clas2.dat"), PupilRecord(kSidorov) + PupilRecord(kIvanov));
}

TEST_F(PupilFiles, ABlankOnlyNameIsStoredAsTypedAndAnEmptyOneRefused) {
  TPupilCollection pupils;
  // The empty name is refused before anything is written, so no file appears for the class.
  EXPECT_EQ(AddPupil(disk, 1, pupils, "").Status, TAddStatus::kNotSaved);
  EXPECT_FALSE(dir.Has("Clas1.dat"));
  ASSERT_EQ(AddPupil(disk, 1, pupils, "  ").Status, TAddStatus::kAdded);
  EXPECT_EQ(dir.Read("Clas1.dat"), "\x02  ");
  EXPECT_EQ(NamesOf(LoadPupilList(disk, 1)), (std::vector<std::string>{"  "}));
}

TEST_F(PupilFiles, DeletingTheOnlyNameLeavesAnEmptyFile) {
  dir.Write("Clas3.dat", PupilRecord(kPetrov));
  TPupilCollection pupils = LoadPupilList(disk, 3);
  ASSERT_TRUE(DeletePupil(disk, 3, pupils, 0));
  EXPECT_TRUE(pupils.Empty());
  ASSERT_TRUE(dir.Has("Clas3.dat"));
  EXPECT_EQ(dir.Read("Clas3.dat"), "");
  // Index 0 is past the end of an empty list, and the call reports failure.
  EXPECT_FALSE(DeletePupil(disk, 3, pupils, 0));  // nothing left to delete
}

TEST_F(PupilFiles, AFailedAppendAddsNothing) {
  dir.Write("Clas5.dat", PupilRecord(kIvanov));
  FailingFolder folder(disk);
  // Only appending is refused, so loading works and the failure strikes when the new record is
  // written. The name must then be missing from the list too, or memory and file would disagree.
  folder.Refuse(FailingFolder::Operation::Append);
  TPupilCollection pupils = LoadPupilList(folder, 5);
  EXPECT_EQ(AddPupil(folder, 5, pupils, kPetrov).Status, TAddStatus::kNotSaved);
  EXPECT_EQ(NamesOf(pupils), (std::vector<std::string>{kIvanov}));
  EXPECT_EQ(dir.Read("Clas5.dat"), PupilRecord(kIvanov));
}

TEST_F(PupilFiles, AFailedRewriteKeepsTheOldListAndFile) {
  const std::string before = PupilRecord(kSidorov) + PupilRecord(kIvanov);
  dir.Write("Clas5.dat", before);
  FailingFolder folder(disk);
  folder.Refuse(FailingFolder::Operation::Replace);
  TPupilCollection pupils = LoadPupilList(folder, 5);
  // Index 0 means Иванов, first in the list but second in the file. The name has to stay listed
  // when the rewrite is refused.
  EXPECT_FALSE(DeletePupil(folder, 5, pupils, 0));
  EXPECT_EQ(NamesOf(pupils), (std::vector<std::string>{kIvanov, kSidorov}));
  EXPECT_EQ(dir.Read("Clas5.dat"), before);
}

// The last length byte claims 7 bytes and 3 are there. A plain append would let that cut record
// swallow the first 4 bytes of the new one, so adding writes the whole list afresh, in sorted
// order and without the cut name.
TEST_F(PupilFiles, AFileEndingInACutNameIsRewrittenWholeOnAdding) {
  dir.Write("Clas6.dat", PupilRecord(kSidorov) + "\x07" + std::string(kIvanov.substr(0, 3)));
  TPupilCollection pupils = LoadPupilList(disk, 6);
  ASSERT_EQ(NamesOf(pupils), (std::vector<std::string>{kSidorov}));
  ASSERT_EQ(AddPupil(disk, 6, pupils, kPetrov).Status, TAddStatus::kAdded);
  EXPECT_EQ(dir.Read("Clas6.dat"), PupilRecord(kPetrov) + PupilRecord(kSidorov));
}

TEST_F(PupilFiles, ANameTooLongForARecordIsCutToWhatItHolds) {
  TPupilCollection pupils;
  // The length is a single byte, so 300 letters are cut to 255. The list must hold the cut name as
  // well, which the comparison with a fresh load shows.
  ASSERT_EQ(AddPupil(disk, 1, pupils, std::string(300, 'z')).Status, TAddStatus::kAdded);
  EXPECT_EQ(dir.Read("Clas1.dat"), PupilRecord(std::string(255, 'z')));
  EXPECT_EQ(NamesOf(pupils), NamesOf(LoadPupilList(disk, 1)));
}

TEST_F(PupilFiles, NamesAreFoundWhateverTheirCapitalisationOnDisk) {
  dir.Write("CLAS7.DAT", PupilRecord("b"));
  TPupilCollection pupils = LoadPupilList(disk, 7);
  ASSERT_EQ(NamesOf(pupils), (std::vector<std::string>{"b"}));
  // The record goes into the file already there under its own spelling; a second file beside it
  // would split the class in two.
  ASSERT_EQ(AddPupil(disk, 7, pupils, "a").Status, TAddStatus::kAdded);
  EXPECT_EQ(dir.Read("CLAS7.DAT"), PupilRecord("b") + PupilRecord("a"));
  EXPECT_FALSE(dir.Has("Clas7.dat"));
  ASSERT_TRUE(people::RemovePupilFile(disk, 7));
  EXPECT_FALSE(dir.Has("CLAS7.DAT"));
  EXPECT_TRUE(people::RemovePupilFile(disk, 7));  // missing counts as removed
}

}  // namespace

TEST_F(PupilFiles, AnUnreadablePupilFileChangesNothing) {
  dir.Write("Clas6.dat", PupilRecord(kSidorov));
  FailingFolder folder(disk);
  folder.FailReadsOf("Clas6.dat");
  TPupilCollection pupils = LoadPupilList(folder, 6);
  // A file that exists but cannot be read must not pass for a missing or empty one, as writing
  // then could lose the names it holds.
  EXPECT_EQ(AddPupil(folder, 6, pupils, std::string(kIvanov)).Status, TAddStatus::kUnreadable);
  EXPECT_EQ(folder.WritingCalls(), 0u);
  EXPECT_EQ(dir.Read("Clas6.dat"), PupilRecord(kSidorov));
}

// The whole name has to match, in either letter case, with a number from 0 to 65535 that has no
// leading zero. So 65536 overflows and gives no number, "07" is refused, and a lone 0 is accepted.
TEST(PupilFileNames, TellTheClassNumberOfAPupilFile) {
  const struct {
    const char* name;
    std::optional<std::uint16_t> number;
  } cases[] = {{"Clas7.dat", 7},      {"CLAS12.DAT", 12}, {"clas65535.dat", 65535}, {"Clas0.dat", 0},
               {"Clas65536.dat", {}}, {"Clas07.dat", {}}, {"Clas.dat", {}},         {"Clas7a.dat", {}},
               {"Class.dat", {}},     {"Clas7.dat~", {}}, {"XClas7.dat", {}},       {"Clas123456.dat", {}}};
  for (const auto& c : cases) EXPECT_EQ(people::PupilFileNumber(c.name), c.number) << c.name;
  EXPECT_EQ(people::PupilFileNumber(people::PupilFileName(4321)), 4321);
}

// The sample school builder behind `make run`.
#include "datatool/sample_school.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "data/bank/item_index.h"
#include "data/bank/test_list.h"
#include "data/people/class_list.h"
#include "data/people/pupil_list.h"
#include "support/temp_folder.h"

using testing_support::TempFolder;

// Runs BuildSampleSchool on text descriptions and checks either the files it leaves or the error
// it gives. The first test feeds it the school.txt of the source tree and reads the result back
// through the class, pupil and item index loaders; the others pass short descriptions written
// inline. A new temporary folder for each build keeps one case's files out of the next. A build
// that fails returns false and leaves its message in the error string, which is compared whole.
TEST(SampleSchool, TheShippedSampleBuildsTwoClassesAndTwoTests) {
  std::ifstream in(std::string(ZUNTA_SOURCE_DIR) + "/samples/school.txt", std::ios::binary);
  const std::string description{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  std::string error;
  ASSERT_TRUE(BuildSampleSchool(description, folder, error)) << error;
  const auto classes = people::LoadClassList(folder);
  ASSERT_EQ(classes.Count(), 2u);
  for (const auto& item : classes) EXPECT_GE(people::LoadPupilList(folder, item.Number).Count(), 2u);
  bank::TItemIndex index;
  index.LoadIndex(folder);
  EXPECT_EQ(bank::TestsWithItems(index), (std::vector<std::uint8_t>{1, 2}));
  std::set<int> kinds;
  // The set drops repeats, so the comparison below asks that kinds 0, 1 and 2 each occur at least
  // once and that no other kind does.
  for (const bank::TIndexRecord* r = index.Head(); r; r = bank::TItemIndex::Next(r)) kinds.insert(r->Kind);
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
}

TEST(SampleSchool, BadLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* description;
    const char* error;
  };
  // A missing number and one above 99 give the same message. The last case names no line, because
  // a missing "end" only shows once the whole description has been read.
  const Case cases[] = {
      {"class", "line 1: the class needs a name"},
      {"class 5A\npupil", "line 2: the pupil needs a name"},
      {"pupil Ivanov", "line 1: a pupil must follow a \"class\" line"},
      {"test", "line 1: a test number from 1 to 99 is expected"},
      {"test 100", "line 1: a test number from 1 to 99 is expected"},
      {"message\nend", "line 1: an item must follow a \"test\" line"},
      {"test 1\nchoice 0", "line 2: points from 1 to 99 are expected"},
      {"test 1\nessay 3", "line 2: unknown line"},
      {"test 1\nmessage\nHello", "the last item has no \"end\""},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    platform::TDiskFolder folder(dir.Path());
    std::string error;
    EXPECT_FALSE(BuildSampleSchool(c.description, folder, error)) << c.description;
    EXPECT_EQ(error, c.error) << c.description;
  }
}

TEST(SampleSchool, AFixedItemMayExpectAnEmptyAnswer) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  std::string error;
  // Nothing follows the word "answer", and the build must still succeed.
  ASSERT_TRUE(BuildSampleSchool("test 1\nfixed 2\nQ\nanswer\nend\n", folder, error)) << error;
}

// A folder the lists cannot be written in (here one that is not there, so
// neither its lock file nor the class list can be made) is reported at the
// first class, not taken for one that holds it.
TEST(SampleSchool, AFolderTheListsCannotBeWrittenInIsReported) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path() / "missing");
  std::string error;
  EXPECT_FALSE(BuildSampleSchool("class 5A\npupil Ivanov\n", folder, error));
  EXPECT_EQ(error, "line 1: cannot write the class list");
}

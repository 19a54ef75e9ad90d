// `zunta-data picture` as the teacher meets it: attaching, replacing and
// removing an item's picture, the refusals, and the old files, which the
// old program reads, as they were but for the item's id.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/side/item_picture.h"
#include "data/side/test_side_file.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"
#include "tool_runs.h"

namespace datatool {
namespace {

using namespace testing_support;

// The two pictures differ in format and size, so after a replacement the extension alone tells
// which of them is attached.
const std::string kPng = test_pictures::PngBytes(12, 8, test_pictures::Checker(0xFF0000, 0x0000FF, 4));
const std::string kJpeg = test_pictures::JpegBytes(24, 16, test_pictures::Checker(0x00FF00, 0xFFFFFF, 4));

// Test 5 of a message and two answerable items, built from the layouts.
struct TSchool {
  TempFolder dir;
  // The bytes as first written. The tests compare the disk with these after each command, so
  // nothing should change them once the constructor has run.
  std::map<std::string, std::string> oldFiles;

  TSchool() {
    // The last two numbers of an index record are offsets into VOData.Dat, where a text block
    // takes two bytes more than its text. "Intro" fills 0 to 6, Q1 starts at 7, its answers at 11,
    // Q2 at 18 and its answer at 22. Changing a text moves each offset after it.
    oldFiles = {
        {"Indexes.Dat", IndexRecord(5, 0, 0, 0, 0) + IndexRecord(5, 1, 2, 7, 11) + IndexRecord(5, 2, 3, 18, 22)},
        {"VOData.Dat",
         TextBlock("Intro") + TextBlock("Q1") + TextBlock("+a\r\nb") + TextBlock("Q2") + AnswerString("4")},
        {"Class.dat", ClassRecord("7B", 1)},
    };
    for (const auto& [name, bytes] : oldFiles) dir.Write(name, bytes);
    dir.Write("face.png", kPng);
    dir.Write("face.jpg", kJpeg);
  }
  TRun Picture(std::vector<std::string> arguments) const {
    // The folder, the command and the test go in front, so a case passes just the arguments that
    // follow "--test 5".
    arguments.insert(arguments.begin(), {"--dir", dir.Path().string(), "picture", "--test", "5"});
    return RunTool(arguments);
  }
  std::string PathOf(std::string_view name) const { return dir.PathOf(name); }
  std::vector<std::string> PictureFiles() const {
    std::vector<std::string> names = platform::TDiskFolder(dir.Path()).NamesStartingWith(side::kPictureFilePrefix);
    // Sorted so that a comparison does not depend on the order in which the folder lists its
    // names.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The 8 reserved bytes of index record `number` (from 0) on disk.
  std::array<std::uint8_t, 8> ReservedOf(std::size_t number) const {
    const std::string index = dir.Read("Indexes.Dat");
    std::array<std::uint8_t, 8> reserved{};
    // A record is 19 bytes and its reserved part is the last 8, so record 2 has them at 49 to 56.
    // The file must hold that record, as the index is not checked here.
    for (std::size_t i = 0; i < 8; ++i) reserved[i] = static_cast<std::uint8_t>(index[number * 19 + 11 + i]);
    return reserved;
  }
};

std::string IdTextOf(const std::array<std::uint8_t, 8>& reserved) {
  std::uint64_t id = 0;
  // Reads the id with its lowest byte first: the loop starts at byte 7 and shifts, so bytes 01 02
  // followed by zeros give 0x0201.
  for (std::size_t i = 8; i-- > 0;) id = id << 8 | reserved[i];
  return side::ItemIdText(id);
}

TEST(PictureCommand, AttachesReplacesAndRemovesAndTheOldFilesKeepTheirItems) {
  TSchool school;
  const TRun attached = school.Picture({"--item", "3", school.PathOf("face.png")});
  ASSERT_EQ(attached.code, 0) << attached.err;
  // The message counts as item 1, so item 3 on the command line is record 2 of the index.
  const std::array<std::uint8_t, 8> id = school.ReservedOf(2);
  // The id cannot be known beforehand, so the expected name is built from the bytes the command
  // left in the index. The number after it is 1 for the first picture and 2 for its replacement.
  const std::string first = "Pic-" + IdTextOf(id) + "-1.png";
  EXPECT_EQ(attached.out, "Рисунок вопроса 3 контрольной 5 записан в " + first + ".\n");
  EXPECT_EQ(school.dir.Read(first), kPng);
  // The old program's files: the same items and texts; only the item's
  // reserved bytes hold its id now.
  EXPECT_EQ(school.dir.Read("Indexes.Dat"),
            IndexRecord(5, 0, 0, 0, 0) + IndexRecord(5, 1, 2, 7, 11) + IndexRecord(5, 2, 3, 18, 22, id));
  EXPECT_EQ(school.dir.Read("VOData.Dat"), school.oldFiles["VOData.Dat"]);
  EXPECT_EQ(school.dir.Read("Class.dat"), school.oldFiles["Class.dat"]);

  const TRun replaced = school.Picture({"--item", "3", school.PathOf("face.jpg")});
  ASSERT_EQ(replaced.code, 0) << replaced.err;
  const std::string second = "Pic-" + IdTextOf(id) + "-2.jpg";
  // Comparing the whole list shows both that the new file is there and that the replaced PNG is
  // gone.
  EXPECT_EQ(school.PictureFiles(), std::vector<std::string>{second});
  // The id stays with the item when its picture is replaced; a new one would cut the item off from
  // whatever is filed under the old id.
  EXPECT_EQ(school.ReservedOf(2), id);

  const TRun removed = school.Picture({"--item", "3", "--remove"});
  ASSERT_EQ(removed.code, 0) << removed.err;
  EXPECT_EQ(removed.out, "У вопроса 3 контрольной 5 рисунка больше нет.\n");
  EXPECT_TRUE(school.PictureFiles().empty());
  // Removal has to clear the item's entry in the test's side file too, or that entry would name a
  // picture that is no longer there.
  EXPECT_TRUE(side::ReadTestSideFile(platform::TDiskFolder(school.dir.Path()), 5).File.Items.empty());
}

TEST(PictureCommand, RefusesABadFileAndChangesNothing) {
  TSchool school;
  // The name ends in .png, so this refusal has to come from the content and not from the
  // extension.
  school.dir.Write("notes.png", "not a picture at all");
  // The first half still begins as a JPEG does, so it is recognised as a picture and fails later,
  // which is why its message differs from that of notes.png.
  school.dir.Write("cut.jpg", kJpeg.substr(0, kJpeg.size() / 2));
  const std::pair<std::string, std::string> cases[] = {
      {"notes.png", "Это не рисунок: годятся файлы PNG и JPEG."},
      {"cut.jpg", "Файл рисунка повреждён, обрезан или такой рисунок не читается."},
  };
  for (const auto& [file, message] : cases) {
    const TRun run = school.Picture({"--item", "2", school.PathOf(file)});
    EXPECT_EQ(run.code, 1) << file;
    EXPECT_EQ(run.err, "zunta-data: " + school.PathOf(file) + ": " + message + "\n");
    EXPECT_TRUE(run.out.empty());
  }
  const TRun missing = school.Picture({"--item", "2", school.PathOf("none.png")});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("не удалось прочитать файл"), std::string::npos) << missing.err;
  // Identical index bytes also show that item 2 was given no id, so a refused file leaves no trace
  // in the reserved bytes.
  for (const auto& [name, bytes] : school.oldFiles) EXPECT_EQ(school.dir.Read(name), bytes) << name;
  EXPECT_TRUE(school.PictureFiles().empty());
  EXPECT_FALSE(school.dir.Has("Test005.jsn"));
}

TEST(PictureCommand, NeedsAnItemOfTheTestAndEitherAFileOrRemove) {
  TSchool school;
  const std::string help = "Справка: zunta-data picture --help\n";
  // The exit code is 2 in each case, but the first message has no help line: its command line is
  // well formed, and it is the test that lacks item 4.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--item", "4", "x.png"}, "zunta-data: в контрольной 5 вопросов: 3; вопроса 4 нет\n"},
      {{"--item", "0", "x.png"}, "zunta-data: номер вопроса - число от 1, а не \"0\"\n" + help},
      {{"x.png"}, "zunta-data: укажите --test и --item\n" + help},
      {{"--item", "1"}, "zunta-data: укажите файл рисунка (PNG или JPEG) или --remove\n" + help},
      {{"--item", "1", "--remove", "x.png"}, "zunta-data: укажите файл рисунка (PNG или JPEG) или --remove\n" + help},
  };
  for (const auto& [arguments, message] : cases) {
    // "x.png" stands for the real picture, whose path is known only once the temporary folder
    // exists. With a readable file in its place, a refusal cannot come from the file itself.
    std::vector<std::string> withFile = arguments;
    for (std::string& argument : withFile)
      if (argument == "x.png") argument = school.PathOf("face.png");
    const TRun run = school.Picture(withFile);
    EXPECT_EQ(run.code, 2) << message;
    EXPECT_EQ(run.err, message);
  }
  EXPECT_TRUE(school.PictureFiles().empty());
}

}  // namespace
}  // namespace datatool

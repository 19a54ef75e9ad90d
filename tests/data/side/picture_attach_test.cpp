/*
 * Drives the attaching, replacing and removing of bank items' pictures against a real temporary
 * folder. Most tests start from a Bank, change one item through the calls under test, and then
 * look at the places where a picture leaves its mark: the id in the index record's reserved bytes,
 * the item's entry in the test's side file, and the picture file itself. The id ties the three
 * together, so every check goes through it. The refusal tests compare the same places with what
 * they held before. The last two tests leave Bank out and check how an entry's text is matched to
 * an item and to an index.
 */
#include "data/side/picture_attach.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/bank/bank_files.h"
#include "data/bank/item_data.h"
#include "data/bank/item_packing.h"
#include "data/bank/item_text_file.h"
#include "data/side/item_picture.h"
#include "data/side/side_file_names.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"

namespace side {
namespace {

using testing_support::IndexRecord;

// AttachPicture is handed bytes and no file name, so the endings .png and .jpg expected below can
// only come from the content. Two kinds of picture are needed to show that.
const std::string kPng = test_pictures::PngBytes(8, 6, test_pictures::Checker(0xFF0000, 0x00FF00, 2));
const std::string kJpeg = test_pictures::JpegBytes(16, 16, test_pictures::Checker(0x0000FF, 0xFFFFFF, 4));

// The low byte comes first, as the id lies in the record: Id(0xA1) reads as 0xA1 and is written in
// file names as 00000000000000a1.
std::array<std::uint8_t, 8> Id(std::uint8_t low) { return {low, 0, 0, 0, 0, 0, 0, 0}; }

// A bank of two message items of test 1 and one of test 2.
struct Bank {
  // The tests rely on this order: the head of the index and the record after it are of test 1, the
  // last one of test 2.
  Bank() {
    for (const std::uint8_t test : {std::uint8_t{1}, std::uint8_t{1}, std::uint8_t{2}}) {
      bank::TIndexRecord* record =
          index.InsertRecord(std::make_unique<bank::TIndexRecord>(test, bank::kMessageItem), nullptr);
      bank::ItemData data;
      data.Text = "item of test " + std::to_string(test);
      // EXPECT and not ASSERT, because ASSERT returns from the function it stands in and does not
      // compile in a constructor.
      EXPECT_TRUE(bank::WriteItem(folder, index, *record, data));
    }
  }
  // The index must hold a record. Tests that delete records or load the index again ask for the
  // head anew instead of keeping the reference.
  bank::TIndexRecord& First() { return *index.Head(); }
  // The names of the folder's picture files.
  std::vector<std::string> PictureFiles() const {
    std::vector<std::string> names = folder.NamesStartingWith(kPictureFilePrefix);
    // Sorted so that comparisons do not hang on the order in which the folder lists its names.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Reads the side file from disk at each call but takes the ids from the index in memory, so a
  // test sees what was really written.
  TTestPictures Pictures(std::uint8_t test) const {
    return PicturesOfTest(index, ReadTestSideFile(folder, test).File, test);
  }

  // Must stay above folder: members are initialized in the order of declaration, and folder takes
  // its path from dir.
  testing_support::TempFolder dir;
  platform::TDiskFolder folder{dir.Path()};
  bank::TItemIndex index;
  // A fixed seed, so a failing run repeats with the same ids.
  platform::TRandom random{7};
};

TEST(PictureAttach, GivesTheItemAnIdAndStoresThePictureUnderIt) {
  Bank b;
  ASSERT_FALSE(ItemIdOf(b.First()));
  const TPictureChange change = AttachPicture(b.folder, b.index, b.First(), kPng, b.random);
  ASSERT_TRUE(change.Done) << change.Message;
  const std::optional<TItemId> id = ItemIdOf(b.First());
  ASSERT_TRUE(id);
  // The index on disk holds the id in the first record's reserved bytes.
  const std::string index = b.dir.Read(bank::kIndexFileName);
  // Three items of 19 bytes each; the first record is therefore bytes 0 to 18.
  ASSERT_EQ(index.size(), 3 * 19u);
  EXPECT_EQ(index.substr(0, 19),
            IndexRecord(1, bank::kMessageItem, b.First().Points, static_cast<std::uint32_t>(b.First().TextPos),
                        static_cast<std::uint32_t>(b.First().AnswerPos), b.First().Reserved));
  std::uint64_t stored = 0;
  // The id fills bytes 11 to 18, low byte first, so the loop starts at byte 18 and shifts each
  // earlier one in below. Bytes A1 00 00 00 00 00 00 00 give 0xA1. The cast to unsigned char keeps
  // a byte such as A1 from being widened as a negative number, which would set all the bits above
  // it.
  for (int i = 7; i >= 0; --i)
    stored = stored << 8 | static_cast<unsigned char>(index[11 + static_cast<std::size_t>(i)]);
  EXPECT_EQ(stored, *id);

  const std::string name = "Pic-" + ItemIdText(*id) + "-1.png";
  EXPECT_EQ(change.FileName, name);
  EXPECT_EQ(b.dir.Read(name), kPng);
  EXPECT_NE(b.dir.Read("Test001.jsn").find("\"picture\": \"" + name + "\""), std::string::npos);
  EXPECT_EQ(b.Pictures(1), (TTestPictures{{*id, name}}));
  EXPECT_TRUE(b.Pictures(2).empty());
  EXPECT_TRUE(ReadPicture(b.folder, name).Decoded());
}

TEST(PictureAttach, ReplacingWritesANewFileAndRemovesTheOldOneAfterwards) {
  Bank b;
  ASSERT_TRUE(AttachPicture(b.folder, b.index, b.First(), kPng, b.random).Done);
  const TItemId id = *ItemIdOf(b.First());
  const TPictureChange change = AttachPicture(b.folder, b.index, b.First(), kJpeg, b.random);
  ASSERT_TRUE(change.Done) << change.Message;
  // The number after the id goes from 1 to 2 and the ending follows the new bytes. Since the name
  // differs, the new file never has to be written over the old one.
  const std::string name = "Pic-" + ItemIdText(id) + "-2.jpg";
  EXPECT_EQ(change.FileName, name);
  EXPECT_EQ(ItemIdOf(b.First()), id);  // the same id
  EXPECT_EQ(b.PictureFiles(), std::vector<std::string>{name});
  EXPECT_EQ(b.dir.Read(name), kJpeg);
  EXPECT_EQ(b.Pictures(1), (TTestPictures{{id, name}}));
}

TEST(PictureAttach, NeverWritesOverAFileOfTheItemLeftInTheFolder) {
  Bank b;
  // Replaces the index by a single record with a known id, so that the names of its picture files
  // can be written out in the test.
  b.dir.Write(bank::kIndexFileName, IndexRecord(1, bank::kMessageItem, 0, 0, 0, Id(0xA1)));
  b.index.LoadIndex(b.folder);
  const std::string left = "Pic-00000000000000a1-3.png";
  // No side file names this file and its content is no picture; its name alone makes the next
  // number 4.
  b.dir.Write(left, "left by a copy");
  const TPictureChange change = AttachPicture(b.folder, b.index, b.First(), kPng, b.random);
  ASSERT_TRUE(change.Done) << change.Message;
  EXPECT_EQ(change.FileName, "Pic-00000000000000a1-4.png");
  EXPECT_EQ(b.dir.Read(left), "left by a copy");
  EXPECT_EQ(b.dir.Read(change.FileName), kPng);
}

TEST(PictureAttach, RemovingTakesTheSideDataAndTheFileAway) {
  Bank b;
  ASSERT_TRUE(AttachPicture(b.folder, b.index, b.First(), kPng, b.random).Done);
  const TPictureChange change = RemovePicture(b.folder, b.index, b.First());
  ASSERT_TRUE(change.Done) << change.Message;
  EXPECT_TRUE(b.PictureFiles().empty());
  EXPECT_TRUE(b.Pictures(1).empty());
  // The whole entry goes once nothing is left in it, not only its picture field.
  EXPECT_TRUE(ReadTestSideFile(b.folder, 1).File.Items.empty());
  // Again, and on an item that never had one: nothing to do.
  const std::string side = b.dir.Read("Test001.jsn");
  EXPECT_TRUE(RemovePicture(b.folder, b.index, b.First()).Done);
  // The second item was never given an id, so this also covers a removal with nothing to look up.
  EXPECT_TRUE(RemovePicture(b.folder, b.index, *bank::TItemIndex::Next(&b.First())).Done);
  EXPECT_EQ(b.dir.Read("Test001.jsn"), side);
}

TEST(PictureAttach, OtherSideDataOfTheItemStay) {
  Bank b;
  b.dir.Write(bank::kIndexFileName, IndexRecord(1, bank::kMessageItem, 0, 0, 0, Id(0xA1)));
  b.index.LoadIndex(b.folder);
  // An entry with a field this code does not know. It has to outlive both the attaching and the
  // removal, which rewrite the file.
  b.dir.Write("Test001.jsn", R"({"format": 1, "items": {"00000000000000a1": {"later": [1, 2]}}})");
  ASSERT_TRUE(AttachPicture(b.folder, b.index, b.First(), kPng, b.random).Done);
  ASSERT_TRUE(RemovePicture(b.folder, b.index, b.First()).Done);
  const TSideFileRead read = ReadTestSideFile(b.folder, 1);
  ASSERT_EQ(read.File.Items.size(), 1u);
  // The spaces of the original are gone because the entry is written anew; its values are the
  // same.
  EXPECT_EQ(read.File.Items[0].Json, R"({"later":[1,2]})");
}

TEST(PictureAttach, PackingKeepsThePicture) {
  Bank b;
  // The second item gets the picture, since the first is deleted below to make the gap.
  ASSERT_TRUE(AttachPicture(b.folder, b.index, *bank::TItemIndex::Next(&b.First()), kPng, b.random).Done);
  bank::TIndexRecord* first = &b.First();
  b.index.DeleteRecord(first);  // a gap in the text file for packing to close
  ASSERT_TRUE(b.index.SaveIndex(b.folder));
  ASSERT_EQ(bank::PackItemTexts(b.folder, b.index), bank::TPackOutcome::kPacked);
  // Loaded from disk again, so the id found at the new head has survived the saving and packing
  // and is not merely left in memory.
  b.index.LoadIndex(b.folder);
  const TItemId id = *ItemIdOf(b.First());
  EXPECT_EQ(b.Pictures(1), (TTestPictures{{id, "Pic-" + ItemIdText(id) + "-1.png"}}));
  EXPECT_EQ(b.dir.Read("Pic-" + ItemIdText(id) + "-1.png"), kPng);
}

TEST(PictureAttach, ADeletedItemTakesItsPictureAlong) {
  Bank b;
  ASSERT_TRUE(AttachPicture(b.folder, b.index, b.First(), kPng, b.random).Done);
  // Taken before the record is deleted; afterwards only this copy still leads to the entry and the
  // file.
  const TItemId id = *ItemIdOf(b.First());
  bank::TIndexRecord* first = &b.First();
  b.index.DeleteRecord(first);
  ASSERT_TRUE(b.index.SaveIndex(b.folder));
  ForgetItemPicture(b.folder, 1, id);
  EXPECT_TRUE(b.PictureFiles().empty());
  EXPECT_TRUE(ReadTestSideFile(b.folder, 1).File.Items.empty());
}

TEST(PictureAttach, ABadFileIsRefusedWithItsReasonAndNothingChanges) {
  std::string huge = kPng;
  // The picture padded with zero bytes to one byte over the limit. It starts as a proper PNG, so
  // its size is what gets it refused.
  huge.resize(picture::kMaxPictureBytes + 1);
  const std::pair<std::string, picture::TDecodeState> cases[] = {
      {"plain text", picture::TDecodeState::kNotAPicture},
      {kPng.substr(0, kPng.size() / 2), picture::TDecodeState::kDamaged},
      {kJpeg.substr(0, kJpeg.size() / 2), picture::TDecodeState::kDamaged},
      {huge, picture::TDecodeState::kTooManyBytes},
  };
  for (const auto& [bytes, state] : cases) {
    Bank b;
    const std::string index = b.dir.Read(bank::kIndexFileName);
    const TPictureChange change = AttachPicture(b.folder, b.index, b.First(), bytes, b.random);
    EXPECT_FALSE(change.Done);
    EXPECT_EQ(change.Message, PictureProblem(state));
    EXPECT_FALSE(change.Message.empty());
    EXPECT_EQ(b.dir.Read(bank::kIndexFileName), index);
    EXPECT_FALSE(ItemIdOf(b.First()));
    EXPECT_TRUE(b.PictureFiles().empty());
    // Refusal comes before the first write: no id is given, and no side file is created.
    EXPECT_FALSE(b.dir.Has("Test001.jsn"));
  }
}

TEST(PictureAttach, AFailedSideFileWriteLeavesThePictureBefore) {
  Bank b;
  ASSERT_TRUE(AttachPicture(b.folder, b.index, b.First(), kPng, b.random).Done);
  const std::string side = b.dir.Read("Test001.jsn");
  const std::vector<std::string> before = b.PictureFiles();
  testing_support::FailingFolder failing(b.folder);
  // The first picture went through the real folder; from here on, replacing a file fails, and the
  // side file cannot be changed.
  failing.Refuse(testing_support::FailingFolder::Operation::Replace);
  const TPictureChange change = AttachPicture(failing, b.index, b.First(), kJpeg, b.random);
  EXPECT_FALSE(change.Done);
  EXPECT_FALSE(change.Message.empty());
  EXPECT_EQ(b.dir.Read("Test001.jsn"), side);
  // The list is the same as before, so the new JPEG is not left behind and the old PNG, which the
  // side file still names, is not removed.
  EXPECT_EQ(b.PictureFiles(), before);
}

TEST(PictureAttach, ADamagedSideFileIsNeverWrittenOver) {
  Bank b;
  b.dir.Write("Test001.jsn", "{damaged");
  const TPictureChange change = AttachPicture(b.folder, b.index, b.First(), kPng, b.random);
  EXPECT_FALSE(change.Done);
  EXPECT_NE(change.Message.find("Test001.jsn"), std::string::npos);
  EXPECT_EQ(b.dir.Read("Test001.jsn"), "{damaged");
  EXPECT_TRUE(b.PictureFiles().empty());
}

TEST(ItemPicture, NamesOnlyAFileOfTheItemsOwn) {
  const std::pair<std::string, bool> cases[] = {
      {R"({"picture": "Pic-00000000000000a1-1.png"})", true},
      {R"({"picture": "PIC-00000000000000A1-12.JPG"})", true},
      {R"({"picture": "Pic-00000000000000b2-1.png"})", false},  // another item's
      {R"({"picture": "../Pic-00000000000000a1-1.png"})", false},
      {R"({"picture": "Pic-00000000000000a1-01.png"})", false},
      {R"({"picture": "Pic-00000000000000a1-1.gif"})", false},
      {R"({"picture": "Pic-00000000000000a1-.png"})", false},
      {R"({"picture": 5})", false},
      {R"({})", false},
      {"not json", false},
  };
  // Each entry is read as that of item 0xA1. Upper and lower case count as the same, but the id
  // must be the item's own, the number must have digits and no leading zero, and no folder may
  // stand in front.
  for (const auto& [json, names] : cases) EXPECT_EQ(PictureFileOf({0xA1, json}).has_value(), names) << json;
}

TEST(ItemPicture, AppliesOnlyWhereOneRecordOfTheTestHoldsTheId) {
  testing_support::TempFolder dir;
  // Id 0xC1 is held by one record of test 1 and one of test 2, and so gets its picture in neither.
  // 0xA1 and 0xB1 are each held once in the whole index and count only for the test of their
  // record; 0xD1 is held by none.
  dir.Write(bank::kIndexFileName, IndexRecord(1, 0, 0, 0, 0, Id(0xA1)) + IndexRecord(1, 0, 0, 0, 0, Id(0xC1)) +
                                      IndexRecord(2, 0, 0, 0, 0, Id(0xC1)) + IndexRecord(2, 0, 0, 0, 0, Id(0xB1)));
  const platform::TDiskFolder folder(dir.Path());
  bank::TItemIndex index;
  index.LoadIndex(folder);
  TTestSideFile file;
  // The same four entries serve both tests. The id's text has 16 digits, so substr(14) leaves the
  // last two: 0xA1 gives a1, put behind 14 zeros.
  for (const TItemId low : {0xA1u, 0xB1u, 0xC1u, 0xD1u})
    file.Items.push_back({low, R"({"picture": "Pic-00000000000000)" + ItemIdText(low).substr(14) + R"(-1.png"})"});
  EXPECT_EQ(PicturesOfTest(index, file, 1), (TTestPictures{{0xA1, "Pic-00000000000000a1-1.png"}}));
  EXPECT_EQ(PicturesOfTest(index, file, 2), (TTestPictures{{0xB1, "Pic-00000000000000b1-1.png"}}));
}

}  // namespace
}  // namespace side

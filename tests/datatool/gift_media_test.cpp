// Pictures through GIFT, as the teacher runs zunta-data: `export --media`
// writes them beside the GIFT file and refers to them from HTML questions,
// `import --media` takes them back as the items' pictures, and nothing the
// file names outside the media folder is ever read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/side/item_ids.h"
#include "support/layout_bytes.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"
#include "tool_runs.h"

namespace datatool {
namespace {

using namespace testing_support;

const std::string kPng = test_pictures::PngBytes(12, 8, test_pictures::Checker(0xFF0000, 0x0000FF, 4));
const std::string kJpeg = test_pictures::JpegBytes(24, 16, test_pictures::Checker(0x00FF00, 0xFFFFFF, 4));

// Test 5: a message, a choice item and a fixed-answer item, from the layouts.
const std::string kIndex = IndexRecord(5, 0, 0, 0, 0) + IndexRecord(5, 1, 2, 7, 11) + IndexRecord(5, 2, 3, 22, 26);
const std::string kTexts =
    TextBlock("Intro") + TextBlock("Q1") + TextBlock("+a < b\r\nb") + TextBlock("Q2") + AnswerString("4");

TRun Tool(const TempFolder& data, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"--dir", data.Path().string()});
  return RunTool(arguments);
}

// The names of the picture files of a folder, sorted.
std::vector<std::string> PictureFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("Pic-")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The GIFT text with every picture's name replaced by "P", so that two
// exports of items with other ids compare.
std::string WithoutNames(std::string gift) {
  for (std::size_t at = gift.find("Pic-"); at != std::string::npos; at = gift.find("Pic-", at)) {
    const std::size_t end = gift.find('"', at);
    gift.replace(at, end - at, "P");
  }
  return gift;
}

TEST(GiftMedia, ExportWritesThePicturesAndImportTakesThemBack) {
  TempFolder data, media, copy;
  data.Write("Indexes.Dat", kIndex);
  data.Write("VOData.Dat", kTexts);
  data.Write("face.png", kPng);
  data.Write("map.jpg", kJpeg);
  ASSERT_EQ(Tool(data, {"picture", "--test", "5", "--item", "1", data.PathOf("face.png")}).code, 0);
  ASSERT_EQ(Tool(data, {"picture", "--test", "5", "--item", "2", data.PathOf("map.jpg")}).code, 0);
  const std::vector<std::string> names = PictureFiles(data.Path());
  ASSERT_EQ(names.size(), 2u);
  const std::string& png = names[0].ends_with(".png") ? names[0] : names[1];
  const std::string& jpeg = names[0].ends_with(".png") ? names[1] : names[0];

  const TRun exported =
      Tool(data, {"export", "--test", "5", "-o", media.PathOf("t5.gift"), "--media", media.PathOf("")});
  ASSERT_EQ(exported.code, 0) << exported.err;
  EXPECT_EQ(exported.err, "");
  EXPECT_EQ(media.Read(png), kPng);
  EXPECT_EQ(media.Read(jpeg), kJpeg);
  // HTML questions with the picture first; the choice's answers marked
  // plain; the item without a picture as before.
  const std::string gift = media.Read("t5.gift");
  EXPECT_EQ(gift,
            "// Контрольная 5\n\n"
            "[html]<img src\\=\"" +
                png +
                "\" alt\\=\"\">Intro\n\n"
                "// points: 2\n"
                "[html]<img src\\=\"" +
                jpeg +
                "\" alt\\=\"\">Q1 {\n"
                "\t=[plain]a < b\n"
                "\t~[plain]b\n"
                "}\n\n"
                "// points: 3\n"
                "Q2 {=4}\n\n");

  // Into another data folder: the same items, texts and pictures.
  const TRun imported = Tool(copy, {"import", media.PathOf("t5.gift"), "--test", "5", "--media", media.PathOf("")});
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(copy.Read("VOData.Dat"), kTexts);
  const std::vector<std::string> copied = PictureFiles(copy.Path());
  ASSERT_EQ(copied.size(), 2u);
  const std::string& copiedPng = copied[0].ends_with(".png") ? copied[0] : copied[1];
  const std::string& copiedJpeg = copied[0].ends_with(".png") ? copied[1] : copied[0];
  EXPECT_EQ(copy.Read(copiedPng), kPng);
  EXPECT_EQ(copy.Read(copiedJpeg), kJpeg);
  // Each picture belongs to its item: the id its name holds is in the
  // item's reserved bytes of the old index (test, kind, points, positions).
  const std::string index = copy.Read("Indexes.Dat");
  ASSERT_EQ(index.size(), 3u * 19);
  const auto reserved = [&](std::size_t record) {
    std::array<std::uint8_t, 8> bytes{};
    for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(index[record * 19 + 11 + i]);
    return bytes;
  };
  EXPECT_EQ(index, IndexRecord(5, 0, 0, 0, 0, reserved(0)) + IndexRecord(5, 1, 2, 7, 11, reserved(1)) +
                       IndexRecord(5, 2, 3, 22, 26));
  const auto idText = [](const std::array<std::uint8_t, 8>& bytes) {
    std::uint64_t id = 0;
    for (std::size_t i = 8; i-- > 0;) id = id << 8 | bytes[i];
    return side::ItemIdText(id);
  };
  EXPECT_TRUE(copiedPng.starts_with("Pic-" + idText(reserved(0)) + "-")) << copiedPng;
  EXPECT_TRUE(copiedJpeg.starts_with("Pic-" + idText(reserved(1)) + "-")) << copiedJpeg;

  // And out again: the same GIFT text but for the pictures' names.
  TempFolder again;
  ASSERT_EQ(Tool(copy, {"export", "--test", "5", "-o", again.PathOf("t5.gift"), "--media", again.PathOf("")}).code, 0);
  EXPECT_EQ(WithoutNames(again.Read("t5.gift")), WithoutNames(gift));
}

struct TRefusedSource {
  const char* src;
  const char* reason;  // in what the import says
};

TEST(GiftMedia, ImportReadsNothingOutsideTheMediaFolderAndNoBadPicture) {
  TempFolder outside;
  outside.Write("secret.png", kPng);
  const TRefusedSource cases[] = {
      {"../secret.png", "путь ведёт из папки рисунков"},
      {"sub/face.png", "путь ведёт из папки рисунков"},
      {"SECRET_ABSOLUTE", "путь ведёт из папки рисунков"},
      {"link.png", "это не обычный файл"},
      {"missing.png", "такого файла нет"},
      {"cut.png", "Файл рисунка повреждён"},
      {"words.png", "Это не рисунок"},
      {"http://example.com/face.png", "рисунок из интернета не загружается"},
  };
  for (const TRefusedSource& c : cases) {
    SCOPED_TRACE(c.src);
    TempFolder data, media;
    std::filesystem::create_directory(media / "sub");
    media.Write("sub/face.png", kPng);
    media.Write("cut.png", kPng.substr(0, kPng.size() / 2));
    media.Write("words.png", "no picture at all");
    std::filesystem::create_symlink(outside / "secret.png", media / "link.png");
    const std::string src = std::string(c.src) == "SECRET_ABSOLUTE" ? outside.PathOf("secret.png") : c.src;
    media.Write("q.gift", "[html]<img src=\"" + src + "\">Text\n\nQ2 {=4}\n");
    const TRun run = Tool(data, {"import", media.PathOf("q.gift"), "--test", "2", "--media", media.PathOf("")});
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_NE((run.out + run.err).find("рисунки, которых нет или которые не годятся"), std::string::npos) << run.out;
    EXPECT_FALSE(data.Has("Indexes.Dat"));
    EXPECT_FALSE(data.Has("VOData.Dat"));

    // Skipping imports the rest, without a picture file.
    const TRun skipped = Tool(
        data, {"import", media.PathOf("q.gift"), "--test", "2", "--media", media.PathOf(""), "--skip-unsupported"});
    EXPECT_EQ(skipped.code, 0) << skipped.err;
    EXPECT_EQ(data.Read("VOData.Dat"), TextBlock("Q2") + AnswerString("4"));
    EXPECT_TRUE(PictureFiles(data.Path()).empty());
  }
}

TEST(GiftMedia, WithoutAMediaFolderThePicturesAreLeftOutAndThatIsSaid) {
  TempFolder data, media;
  data.Write("Indexes.Dat", kIndex);
  data.Write("VOData.Dat", kTexts);
  data.Write("face.png", kPng);
  ASSERT_EQ(Tool(data, {"picture", "--test", "5", "--item", "1", data.PathOf("face.png")}).code, 0);
  const TRun exported = Tool(data, {"export", "--test", "5"});
  EXPECT_EQ(exported.code, 0);
  EXPECT_NE(exported.err.find("рисунки не выгружены (вопросов с рисунками: 1)"), std::string::npos) << exported.err;
  EXPECT_TRUE(exported.written.starts_with("// Контрольная 5\n\nIntro\n\n")) << exported.written;

  TempFolder copy;
  media.Write("face.png", kPng);
  media.Write("q.gift", "[html]<img src=\"face.png\">Text\n");
  const TRun imported = Tool(copy, {"import", media.PathOf("q.gift"), "--test", "2"});
  EXPECT_EQ(imported.code, 0) << imported.err;
  EXPECT_NE(imported.err.find("рисунок \"face.png\" не взят"), std::string::npos) << imported.err;
  EXPECT_EQ(copy.Read("VOData.Dat"), TextBlock("Text"));
  EXPECT_TRUE(PictureFiles(copy.Path()).empty());
}

}  // namespace
}  // namespace datatool

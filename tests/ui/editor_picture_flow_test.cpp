// The picture of an item in the item editor, through the real program: F4
// (or "Рисунок вопроса" in the editor menu) lists the pictures of the folder
// "Рисунки", attaches the one chosen or a path typed, replaces it, removes
// it, and refuses a bad file with the reason, changing nothing. The bytes on
// disk are compared with files built here: the picture as given, and the old
// program's two files from their layouts, in which only the item's reserved
// bytes change (its id), so the old program shows the same item as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "data/side/item_ids.h"
#include "support/layout_bytes.h"
#include "support/picture_files.h"
#include "toolkit/headless/ui_screen.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

const std::string kPng = test_pictures::PngBytes(12, 8, test_pictures::Checker(0xFF0000, 0x0000FF, 4));
const std::string kJpeg = test_pictures::JpegBytes(24, 16, test_pictures::Checker(0x00FF00, 0xFFFFFF, 4));

// Test 5: a message, then a choice item.
const std::string kIndex = IndexRecord(5, 0, 0, 0, 0) + IndexRecord(5, 1, 2, 7, 11);
const std::string kTexts = TextBlock("Intro") + TextBlock("Q1") + TextBlock("+a\r\nb");

struct TSchool {
  mutable TZuntaHarness h;
  std::filesystem::path pictures;
  TempFolder outside;  // a folder away from the data folder

  TSchool() : pictures(h.Data().Path() / "Рисунки") {
    h.Data().Write("Indexes.Dat", kIndex);
    h.Data().Write("VOData.Dat", kTexts);
    std::filesystem::create_directory(pictures);
    h.Data().Write("Рисунки/b.jpg", kJpeg);
    h.Data().Write("Рисунки/a.png", kPng);
    h.Data().Write("Рисунки/notes.txt", "not listed");
  }
  // Every file of the data folder (not its folders), by name.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(h.Data().Path()))
      // The bank's lock and owner files come and go with each editing.
      if (entry.is_regular_file() && !entry.path().filename().string().starts_with("."))
        files[entry.path().filename().string()] = h.Data().Read(entry.path().filename().string());
    return files;
  }
  std::vector<std::string> PictureFiles() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : Files())
      if (name.starts_with("Pic-")) names.push_back(name);
    return names;
  }
  // The reserved bytes of the first index record, and the id they hold.
  std::array<std::uint8_t, 8> Reserved() const {
    const std::string index = h.Data().Read("Indexes.Dat");
    std::array<std::uint8_t, 8> reserved{};
    for (std::size_t i = 0; i < 8; ++i) reserved[i] = static_cast<std::uint8_t>(index[11 + i]);
    return reserved;
  }
  std::string IdText() const {
    std::uint64_t id = 0;
    const auto reserved = Reserved();
    for (std::size_t i = 8; i-- > 0;) id = id << 8 | reserved[i];
    return side::ItemIdText(id);
  }
};

// Teacher mode (the empty password), "~Р~едактор вопросов", test 5: its message.
TUiScript& OpenEditor(TUiScript& s) { return s.Key(kbEnter).Key(kbDown).Key(kbEnter).Type("5").Key(kbEnter); }
// The editor menu's exit, then the main menu's.
TUiScript& Leave(TUiScript& s) { return s.Key(kbEsc).Type("В").Key(kbEnd).Key(kbEnter); }

void ExpectFinished(const TZuntaRun& run) {
  EXPECT_TRUE(run.scriptFinished) << run.failure;
  EXPECT_EQ(run.exitCode, 0);
}

TEST(EditorPictureFlow, AttachesFromTheListReplacesByAPathTypedAndRemoves) {
  TSchool school;
  school.outside.Write("face.png", kPng);
  std::vector<std::string> entries;
  std::string nowBefore, titleAttached, titleReplaced, titleRemoved;
  bool listed = false;
  std::map<std::string, std::string> afterAttach;
  TUiScript s;
  OpenEditor(s)
      .Key(kbEsc)
      .Type("Р")  // "~Р~исунок вопроса" of the editor menu
      .Check([&](const TUiScreen& screen) {
        listed = screen.ModalTitle() == "Рисунок вопроса";
        entries = ListEntries(screen);
        nowBefore = screen.Shows("Сейчас: у вопроса нет рисунка") ? "none" : "";
        EXPECT_TRUE(screen.SavePng(std::filesystem::path(ZUNTA_BINARY_DIR) / "editor_picture_dialog.png"));
      })
      .Key(kbDown)
      .Key(kbEnter)
      .Check([&](const TUiScreen& screen) {
        titleAttached = screen.ModalTitle();
        EXPECT_TRUE(screen.SavePng(std::filesystem::path(ZUNTA_BINARY_DIR) / "editor_picture_title.png"));
        afterAttach = school.Files();
      })
      // F4, Tab to the path line, a path outside the data folder.
      .Key(kbF4)
      .Key(kbTab)
      .Type(school.outside.PathOf("face.png"))
      .Key(kbEnter)
      .Check([&](const TUiScreen& screen) { titleReplaced = screen.ModalTitle(); })
      // F4, Tab past the path line and "Прикрепить" to "Убрать рисунок".
      .Key(kbF4)
      .Key(kbTab)
      .Key(kbTab)
      .Key(kbTab)
      .Key(kbEnter)
      .Check([&](const TUiScreen& screen) { titleRemoved = screen.ModalTitle(); });
  Leave(s);
  ExpectFinished(school.h.Run(std::move(s), {"/T"}));

  EXPECT_TRUE(listed);
  EXPECT_EQ(entries, (std::vector<std::string>{"a.png", "b.jpg"}));
  EXPECT_EQ(nowBefore, "none");
  EXPECT_EQ(titleAttached, "Текст-сообщение - рисунок 24x16");
  EXPECT_EQ(titleReplaced, "Текст-сообщение - рисунок 12x8");
  EXPECT_EQ(titleRemoved, "Текст-сообщение");

  const std::string id = school.IdText();
  const std::string first = "Pic-" + id + "-1.jpg";
  ASSERT_EQ(afterAttach.count(first), 1u);
  EXPECT_EQ(afterAttach[first], kJpeg);
  EXPECT_NE(afterAttach["Test005.jsn"].find("\"picture\": \"" + first + "\""), std::string::npos);
  // The old program's files: the same items and texts; only the message's
  // reserved bytes hold its id.
  EXPECT_EQ(afterAttach["Indexes.Dat"], IndexRecord(5, 0, 0, 0, 0, school.Reserved()) + IndexRecord(5, 1, 2, 7, 11));
  EXPECT_EQ(afterAttach["VOData.Dat"], kTexts);

  // Replaced, then removed: no picture file stays, the side file names none.
  EXPECT_TRUE(school.PictureFiles().empty());
  const auto files = school.Files();
  if (files.count("Test005.jsn")) {
    EXPECT_EQ(files.at("Test005.jsn").find("picture"), std::string::npos);
  }
  EXPECT_EQ(files.at("Indexes.Dat"), IndexRecord(5, 0, 0, 0, 0, school.Reserved()) + IndexRecord(5, 1, 2, 7, 11));
  EXPECT_EQ(files.at("VOData.Dat"), kTexts);
}

TEST(EditorPictureFlow, TheReplacedPictureIsANewFileAndTheOldOneGoes) {
  TSchool school;
  std::vector<std::string> afterFirst, afterSecond;
  TUiScript s;
  OpenEditor(s)
      .Key(kbF4)
      .Key(kbEnter)  // a.png, the first entry
      .Check([&](const TUiScreen&) { afterFirst = school.PictureFiles(); })
      .Key(kbF4)
      .Key(kbDown)
      .Key(kbEnter)  // b.jpg
      .Check([&](const TUiScreen&) { afterSecond = school.PictureFiles(); });
  Leave(s);
  ExpectFinished(school.h.Run(std::move(s), {"/T"}));
  const std::string id = school.IdText();
  EXPECT_EQ(afterFirst, (std::vector<std::string>{"Pic-" + id + "-1.png"}));
  EXPECT_EQ(afterSecond, (std::vector<std::string>{"Pic-" + id + "-2.jpg"}));
  EXPECT_EQ(school.h.Data().Read("Pic-" + id + "-2.jpg"), kJpeg);
}

struct TBadFile {
  const char* name;
  std::optional<std::string> bytes;  // none: no such file
  const char* reason;                // shown in the box
};

TEST(EditorPictureFlow, ABadFileIsRefusedWithItsReasonAndNothingChanges) {
  const std::string huge(17u << 20, '\x89');
  const std::vector<TBadFile> cases = {
      {"cut.png", kPng.substr(0, kPng.size() / 2), "Файл рисунка повреждён"},
      {"notes.txt", std::string("just words"), "Это не рисунок"},
      {"huge.png", huge, "Файл рисунка больше 16 МБ"},
      {"wide.png", test_pictures::PngBytes(12001, 1, [](int, int) { return 0u; }), "Рисунок слишком велик"},
      {"gone.png", std::nullopt, "такого файла нет"},
  };
  for (const TBadFile& bad : cases) {
    SCOPED_TRACE(bad.name);
    TSchool school;
    if (bad.bytes) school.outside.Write(bad.name, *bad.bytes);
    const auto before = school.Files();
    bool told = false, stayed = false;
    TUiScript s;
    OpenEditor(s)
        .Key(kbF4)
        .Key(kbTab)
        .Type(school.outside.PathOf(bad.name))
        .Key(kbEnter)
        .Check([&](const TUiScreen& screen) { told = screen.Shows(bad.reason); })
        .Key(kbEnter)  // the box
        .Check([&](const TUiScreen& screen) { stayed = screen.ModalTitle() == "Рисунок вопроса"; })
        .Key(kbEsc);
    Leave(s);
    ExpectFinished(school.h.Run(std::move(s), {"/T"}));
    EXPECT_TRUE(told);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(school.Files(), before);
  }
}

TEST(EditorPictureFlow, ANewItemIsSavedBeforeItGetsAPicture) {
  TSchool school;
  const auto before = school.Files();
  bool told = false;
  TUiScript s;
  // Test 9 has no items: the kind prompt, a message, F4.
  s.Key(kbEnter).Key(kbDown).Key(kbEnter).Type("9").Key(kbEnter).Key(kbEnter);
  s.Key(kbF4).Check([&](const TUiScreen& screen) { told = screen.Shows("сначала сохраните"); });
  s.Key(kbEnter);
  Leave(s);
  ExpectFinished(school.h.Run(std::move(s), {"/T"}));
  EXPECT_TRUE(told);
  EXPECT_EQ(school.Files(), before);
}

}  // namespace

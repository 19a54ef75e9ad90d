// Items with pictures through the real program: the picture beside the
// text, its pixels where they belong in its own colours, a reduced picture
// opened whole with F3, a bad file shown as "рисунок недоступен", and an
// item without a picture as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/bank/bank_files.h"
#include "data/side/item_picture.h"
#include "data/side/picture_attach.h"
#include "picture/picture_fit.h"
#include "support/picture_files.h"
#include "toolkit/headless/ui_screen.h"
#include "toolkit/view_info.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

// Test 1: a choice item (two answers), then a fixed-answer item.
constexpr std::string_view kSchool = R"(class 5А
pupil Иванов
test 1
choice 2
Что на рисунке?
answers
+Квадрат
Круг
end
fixed 3
Q2
answer r
end
)";

constexpr std::uint32_t kRed = 0xE01010, kBlue = 0x1030C0;

// Attaches `bytes` to the item at `position` of test 1; the picture's file name.
std::string Attach(TZuntaHarness& h, std::uint16_t position, const std::string& bytes) {
  bank::TItemIndex index;
  index.LoadIndex(h.Folder());
  platform::TRandom random(3);
  const side::TPictureChange change =
      side::AttachPicture(h.Folder(), index, *index.NthOfTest(1, position), bytes, random);
  EXPECT_TRUE(change.Done) << change.Message;
  return change.FileName;
}

// Main menu, class, pupil, test: each the first entry.
TUiScript& ToFirstItem(TUiScript& s) { return s.Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter); }
// The session menu's abort, confirmed, then the main menu's exit.
TUiScript& Leave(TUiScript& s) { return s.Key(kbEsc).Key(kbDown).Key(kbEnter).Key(kbEnter).Key(kbEnd).Key(kbEnter); }

std::filesystem::path Saved(std::string_view name) {
  return std::filesystem::path(ZUNTA_BINARY_DIR) / ("picture_" + std::string(name) + ".png");
}

TEST(PictureFlow, ASmallPictureStandsBesideTheTextEnlargedByAWholeFactor) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  // 4 x 3 pixels, red and blue in columns of one.
  Attach(h, 0, test_pictures::PngBytes(4, 3, [](int x, int) { return x % 2 == 0 ? kRed : kBlue; }));
  bool checked = false;
  TUiScript s;
  ToFirstItem(s).Check([&](const TUiScreen& screen) {
    const TViewInfo modal = screen.Modal();
    const TViewInfo* picture = FindView(modal, "picture");
    ASSERT_NE(picture, nullptr);
    const TViewInfo* memo = FindView(modal, "memo");
    ASSERT_NE(memo, nullptr);
    EXPECT_LT(memo->Bounds.B.X, picture->Bounds.A.X);  // the text beside it, left
    EXPECT_NE(TextUtf8(*memo).find("Что на рисунке?"), std::string::npos);
    // The room inside the frame is 4 pixels narrower and lower than the view.
    const int factor = std::min((picture->Bounds.Width() - 4) / 4, (picture->Bounds.Height() - 4) / 3);
    ASSERT_GT(factor, 1);
    EXPECT_EQ(TextUtf8(*picture), std::to_string(4 * factor) + "x" + std::to_string(3 * factor) + " of 4x3");
    const int left = picture->Bounds.A.X + (picture->Bounds.Width() - 4 * factor) / 2;
    const int top = picture->Bounds.A.Y + (picture->Bounds.Height() - 3 * factor) / 2;
    const TScreenBuffer& buffer = screen.Buffer();
    for (int y = top; y < top + 3 * factor; ++y)
      for (int x = left; x < left + 4 * factor; ++x)
        ASSERT_EQ(buffer.ShownColor(x, y), (x - left) / factor % 2 == 0 ? kRed : kBlue) << x << "," << y;
    // White around it inside the frame, and the palette screen outside.
    EXPECT_EQ(buffer.ShownColor(left - 1, top), 0xFFFFFFu);
    EXPECT_NE(buffer.At(picture->Bounds.A.X - 3, top), kTrueColorPixel);
    EXPECT_FALSE(screen.Shows("<F3> - весь рисунок"));  // shown whole already
    EXPECT_TRUE(screen.SavePng(Saved("beside_text")));
    checked = true;
  });
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  EXPECT_TRUE(run.scriptFinished) << run.failure;
  EXPECT_TRUE(checked);
}

TEST(PictureFlow, ALargePictureIsReducedAndF3OpensItWhole) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  Attach(h, 0, test_pictures::JpegBytes(1920, 1080, test_pictures::Checker(kRed, kBlue, 120), 90));
  std::string inView, whole, wholeExpected, title;
  bool hint = false, back = false;
  TUiScript s;
  ToFirstItem(s)
      .Check([&](const TUiScreen& screen) {
        const TViewInfo modal = screen.Modal();
        const TViewInfo* picture = FindView(modal, "picture");
        ASSERT_NE(picture, nullptr);
        inView = TextUtf8(*picture);
        hint = screen.Shows("<F3> - весь рисунок");
      })
      .Key(kbF3)
      .Check([&](const TUiScreen& screen) {
        title = screen.ModalTitle();
        const TViewInfo modal = screen.Modal();
        const TViewInfo* picture = FindView(modal, "picture");
        ASSERT_NE(picture, nullptr);
        whole = TextUtf8(*picture);
        // As large as the screen allows; the first block of the checker red,
        // the second blue.
        const picture::TFit fit =
            picture::FitInto(1920, 1080, picture->Bounds.Width() - 4, picture->Bounds.Height() - 4);
        EXPECT_GT(fit.Width, 600);
        wholeExpected = std::to_string(fit.Width) + "x" + std::to_string(fit.Height) + " of 1920x1080";
        const TScreenBuffer& buffer = screen.Buffer();
        const int left = picture->Bounds.A.X + (picture->Bounds.Width() - fit.Width) / 2;
        const int top = picture->Bounds.A.Y + (picture->Bounds.Height() - fit.Height) / 2;
        EXPECT_EQ(buffer.At(left + 20, top + 20), kTrueColorPixel);
        EXPECT_NEAR(static_cast<int>(buffer.ShownColor(left + 20, top + 20) >> 16), 0xE0, 8);
        EXPECT_NEAR(static_cast<int>(buffer.ShownColor(left + 60, top + 20) & 0xFF), 0xC0, 8);
        EXPECT_TRUE(screen.SavePng(Saved("whole")));
      })
      .Key(kbEsc)
      .Check([&](const TUiScreen& screen) {
        back = FindView(screen.Modal(), "picture") != nullptr && screen.Shows("Квадрат");
      });
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  EXPECT_TRUE(run.scriptFinished) << run.failure;
  EXPECT_TRUE(hint);
  EXPECT_EQ(inView.substr(inView.find(" of ")), " of 1920x1080");
  EXPECT_EQ(title, "Рисунок");
  EXPECT_EQ(whole, wholeExpected);
  EXPECT_TRUE(back);
}

TEST(PictureFlow, ABadPictureFileShowsThatThePictureIsNotAvailable) {
  for (const bool cut : {true, false}) {
    TZuntaHarness h;
    h.BuildSchool(kSchool);
    const std::string png = test_pictures::PngBytes(40, 30, test_pictures::Checker(kRed, kBlue, 5));
    const std::string name = Attach(h, 1, png);
    if (cut)
      h.Data().Write(name, png.substr(0, png.size() / 2));
    else
      std::filesystem::remove(h.Data() / name);
    bool shown = false, opened = false;
    TUiScript s;
    // The choice item (no picture), answered; its box; the fixed-answer item.
    ToFirstItem(s)
        .Check([&](const TUiScreen& screen) { EXPECT_EQ(FindView(screen.Modal(), "picture"), nullptr); })
        .Key(kbEnter)
        .Key(kbEnter)
        .Check([&](const TUiScreen& screen) {
          const TViewInfo modal = screen.Modal();
          const TViewInfo* picture = FindView(modal, "picture");
          ASSERT_NE(picture, nullptr);
          EXPECT_EQ(TextUtf8(*picture), "рисунок недоступен");
          shown = screen.Shows("рисунок недоступен");
        })
        .Key(kbF3)  // nothing to open
        .Check([&](const TUiScreen& screen) { opened = screen.ModalTitle() == "Рисунок"; })
        .Type("r")
        .Key(kbEnter)
        .Key(kbEnter)  // its box
        .Key(kbEnter)  // the mark
        .Key(kbEnd)
        .Key(kbEnter);
    const TZuntaRun run = h.Run(std::move(s));
    EXPECT_TRUE(run.scriptFinished) << run.failure;
    EXPECT_TRUE(shown) << cut;
    EXPECT_FALSE(opened);
  }
}

TEST(PictureFlow, DeletingTheItemInTheEditorTakesItsPictureAlong) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  const std::string name = Attach(h, 0, test_pictures::PngBytes(8, 8, test_pictures::Checker(kRed, kBlue, 2)));
  ASSERT_TRUE(h.Data().Has(name));
  TUiScript s;
  // The empty password, "~Р~едактор вопросов", test 1; F8 and "Да"; the
  // editor menu's exit, then the main menu's.
  s.Key(kbEnter).Key(kbDown).Key(kbEnter).Type("1").Key(kbEnter);
  s.Key(kbF8).Key(kbLeft).Key(kbEnter);
  s.Key(kbEsc).Type("В").Key(kbEnd).Key(kbEnter);
  const TZuntaRun run = h.Run(std::move(s), {"/T"});
  EXPECT_TRUE(run.scriptFinished) << run.failure;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(h.Data().Has(name));
  EXPECT_EQ(h.Data().Read("Test001.jsn").find("picture"), std::string::npos);
  bank::TItemIndex index;
  index.LoadIndex(h.Folder());
  EXPECT_EQ(index.Count(), 1u);
}

}  // namespace

namespace {

TEST(PictureFlow, TheSessionViewOfTheStatisticsShowsThePictureOfTheAnswerInFocus) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  Attach(h, 0, test_pictures::PngBytes(4, 3, [](int x, int) { return x % 2 == 0 ? kRed : kBlue; }));
  // The pupil answers both items: the first answer, then "r".
  TUiScript pupil;
  ToFirstItem(pupil).Key(kbEnter).Key(kbEnter).Type("r").Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnd).Key(kbEnter);
  ASSERT_TRUE(h.Run(std::move(pupil)).scriptFinished);

  std::string inSession, inWhole;
  std::uint32_t shown = 0;
  bool goneForTheSecond = false;
  TUiScript s;
  // The empty password, "~С~татистика", the class, the test, the session.
  s.Key(kbEnter).Type("С").Key(kbEnter).Key(kbEnter).Key(kbEnter);
  s.Check([&](const TUiScreen& screen) {
     const TViewInfo modal = screen.Modal();
     const TViewInfo* picture = FindView(modal, "picture");
     ASSERT_NE(picture, nullptr);
     inSession = TextUtf8(*picture);
     // The middle of the picture's first column: red.
     const int factor = std::min((picture->Bounds.Width() - 4) / 4, (picture->Bounds.Height() - 4) / 3);
     const int left = picture->Bounds.A.X + (picture->Bounds.Width() - 4 * factor) / 2;
     const int top = picture->Bounds.A.Y + (picture->Bounds.Height() - 3 * factor) / 2;
     shown = screen.Buffer().ShownColor(left + factor / 2, top + factor / 2);
     EXPECT_TRUE(screen.SavePng(Saved("session_view")));
   })
      .Key(kbEnter)  // the answer whole
      .Check([&](const TUiScreen& screen) {
        const TViewInfo modal = screen.Modal();
        const TViewInfo* picture = FindView(modal, "picture");
        ASSERT_NE(picture, nullptr);
        inWhole = TextUtf8(*picture);
        EXPECT_TRUE(screen.Shows("Что на"));
        EXPECT_TRUE(screen.SavePng(Saved("whole_answer")));
      })
      .Key(kbEsc)
      .Key(kbDown)  // the fixed-answer item has no picture
      .Check([&](const TUiScreen& screen) { goneForTheSecond = FindView(screen.Modal(), "picture") == nullptr; });
  // The session's menu "~В~ыход", the results', the test and class lists, the main menu's exit.
  s.Key(kbEsc).Key(kbEnd).Key(kbEnter).Key(kbEsc).Key(kbEnd).Key(kbEnter).Key(kbEsc).Key(kbEsc).Key(kbEnd).Key(kbEnter);
  const TZuntaRun run = h.Run(std::move(s), {"/T"});
  EXPECT_TRUE(run.scriptFinished) << run.failure;
  EXPECT_EQ(inSession.substr(inSession.find(" of ")), " of 4x3");
  EXPECT_EQ(inWhole.substr(inWhole.find(" of ")), " of 4x3");
  EXPECT_EQ(shown, kRed);
  EXPECT_TRUE(goneForTheSecond);
}

}  // namespace

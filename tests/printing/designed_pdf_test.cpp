/*
 * Renders TDesignedReport values with RenderDesignedPdf and checks the finished PDF through the
 * poppler command-line tools: its text, fonts, title, embedded images and the colours of its
 * pixels. The fixture's Pages renders a report, writes it to a temporary folder, leaves its
 * location in `path` and returns the text of each page, so it has to run before any check that
 * reads `path`. The small builders supply headings and table rows. The closing test calls
 * SummaryOf on such rows directly and needs neither a PDF nor the tools.
 */
#include "printing/designed_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "printing/report_summary.h"
#include "support/pdf_text.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace printing;
using testing_support::PdfPageLines;

namespace {

// Fills the heading alone; each test then sets either Rows or Session, which decides whether it
// gets the class table or the account of one session.
TDesignedReport Heading() {
  TDesignedReport report;
  report.School = "МБОУ СОШ № 5 г. Тихвина";
  report.ClassName = "5А";
  report.Test = 7;
  report.TestTitle = "Дроби";
  report.Printed = "23.12.2026";
  return report;
}

// A row of a pupil who took the test, marked by the `true`. Marks are passed as text because some
// are letters or a dash and not numbers.
TPupilRow Session(std::string pupil, std::string mark, std::uint64_t earned, std::uint64_t possible, int attempt = 1) {
  return {std::move(pupil), true, "21.12.97", TPointsShown{earned, possible}, std::move(mark), attempt};
}

// The counterpart of Session for a pupil without a session: `false`, no points at all rather than
// 0 of 0, and attempt 0.
TPupilRow Absent(std::string pupil) { return {std::move(pupil), false, "", std::nullopt, "", 0}; }

// Looks for `text` inside single lines, so a phrase that the layout breaks over two lines is not
// found.
bool Has(const PdfPageLines& page, std::string_view text) {
  return std::any_of(page.begin(), page.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class DesignedPdf : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, so the bodies can call the tools
  // without checking for them again.
  void SetUp() override {
    if (!testing_support::HasPdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdffonts, pdfinfo) not installed";
  }
  // Writes the document and returns its pages' text.
  std::vector<PdfPageLines> Pages(const TDesignedReport& report, const std::string& name) {
    // A failed render is recorded but does not stop the helper: EXPECT is used because ASSERT
    // cannot return from a function that has a result, and the file is then written empty.
    const std::optional<std::string> pdf = RenderDesignedPdf(report, "5А Контрольная 7");
    EXPECT_TRUE(pdf);
    path = (folder.Path() / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the tools open the file.
    std::ofstream(path, std::ios::binary) << pdf.value_or("");
    // Kept beside the build for a look at its pages.
    const std::string picture = std::string(ZUNTA_BINARY_DIR) + "/" + name.substr(0, name.size() - 4);
    // Only pages 1 and 2 are drawn, however long the document is. The picture's name is `name`
    // without its last four characters, so `name` has to end in an extension such as ".pdf".
    EXPECT_EQ(
        testing_support::RunCommand({"pdftoppm", "-r", "60", "-png", "-f", "1", "-l", "2", path, picture}).exitCode, 0);
    return testing_support::PdfReadingText(path);
  }
  testing_support::TempFolder folder;
  std::string path;
};

}  // namespace

TEST_F(DesignedPdf, TheClassTableWithHeadingLegendAndSummaryInDejaVuSans) {
  TDesignedReport report = Heading();
  // Four pupils in five rows, since Петров has two attempts. Three took the test and two have a
  // mark. The letter of Петров's second attempt is no mark, so his 3 stands: (3 + 5) / 2 = 4,0.
  // The shares are those of the same two sessions: 7 of 12 is 58.33 % and 12 of 12 is 100 %, which
  // average to 79,2 %.
  report.Rows = {Absent("Иванов"), Session("Петров", "3", 7, 12), Session("Петров", "П", 2, 4, 2),
                 Session("Сидорова", "5", 12, 12), Session("Яковлев", "Н", 0, 0)};
  const std::vector<PdfPageLines> pages = Pages(report, "designed_results.pdf");
  ASSERT_EQ(pages.size(), 1u);
  const PdfPageLines& page = pages[0];
  for (const char* text : {"МБОУ СОШ № 5 г. Тихвина",
                           "Результаты контрольной 7",
                           "«Дроби»",
                           "Класс: 5А",
                           "Напечатано: 23.12.2026",
                           "Ученик",
                           "Баллы",
                           "Доля",
                           "Отметка",
                           "Попытка",
                           "работу не выполнял(а)",
                           "7 из 12",
                           "58 %",
                           "12 из 12",
                           "100 %",
                           "П — работа прервана учеником",
                           "Н — работа не закончена",
                           "Итоги",
                           "Выполняли работу: 3 из 4 учеников; с отметкой: 2",
                           "Средняя отметка: 4,0",
                           "Средняя доля баллов: 79,2 %",
                           "Страница 1 из 1"})
    EXPECT_TRUE(Has(page, text)) << text;
  // Sorted and stripped of repeats so that neither the order nor a font listed twice matters; the
  // comparison then demands exactly these two faces and no fallback font.
  std::vector<std::string> fonts = testing_support::PdfFontNames(path);
  std::sort(fonts.begin(), fonts.end());
  fonts.erase(std::unique(fonts.begin(), fonts.end()), fonts.end());
  EXPECT_EQ(fonts, (std::vector<std::string>{"DejaVuSans", "DejaVuSans-Bold"}));
  // The title is the second argument that Pages gives to RenderDesignedPdf, not a text taken from
  // the report.
  EXPECT_EQ(testing_support::PdfTitle(path), "5А Контрольная 7");
}

TEST_F(DesignedPdf, AManyPageClassRepeatsTheTableHeaderAndNumbersEveryPage) {
  TDesignedReport report = Heading();
  for (int i = 1; i <= 120; ++i) report.Rows.push_back(Session("Ученик номер " + std::to_string(i), "4", 9, 12));
  const std::vector<PdfPageLines> pages = Pages(report, "designed_many_pages.pdf");
  // 120 rows of 16 points take three pages; the summary may need one more.
  ASSERT_GE(pages.size(), 3u);
  // The total comes from the pages actually found, so the footer check holds whether the summary
  // fits on the third page or needs a fourth.
  const std::string of = " из " + std::to_string(pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(Has(pages[p], "Страница " + std::to_string(p + 1) + of));
    // From the fourth page on the column header is not demanded, because such a page may hold the
    // summary without any table row.
    EXPECT_TRUE(p >= 3 || Has(pages[p], "Попытка"));
    // Compares two truth values: the report's heading must be on the first page and must be absent
    // from every later one.
    EXPECT_EQ(Has(pages[p], "Результаты контрольной 7"), p == 0);
  }
  // The first, a middle and the last row. The name must end its line, because "Ученик номер 1" is
  // also the beginning of "Ученик номер 10" and a plain search would count those rows too. What is
  // counted is pages, so 1 means the row was neither lost nor repeated at a page break.
  for (int i : {1, 60, 120}) {
    const std::string name = "Ученик номер " + std::to_string(i);
    const auto shownOn = std::count_if(pages.begin(), pages.end(), [&](const PdfPageLines& page) {
      return std::any_of(page.begin(), page.end(),
                         [&](const std::string& line) { return line.ends_with(name) || line == name; });
    });
    EXPECT_EQ(shownOn, 1) << name;
  }
  EXPECT_TRUE(Has(pages.back(), "Итоги"));
  EXPECT_TRUE(Has(pages.back(), "Средняя отметка: 4,0"));
}

TEST_F(DesignedPdf, TheSessionAccountShowsEachItemWhole) {
  TDesignedReport report = Heading();
  const std::string longText =
      "Сколько будет одна вторая плюс одна третья? Запишите ответ обыкновенной дробью, сократив её, и не "
      "забудьте, что знаменатель пишется после косой черты; ответ вида 5/6 засчитывается.";
  // The total agrees with the items: 1 + 0.5 + 2 points give 3500 thousandths, shown as "3,5 из
  // 5", and 3.5 / 5 is the 70 %. The leading 3 is the sum of the whole points alone, 1 + 0 + 2.
  report.Session = TSessionAccount{
      "Петров",
      "Начало работы: 21.12.97  в 10:30",
      "Конец работы:  21.12.97  в 10:41",
      "Отметка за работу: 3",
      TPointsShown{3, 5, 3500},
      {{1, "Сколько будет 2+2?", "", "4", true, TPointsShown{1, 1}, nullptr},
       // A share of the points (partial credit) in thousandths.
       {2, longText, std::string(74, 'x') + "КОНЕЦ", "5/6", false, TPointsShown{0, 2, 500}, nullptr},
       {3, "Столица России?\nНапишите одним словом.", "", "Москва", true, TPointsShown{2, 2}, nullptr}}};
  const std::vector<PdfPageLines> pages = Pages(report, "designed_session.pdf");
  ASSERT_EQ(pages.size(), 1u);
  const PdfPageLines& page = pages[0];
  // The times are given with two spaces before «в» but are looked for with one. "КОНЕЦ" closes an
  // answer of 74 letters without a space to break at, so finding it shows that the end of an
  // unbreakable word is kept.
  for (const char* text :
       {"Ход выполнения контрольной 7", "Петров", "Начало работы: 21.12.97 в 10:30", "Отметка за работу: 3",
        "Баллы: 3,5 из 5 (70 %)", "Вопрос 1", "правильно, баллы: 1 из 1", "Вопрос 2", "неправильно, баллы: 0,5 из 2",
        "Правильный ответ: 5/6", "КОНЕЦ", "Правильный ответ: Москва", "Напишите одним словом.", "засчитывается."})
    EXPECT_TRUE(Has(page, text)) << text;
  // The long text is wrapped inside the page: no line of it runs on to its end.
  EXPECT_FALSE(Has(page, longText));
}

// The rectangle of a page rendered at 72 dpi (one pixel a point) whose
// pixels are near `rgb`: left, top, right, bottom (exclusive); all 0 when none is.
std::array<int, 4> AreaOfColour(const std::string& ppm, std::uint32_t rgb) {
  // "P6\nW H\n255\n" and the pixels, three bytes each.
  std::istringstream header(ppm);
  // Extraction stops right after the depth, and exactly one whitespace byte separates it from the
  // pixels, hence the + 1. An empty `ppm` leaves width and height at 0, so the loops do not run
  // and the result is all zeros.
  std::string magic;
  int width = 0, height = 0, depth = 0;
  header >> magic >> width >> height >> depth;
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  // Starts inside out, with left and top at their maximum and right and bottom at 0, so that the
  // first matching pixel sets all four edges.
  std::array<int, 4> area{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t at =
          start + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
      // Compares one channel: `i` is the byte within the pixel and `shift` the place of the same
      // channel in `rgb`. For 0xE01010 the red byte must be within 23 of 224. The tolerance allows
      // for small changes of colour in rendering.
      const auto near = [&](std::size_t i, int shift) {
        return std::abs(static_cast<unsigned char>(ppm[at + i]) - static_cast<int>(rgb >> shift & 0xFF)) < 24;
      };
      if (near(0, 16) && near(1, 8) && near(2, 0)) {
        // Right and bottom are one past the pixel, so that a width is simply right minus left.
        area = {std::min(area[0], x), std::min(area[1], y), std::max(area[2], x + 1), std::max(area[3], y + 1)};
      }
    }
  // A match sets the right edge to at least 1, so 0 here means that no pixel matched.
  if (area[2] == 0) return {0, 0, 0, 0};
  return area;
}

TEST_F(DesignedPdf, AnItemsPictureStandsBesideItsTextScaledToFitWithItsProportions) {
  // 40 x 20 pixels: the left half red, the right half blue.
  auto picture = std::make_shared<TReportPicture>();
  picture->Width = 40;
  picture->Height = 20;
  // Pixels go row by row from the top, each as 0xRRGGBB.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) picture->Pixels.push_back(x < 20 ? 0xE01010u : 0x1030C0u);
  TDesignedReport report = Heading();
  report.Session = TSessionAccount{
      "Петров",
      "Начало работы: 21.12.97  в 10:30",
      "Конец работы:  21.12.97  в 10:41",
      "Отметка за работу: 3",
      TPointsShown{1, 1},
      {{1, "Что на рисунке? Назовите цвета слева направо.", "", "красный, синий", true, TPointsShown{1, 1}, picture}}};
  const std::vector<PdfPageLines> pages = Pages(report, "designed_session_picture.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(Has(pages[0], "Что на рисунке?"));
  // The picture is in the document at its own pixels.
  const std::string images = testing_support::RunCommand({"pdfimages", "-list", path}).output;
  // The number of spaces follows the column layout of the pdfimages listing: width, height, colour
  // space.
  EXPECT_NE(images.find("   40    20  rgb"), std::string::npos) << images;
  // Drawn 170 points wide and so 85 high, at the right margin (48 points
  // from the page's right edge), red left of blue.
  const std::string ppm = testing_support::RunCommand({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", path}).output;
  // At 72 dpi a pixel is a point. The 170 by 85 picture splits into two squares of 85, and on a
  // page 595 points wide blue ends at 595 - 48 = 547, so red spans about 377 to 462. The
  // tolerances absorb blurred edges.
  const std::array<int, 4> red = AreaOfColour(ppm, 0xE01010), blue = AreaOfColour(ppm, 0x1030C0);
  EXPECT_NEAR(red[2] - red[0], 85, 2);
  EXPECT_NEAR(red[3] - red[1], 85, 2);
  EXPECT_NEAR(blue[2] - blue[0], 85, 2);
  EXPECT_NEAR(blue[2], 595 - 48, 2);
  EXPECT_NEAR(red[2], blue[0], 1);
  EXPECT_EQ(red[1], blue[1]);
}

TEST(ReportSummary, TheLatestMarkedSessionOfEachPupilCounts) {
  // Б counts with the 5 of attempt 2: it is later than the 3, and attempt 3 carries a letter
  // instead of a mark. Г took the test but has no mark, so Pupils is 5, TookIt 4 and Marked 3. The
  // marks are 5, 1 and 4, with shares of 100, 0 and 80 %.
  const std::vector<TPupilRow> rows = {Absent("А"),
                                       Session("Б", "3", 6, 10),
                                       Session("Б", "5", 10, 10, 2),
                                       Session("Б", "П", 0, 10, 3),
                                       Session("В", "1", 0, 10),
                                       Session("Г", "-", 0, 0),
                                       Session("Д", "4", 8, 10)};
  const TReportSummary summary = SummaryOf(rows);
  EXPECT_EQ(summary.Pupils, 5);
  EXPECT_EQ(summary.TookIt, 4);
  EXPECT_EQ(summary.Marked, 3);
  EXPECT_EQ(summary.MarkCounts, (std::array<int, 4>{1, 1, 0, 1}));  // 5, 4, 3, 2 with the 1
  ASSERT_TRUE(summary.AverageMark);
  EXPECT_DOUBLE_EQ(*summary.AverageMark, (5 + 1 + 4) / 3.0);
  ASSERT_TRUE(summary.AverageShare);
  EXPECT_DOUBLE_EQ(*summary.AverageShare, (100 + 0 + 80) / 3.0);
  // Without a marked session the average is left unset rather than 0, so there is no division by
  // zero marks.
  EXPECT_FALSE(SummaryOf({Absent("А")}).AverageMark);
}

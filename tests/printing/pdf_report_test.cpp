/*
 * Feeds RenderReportPdf the byte stream of a printed report, CP866 text with escape codes for
 * emphasis, line ends and form feeds, and reads the PDF back with the poppler tools. Render writes
 * the result to report.pdf in a temporary folder and returns its path, which the tests pass on to
 * ask for text, page count, fonts and title. One test leaves a picture in the build folder instead
 * of comparing text.
 */
#include "printing/pdf_report.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp866.h"
#include "support/pdf_text.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace printing;
using testing_support::PdfPageLines;

namespace {

// The literal is split because E is itself a hexadecimal digit: written together, "\x1BE" would be
// read as one escape. The F of the code below needs the same.
constexpr std::string_view kEmphasisOn =
    "\x1B"
    "E";
constexpr std::string_view kEmphasisOff =
    "\x1B"
    "F";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\x0C";

// The bytes of a results report: the emphasized title, an empty line, the
// lines, a form feed.
std::string ResultsReport(std::string_view titleUtf8, const std::vector<std::string_view>& linesUtf8) {
  std::string bytes;
  bytes.append(kEmphasisOn).append(cp866::FromUtf8(titleUtf8)).append(kEmphasisOff);
  bytes.append(kLineEnd).append(kLineEnd);
  for (const auto line : linesUtf8) bytes.append(cp866::FromUtf8(line)).append(kLineEnd);
  // The line end after the form feed is part of the stream; it must not open another page by
  // itself.
  bytes.append(kFormFeed).append(kLineEnd);
  return bytes;
}

class PdfReport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HasPdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdffonts, pdfinfo) not installed";
  }
  // Each call overwrites the same report.pdf, so a path from an earlier call shows the latest
  // document.
  std::string Render(std::string_view bytes, const TReportInfo& report = {std::string("9А"_cp), 5}) {
    const auto pdf = RenderReportPdf(bytes, report);
    // EXPECT, because ASSERT cannot be used in a function that returns a value; after a failure an
    // empty file is written and the checks go on.
    EXPECT_TRUE(pdf.has_value());
    Dir.Write("report.pdf", pdf.value_or(""));
    return Dir.PathOf("report.pdf");
  }
  testing_support::TempFolder Dir;
};

}  // namespace

TEST_F(PdfReport, TheTextIsTheReportsLinesInCyrillicWithTheTitleInBold) {
  const std::string pdf =
      Render(ResultsReport("9А /Контрольная  5", {
                                                     "Иванов Иван              5  Отметка за работу: 5",
                                                     "Петрова Анна             4  Работа ПРЕРВАНА !",
                                                     "Ёлкин Пётр №3 ░▒▓│┤╡",
                                                 }));
  // Runs of spaces must survive, as the columns are aligned with them. The empty second line comes
  // from the two line ends after the title, and the third text line covers Ё, № and the
  // box-drawing characters of the code page.
  EXPECT_EQ(testing_support::PdfText(pdf), (std::vector<PdfPageLines>{{
                                               "9А /Контрольная  5",
                                               "",
                                               "Иванов Иван              5  Отметка за работу: 5",
                                               "Петрова Анна             4  Работа ПРЕРВАНА !",
                                               "Ёлкин Пётр №3 ░▒▓│┤╡",
                                           }}));
  EXPECT_EQ(testing_support::PdfPageCount(pdf), 1);  // nothing printed after the form feed: no second sheet
  const auto fonts = testing_support::PdfFontNames(pdf);
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), "DejaVuSansMono-Bold"), fonts.end());
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), "DejaVuSansMono"), fonts.end());
  // The document title differs from the printed heading, which has a slash and two spaces. Its
  // class and number match the TReportInfo that Render passes by default.
  EXPECT_EQ(testing_support::PdfTitle(pdf), "9А Контрольная 5");
}

TEST_F(PdfReport, WithoutEmphasisThereIsNoBoldFace) {
  const std::string pdf = Render(std::string(cp866::FromUtf8("Конец работы")) + "\r\n");
  const auto fonts = testing_support::PdfFontNames(pdf);
  // The expected list is built as long as the actual one, so this says that every font is the
  // regular face, however many entries are listed. Two empty lists would also be equal, hence the
  // next check.
  EXPECT_EQ(fonts, std::vector<std::string>(fonts.size(), "DejaVuSansMono"));
  EXPECT_FALSE(fonts.empty());
}

TEST_F(PdfReport, AFormFeedStartsANewPage) {
  // The line end after the first form feed adds no empty line above «вторая», and the one after
  // the last adds no third page.
  const std::string pdf = Render(cp866::FromUtf8("первая\r\n\x0C\r\nвторая\r\n\x0C\r\n"));
  EXPECT_EQ(testing_support::PdfPageCount(pdf), 2);
  EXPECT_EQ(testing_support::PdfText(pdf), (std::vector<PdfPageLines>{{"первая"}, {"вторая"}}));
}

TEST_F(PdfReport, AnEmptyReportIsOneBlankPage) {
  // Nothing comes before the form feed, yet one page is still made, so the document is never
  // without pages.
  const std::string pdf = Render("\x0C\r\n");
  EXPECT_EQ(testing_support::PdfPageCount(pdf), 1);
  EXPECT_EQ(testing_support::PdfText(pdf), (std::vector<PdfPageLines>{{}}));
}

// Leaves the first page as a picture in the build folder, to be looked at.
TEST_F(PdfReport, FirstPageAsPicture) {
  // Emphasis is switched on before the name and off only after the next line, so the bold state
  // has to last across a line end.
  std::string session = "\r\n";
  session.append(kEmphasisOn).append(cp866::FromUtf8("Иванов Иван               9А")).append(kLineEnd);
  session.append(cp866::FromUtf8("Контрольная  5")).append(kEmphasisOff).append(kLineEnd);
  session.append(cp866::FromUtf8("Начало работы: 23.12.2026  10:15")).append(kLineEnd).append(kLineEnd);
  session.append(cp866::FromUtf8("Ход выполнения работы:")).append(kLineEnd);
  session.append(cp866::FromUtf8(" Вопрос  1 выполнен ПРАВИЛЬНО")).append(kLineEnd);
  session.append(cp866::FromUtf8(" Вопрос  2 выполнен НЕПРАВИЛЬНО")).append(kLineEnd);
  session.append(cp866::FromUtf8("   Неправильный ответ: 12")).append(kLineEnd);
  session.append(kLineEnd).append(cp866::FromUtf8("Конец работы: 23.12.2026  10:20")).append(kLineEnd);
  session.append(cp866::FromUtf8("Отметка за работу: 4")).append(kLineEnd).append(kLineEnd);
  const std::string pdf = Render(session);
  // Outside the temporary folder, so the picture outlasts the test; each run replaces it.
  const std::filesystem::path out = std::filesystem::path(ZUNTA_BINARY_DIR) / "test-output";
  std::filesystem::create_directories(out);
  // With -singlefile pdftoppm adds no page number, so the output is exactly pdf_report_page.png,
  // the name checked below.
  const auto result = testing_support::RunCommand(
      {"pdftoppm", "-png", "-r", "100", "-singlefile", pdf, (out / "pdf_report_page").string()});
  EXPECT_EQ(result.exitCode, 0);
  // file_size throws when the picture is missing. The limit only shows that something was drawn,
  // not that it looks right.
  EXPECT_GT(std::filesystem::file_size(out / "pdf_report_page.png"), 1000u);
}

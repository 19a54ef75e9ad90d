#include "printing/pdf_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/cp866.h"
#include "support/pdf_text.h"
#include "support/printer_checks.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace printing;
using testing_support::PrintReport;
using testing_support::Reduced;

namespace {

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

const FixedClock kClock({2026, 12, 23}, {10, 15, 0, 0});
const ReportInfo kClass9A{std::string("9А"_cp), 5};

}  // namespace

TEST(ReportFileStem, ClassTestAndDateWithNothingUnsafeOfTheClassName) {
  struct {
    const char* description;
    std::string classUtf8;
    int test;
    const char* stem;
  } const cases[] = {
      {"a class", "9А", 5, "9А_контрольная_05_2026-12-23"},
      {"a test of two digits", "11Б", 42, "11Б_контрольная_42_2026-12-23"},
      {"blanks", "9 А класс", 5, "9_А_класс_контрольная_05_2026-12-23"},
      {"a path in the class name", "../../etc/passwd", 5, "etc_passwd_контрольная_05_2026-12-23"},
      {"a hidden name", ".9А", 5, "9А_контрольная_05_2026-12-23"},
      {"an option", "-rf", 5, "rf_контрольная_05_2026-12-23"},
      {"characters a file system refuses", "a\\b:c*d?e\"f<g>h|i", 5, "a_b_c_d_e_f_g_h_i_контрольная_05_2026-12-23"},
      {"control characters",
       "a\x01"
       "b\x7F",
       5, "a_b_контрольная_05_2026-12-23"},
      {"nothing left of the class name", "/..", 5, "контрольная_05_2026-12-23"},
      {"no test", "9А", 0, "9А_2026-12-23"},
      {"a long name is cut", std::string(60, 'x'), 5,
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx_контрольная_05_2026-12-23"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(ReportFileStem({cp866::FromUtf8(c.classUtf8), c.test}, {2026, 12, 23}), c.stem);
  }
}

class PdfPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HasPdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdffonts, pdfinfo) not installed";
  }
  testing_support::TempFolder dir_;
};

TEST_F(PdfPrinterTest, AFileIsReplacedByEachReportAndNothingElseIsLeft) {
  PdfPrinter printer(dir_ / "report.pdf", kClock);
  PrintReport(printer, kClass9A, cp866::FromUtf8("первый\r\n"));
  PrintReport(printer, kClass9A, cp866::FromUtf8("второй\r\n"));
  EXPECT_EQ(testing_support::PdfText(dir_.PathOf("report.pdf")),
            (std::vector<testing_support::PdfPageLines>{{"второй"}}));
  EXPECT_EQ(Names(dir_.Path()), std::set<std::string>{"report.pdf"});
}

TEST_F(PdfPrinterTest, ACancelledReportWritesNothing) {
  PdfPrinter printer(dir_ / "report.pdf", kClock);
  PrintReport(printer, kClass9A, "half", false);
  EXPECT_TRUE(Names(dir_.Path()).empty());
}

TEST_F(PdfPrinterTest, AReportWithoutAByteIsAnEmptySheet) {
  PdfPrinter printer(dir_ / "report.pdf", kClock);
  PrintReport(printer, kClass9A, "");
  EXPECT_EQ(testing_support::PdfText(dir_.PathOf("report.pdf")), (std::vector<testing_support::PdfPageLines>{{}}));
}

TEST_F(PdfPrinterTest, ALinkInPlaceOfTheFileIsReplacedNotFollowed) {
  dir_.Write("elsewhere", "kept");
  ASSERT_EQ(::symlink(dir_.PathOf("elsewhere").c_str(), dir_.PathOf("report.pdf").c_str()), 0);
  PdfPrinter printer(dir_ / "report.pdf", kClock);
  PrintReport(printer, kClass9A, "text\r\n");
  EXPECT_EQ(dir_.Read("elsewhere"), "kept");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir_ / "report.pdf")));
}

TEST_F(PdfPrinterTest, AFolderGetsANewFilePerReportAndNoFileIsOverwritten) {
  dir_.Write("9А_контрольная_05_2026-12-23.pdf", "someone's file");
  PdfPrinter printer(dir_.Path(), kClock);
  PrintReport(printer, kClass9A, cp866::FromUtf8("первый\r\n"));
  PrintReport(printer, kClass9A, cp866::FromUtf8("второй\r\n"));
  PrintReport(printer, {std::string("10Б"_cp), 7}, cp866::FromUtf8("третий\r\n"));
  EXPECT_EQ(Names(dir_.Path()),
            (std::set<std::string>{"9А_контрольная_05_2026-12-23.pdf", "9А_контрольная_05_2026-12-23_2.pdf",
                                   "9А_контрольная_05_2026-12-23_3.pdf", "10Б_контрольная_07_2026-12-23.pdf"}));
  EXPECT_EQ(dir_.Read("9А_контрольная_05_2026-12-23.pdf"), "someone's file");
  EXPECT_EQ(testing_support::PdfText(dir_.PathOf("9А_контрольная_05_2026-12-23_3.pdf")),
            (std::vector<testing_support::PdfPageLines>{{"второй"}}));
}

TEST_F(PdfPrinterTest, IsNotReadyWhereNoFileCanBeWritten) {
  dir_.Write("plain", "");
  for (const auto& path : {dir_ / "missing" / "report.pdf", dir_ / "missing" / "", dir_ / "plain" / "report.pdf"}) {
    SCOPED_TRACE(path.string());
    PdfPrinter printer(path, kClock);
    printer.BeginReport(kClass9A);
    EXPECT_EQ(Reduced(printer.Status()), 0x18);
    printer.EndReport(true);
  }
  EXPECT_EQ(Names(dir_.Path()), std::set<std::string>{"plain"});
}

TEST_F(PdfPrinterTest, BecomesReadyWhenTheFolderAppears) {
  PdfPrinter printer(dir_ / "out" / "", kClock);
  printer.BeginReport(kClass9A);
  EXPECT_EQ(Reduced(printer.Status()), 0x18);
  std::filesystem::create_directory(dir_ / "out");
  EXPECT_EQ(Reduced(printer.Status()), 0);  // the teacher's OK after making it
  printer.Send('x');
  printer.EndReport(true);
  EXPECT_EQ(Names(dir_ / "out"), std::set<std::string>{"9А_контрольная_05_2026-12-23.pdf"});
}

TEST_F(PdfPrinterTest, TheFileGetsTheModeTheUsersMaskAllows) {
  const mode_t previous = ::umask(027);
  PdfPrinter printer(dir_ / "report.pdf", kClock);
  PrintReport(printer, kClass9A, "text\r\n");
  ::umask(previous);
  struct stat info {};
  ASSERT_EQ(::stat(dir_.PathOf("report.pdf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

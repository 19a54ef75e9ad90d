/*
 * Drives TPdfPrinter over targets in a temporary folder and checks what is left on disk and what
 * EndReport tells. A report goes through BeginReport, a readiness check by Status, the bytes, and
 * EndReport, which puts the file in place or returns a failure text. A target that names a file is
 * replaced by each report, while a folder gets a newly named file for each. Many tests compare the
 * whole folder listing, so a leftover working file fails them as well.
 */
#include "printing/pdf_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/cp866.h"
#include "support/immutable_file.h"
#include "support/pdf_text.h"
#include "support/printer_checks.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace printing;
using testing_support::PrintBytes;
using testing_support::PrintReport;
using testing_support::Reduced;

namespace {

// Lists the folder itself without descending, and includes whatever is there, so comparing the set
// also catches unexpected files.
std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Fixed because the date becomes part of the file names in a folder target: this one gives
// "2026-12-23".
const TFixedClock kClock({2026, 12, 23}, {10, 15, 0, 0});
// The class is held in CP866, while file names show it in UTF-8; the number 5 appears there as
// "05".
const TReportInfo kClass9A{std::string("9А"_cp), 5};

}  // namespace

class PdfPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HasPdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdffonts, pdfinfo) not installed";
  }
  testing_support::TempFolder Dir;
};

TEST_F(PdfPrinterTest, AFileIsReplacedByEachReportAndNothingElseIsLeft) {
  TPdfPrinter printer(Dir / "report.pdf", kClock);
  PrintReport(printer, kClass9A, cp866::FromUtf8("первый\r\n"));
  PrintReport(printer, kClass9A, cp866::FromUtf8("второй\r\n"));
  // Only the second report's text is there: the file is replaced, not appended to.
  EXPECT_EQ(testing_support::PdfText(Dir.PathOf("report.pdf")),
            (std::vector<testing_support::PdfPageLines>{{"второй"}}));
  EXPECT_EQ(Names(Dir.Path()), std::set<std::string>{"report.pdf"});
}

TEST_F(PdfPrinterTest, ACancelledReportWritesNothing) {
  TPdfPrinter printer(Dir / "report.pdf", kClock);
  // The bytes are sent, but the last argument ends the report as cancelled, so the empty folder
  // shows that no partial file stays behind.
  PrintReport(printer, kClass9A, "half", false);
  EXPECT_TRUE(Names(Dir.Path()).empty());
}

TEST_F(PdfPrinterTest, AReportWithoutAByteIsAnEmptySheet) {
  TPdfPrinter printer(Dir / "report.pdf", kClock);
  PrintReport(printer, kClass9A, "");
  // The inner braces are one page without lines; an empty outer list would mean a document without
  // pages.
  EXPECT_EQ(testing_support::PdfText(Dir.PathOf("report.pdf")), (std::vector<testing_support::PdfPageLines>{{}}));
}

TEST_F(PdfPrinterTest, ALinkInPlaceOfTheFileIsReplacedNotFollowed) {
  Dir.Write("elsewhere", "kept");
  ASSERT_EQ(::symlink(Dir.PathOf("elsewhere").c_str(), Dir.PathOf("report.pdf").c_str()), 0);
  TPdfPrinter printer(Dir / "report.pdf", kClock);
  PrintReport(printer, kClass9A, "text\r\n");
  EXPECT_EQ(Dir.Read("elsewhere"), "kept");
  // symlink_status looks at the entry itself. Plain status would follow a link that was still
  // there and report its target as a regular file, so the check would pass wrongly.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Dir / "report.pdf")));
}

TEST_F(PdfPrinterTest, AFolderGetsANewFilePerReportAndNoFileIsOverwritten) {
  // Takes the name the first report would get, so the two reports move on to the endings _2 and
  // _3. The 10Б report has a free name and gets no number.
  Dir.Write("9А_контрольная_05_2026-12-23.pdf", "someone's file");
  TPdfPrinter printer(Dir.Path(), kClock);
  PrintReport(printer, kClass9A, cp866::FromUtf8("первый\r\n"));
  PrintReport(printer, kClass9A, cp866::FromUtf8("второй\r\n"));
  PrintReport(printer, {std::string("10Б"_cp), 7}, cp866::FromUtf8("третий\r\n"));
  EXPECT_EQ(Names(Dir.Path()),
            (std::set<std::string>{"9А_контрольная_05_2026-12-23.pdf", "9А_контрольная_05_2026-12-23_2.pdf",
                                   "9А_контрольная_05_2026-12-23_3.pdf", "10Б_контрольная_07_2026-12-23.pdf"}));
  EXPECT_EQ(Dir.Read("9А_контрольная_05_2026-12-23.pdf"), "someone's file");
  EXPECT_EQ(testing_support::PdfText(Dir.PathOf("9А_контрольная_05_2026-12-23_3.pdf")),
            (std::vector<testing_support::PdfPageLines>{{"второй"}}));
}

TEST_F(PdfPrinterTest, IsNotReadyWhereNoFileCanBeWritten) {
  Dir.Write("plain", "");
  // In turn: a file in a folder that does not exist, a missing folder as the target (the empty
  // last part leaves a trailing separator), and a path that runs through a plain file.
  for (const auto& path : {Dir / "missing" / "report.pdf", Dir / "missing" / "", Dir / "plain" / "report.pdf"}) {
    SCOPED_TRACE(path.string());
    TPdfPrinter printer(path, kClock);
    printer.BeginReport(kClass9A);
    EXPECT_EQ(Reduced(printer.Status()), 0x18);
    // A report whose end comes without a byte sent meets its printer there.
    EXPECT_EQ(printer.EndReport(true).Failure, "Принтер не готов к работе");
  }
  // The missing folder has not been created on the way either.
  EXPECT_EQ(Names(Dir.Path()), std::set<std::string>{"plain"});
}

TEST_F(PdfPrinterTest, BecomesReadyWhenTheFolderAppears) {
  // The trailing separator marks the target as a folder although nothing exists there yet; without
  // it "out" would read as a file name.
  TPdfPrinter printer(Dir / "out" / "", kClock);
  printer.BeginReport(kClass9A);
  EXPECT_EQ(Reduced(printer.Status()), 0x18);
  std::filesystem::create_directory(Dir / "out");
  // The same report goes from not ready to ready without a new BeginReport, so readiness has to be
  // looked up on each call and not remembered.
  EXPECT_EQ(Reduced(printer.Status()), 0);  // the teacher's OK after making it
  printer.Send("x");
  printer.EndReport(true);
  EXPECT_EQ(Names(Dir / "out"), std::set<std::string>{"9А_контрольная_05_2026-12-23.pdf"});
}

TEST_F(PdfPrinterTest, TheFileGetsTheModeTheUsersMaskAllows) {
  // A new file asks for 0666 at most, and 0666 without the bits of 027 is 0640. The mask belongs
  // to the whole process, so it is put back right after the report and before the assertions,
  // which may leave the test early.
  const mode_t previous = ::umask(027);
  TPdfPrinter printer(Dir / "report.pdf", kClock);
  PrintReport(printer, kClass9A, "text\r\n");
  ::umask(previous);
  // `struct` is needed because a function is called stat as well.
  struct stat info {};
  ASSERT_EQ(::stat(Dir.PathOf("report.pdf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(PdfPrinterTest, AReportThatWentOutTellsNoFailure) {
  TPdfPrinter printer(Dir / "report.pdf", kClock);
  printer.BeginReport(kClass9A);
  PrintBytes(printer, "text\r\n");
  EXPECT_EQ(printer.EndReport(true).Failure, "");
}

// The file is written whole beside its place and renamed there at the end of
// the report, after every readiness check: a rename the system refuses fails
// the report, which says so, and the file there before stays as it was.
TEST_F(PdfPrinterTest, ARenameRefusedAtTheEndFailsTheReportAndKeepsTheFileThatWasThere) {
  const std::string why = testing_support::TImmutableFile::WhyUnavailable(Dir.Path());
  if (!why.empty()) GTEST_SKIP() << "Skipped: " << why;
  Dir.Write("report.pdf", "the report before");
  // Made only after the old content is written, since an immutable file takes no more writing, and
  // kept in scope until the last check.
  const testing_support::TImmutableFile kept(Dir / "report.pdf");
  ASSERT_TRUE(kept.Held());
  TPdfPrinter printer(Dir / "report.pdf", kClock);
  printer.BeginReport(kClass9A);
  PrintBytes(printer, "text\r\n");
  const TReportOutcome outcome = printer.EndReport(true);
  EXPECT_EQ(outcome.Failure, "Файл " + Dir.PathOf("report.pdf") + " не записан: Operation not permitted");
  EXPECT_EQ(Dir.Read("report.pdf"), "the report before");
  // The working file that could not be renamed has been removed as well.
  EXPECT_EQ(Names(Dir.Path()), std::set<std::string>{"report.pdf"});
}

// The folder the report goes to is gone once the report was found ready: it
// fails at its end, in a file of its own and in a folder of reports alike.
TEST_F(PdfPrinterTest, AFolderGoneBeforeTheEndFailsTheReport) {
  // The two targets fail with different texts: one names the file, the other the folder, whose
  // path keeps its trailing slash in the message.
  struct {
    const char* Description;
    std::filesystem::path Target;
    std::string Failure;
  } const cases[] = {
      {"a file", Dir / "out" / "report.pdf",
       "Файл " + Dir.PathOf("out/report.pdf") + " не записан: No such file or directory"},
      {"a folder of reports", Dir / "out" / "",
       "Файл PDF не создан в папке " + Dir.PathOf("out/") + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    std::filesystem::create_directory(Dir / "out");
    TPdfPrinter printer(c.Target, kClock);
    printer.BeginReport(kClass9A);
    PrintBytes(printer, "text\r\n");
    // remove throws on a folder that is not empty, so this line also requires that nothing has
    // been written into "out" before EndReport.
    std::filesystem::remove(Dir / "out");
    EXPECT_EQ(printer.EndReport(true).Failure, c.Failure);
    EXPECT_TRUE(Names(Dir.Path()).empty());
  }
}

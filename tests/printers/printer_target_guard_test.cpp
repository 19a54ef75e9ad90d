#include "printers/printer_target_guard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/clock.h"
#include "printers/open_printer.h"
#include "support/printer_checks.h"
#include "support/printing_sources.h"
#include "support/temp_folder.h"

using namespace platform;
using testing_support::Reduced;
using testing_support::TempFolder;

namespace {

// The data files of these tests: the log and the index.
bool IsTestDataFile(std::string_view name) {
  return SameIgnoringAsciiCase(name, "Statist.prn") || SameIgnoringAsciiCase(name, "Indexes.Dat");
}

const std::string kLog = "one session\n";
const std::string kIndex(19, '\x01');

// A data folder `data` with the log, the index and a folder for reports, and
// `other` beside it with links into it.
struct TFolders {
  TFolders() {
    std::filesystem::create_directories(Top / "data" / "reports");
    std::filesystem::create_directories(Top / "other");
    Top.Write("data/Statist.prn", kLog);
    Top.Write("data/Indexes.Dat", kIndex);
    std::filesystem::create_symlink(Top / "data" / "Statist.prn", Top / "other" / "log-link");
    std::filesystem::create_symlink(Top / "data", Top / "other" / "data-link");
    std::filesystem::create_symlink(Top / "data" / "Missing.prn", Top / "other" / "dangling");
    std::filesystem::create_hard_link(Top / "data" / "Statist.prn", Top / "other" / "hard-link");
  }
  TDataFolderFiles Files() const { return {Top / "data", &IsTestDataFile}; }
  TempFolder Top;
};

}  // namespace

TEST(PrinterTarget, IsRefusedWhenItIsOneOfTheDataFoldersFilesByNameLinkOrInode) {
  const TFolders folders;
  const struct {
    const char* Target;    // under the top folder
    const char* DataFile;  // the file named in the refusal; nullptr: allowed
  } cases[] = {
      {"data/Statist.prn", "Statist.prn"}, {"data/STATIST.PRN", "STATIST.PRN"},
      {"data/indexes.dat", "indexes.dat"}, {"data/reports/../Statist.prn", "Statist.prn"},
      {"other/log-link", "Statist.prn"},   {"other/data-link/Indexes.Dat", "Indexes.Dat"},
      {"other/hard-link", "Statist.prn"},  {"data/reports", nullptr},
      {"data/reports/", nullptr},          {"data", nullptr},
      {"data/report.prn", nullptr},        {"data/reports/Statist.prn", nullptr},
      {"other/Statist.prn", nullptr},      {"other/dangling", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target);
    const std::filesystem::path target = folders.Top.Path() / c.Target;
    const std::optional<std::string> why = WhyTargetIsADataFile(target, folders.Files());
    ASSERT_EQ(why.has_value(), c.DataFile != nullptr) << why.value_or("");
    if (!why) continue;
    EXPECT_EQ(*why, target.string() + " - это файл данных zunta " + c.DataFile +
                        "; отчёт испортил бы его, поэтому принтер не печатает (укажите в ZUNTA_PRINTER другой файл)");
  }
  EXPECT_FALSE(WhyTargetIsADataFile(folders.Top / "data/Statist.prn", {folders.Top / "data", nullptr}));
}

// zunta names its data folder "." and a target may be relative to it.
TEST(PrinterTarget, ARelativeTargetIsTakenFromTheCurrentFolder) {
  const TFolders folders;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folders.Top / "data");
  const bool refused = WhyTargetIsADataFile("statist.prn", {".", &IsTestDataFile}).has_value();
  const bool beside = WhyTargetIsADataFile("../other/Statist.prn", {".", &IsTestDataFile}).has_value();
  std::filesystem::current_path(before);
  EXPECT_TRUE(refused);
  EXPECT_FALSE(beside);
}

// The port of a refused target reads as not ready for every report, creates,
// appends or replaces nothing, never loads the printing module for it, and
// says why once.
TEST(PrinterTarget, ARefusedPortIsNotReadyWritesNothingAndSaysWhyOnce) {
  const TFolders folders;
  const TFixedClock clock({2026, 12, 23}, {10, 15, 0, 0});
  const std::string data = folders.Top.PathOf("data");
  for (const std::string& setting :
       {"file:" + data + "/Statist.prn", "file:" + data + "/INDEXES.DAT", "pdf:" + data + "/Indexes.Dat",
        "dev:" + data + "/Statist.prn", "file:" + folders.Top.PathOf("other/hard-link")}) {
    SCOPED_TRACE(setting);
    testing_support::CountingPrintingPorts printing(ZUNTA_BINARY_DIR);
    std::vector<std::string> complaints;
    const TPrinterTargetGuard guard{folders.Files(), [&](const std::string& why) { complaints.push_back(why); }};
    const auto printer = OpenPrinter(setting.c_str(), clock, printing, guard);
    for (int report = 0; report < 2; ++report) {
      printer->BeginReport({"9A", 5});
      EXPECT_EQ(Reduced(printer->Status()), 0x18);
      EXPECT_EQ(Reduced(printer->Send("x")), 0x18);
      printer->Push();
      EXPECT_EQ(Reduced(printer->Status()), 0x18);
      printer->EndReport(true);
    }
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_NE(complaints[0].find("файл данных zunta"), std::string::npos) << complaints[0];
    EXPECT_EQ(printing.Asked(), 0);
    EXPECT_EQ(folders.Top.Read("data/Statist.prn"), kLog);
    EXPECT_EQ(folders.Top.Read("data/Indexes.Dat"), kIndex);
  }
}

// The same guard lets a report go to a folder inside the data folder and to
// any file that is none of its files.
TEST(PrinterTarget, AFolderInsideTheDataFolderAndOtherFilesPrint) {
  const TFolders folders;
  const TFixedClock clock({2026, 12, 23}, {10, 15, 0, 0});
  testing_support::CountingPrintingPorts printing(ZUNTA_BINARY_DIR);
  std::vector<std::string> complaints;
  const TPrinterTargetGuard guard{folders.Files(), [&](const std::string& why) { complaints.push_back(why); }};
  const auto pdf = OpenPrinter(("pdf:" + folders.Top.PathOf("data/reports")).c_str(), clock, printing, guard);
  testing_support::PrintReport(*pdf, {"9A", 5}, "x\r\n");
  EXPECT_TRUE(folders.Top.Has("data/reports/9A_контрольная_05_2026-12-23.pdf")) << printing.Complaints();
  const auto file = OpenPrinter(("file:" + folders.Top.PathOf("data/report.prn")).c_str(), clock, printing, guard);
  testing_support::PrintReport(*file, {"9A", 5}, "x\r\n");
  EXPECT_EQ(folders.Top.Read("data/report.prn"), "x\r\n");
  EXPECT_TRUE(complaints.empty());
}

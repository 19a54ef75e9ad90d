#include "printers/printing_module.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/pdf_text.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

using namespace platform;
using testing_support::RunCommand;
using testing_support::TempFolder;

namespace {

const std::filesystem::path kBuild = ZUNTA_BINARY_DIR;
const std::filesystem::path kBuiltModule = kBuild / "zunta-printing.so";

std::filesystem::path Foreign(const std::string& kind) {
  return kBuild / "tests" / "foreign" / ("foreign_printing_" + kind + ".so");
}

// The module at `places`, with every complaint it makes kept.
struct LoadedModule {
  explicit LoadedModule(std::vector<std::filesystem::path> places)
      : module(std::move(places), [this](const std::string& why) { complaints.push_back(why); }) {}
  std::vector<std::string> complaints;
  PrintingModule module;
};

}  // namespace

TEST(PrintingModule, IsLookedForWhereTheInstallationPutsItThenBesideTheProgram) {
  const auto places = PrintingModulePlaces("/opt/school/bin/zunta");
  ASSERT_EQ(places.size(), 2u);
  EXPECT_TRUE(places[0].is_absolute());
  EXPECT_EQ(places[0], places[0].lexically_normal());
  EXPECT_EQ(places[0].filename(), "zunta-printing.so");
  EXPECT_NE(places[0].parent_path(), "/opt/school/bin");
  EXPECT_EQ(places[1], "/opt/school/bin/zunta-printing.so");
  // Never relative to the current folder.
  EXPECT_TRUE(PrintingModulePlaces("zunta").empty());
  EXPECT_TRUE(PrintingModulePlaces("").empty());
  EXPECT_EQ(RunningProgram().filename(), "printing_tests");
}

// Each case puts something at dir/zunta-printing.so (or nothing) and is
// refused with a complaint that says why, told once.
TEST(PrintingModule, RefusesWhatIsNotThisBuildsModuleOrCouldHaveBeenChangedByOthers) {
  using Setup = std::function<std::filesystem::path(const TempFolder&)>;
  const auto copy = [](const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to);
    return to;
  };
  struct {
    const char* description;
    Setup setup;
    const char* why;
  } const cases[] = {
      {"missing", [](const TempFolder& dir) { return dir / "zunta-printing.so"; }, "не найден модуль печати"},
      {"not a module",
       [](const TempFolder& dir) {
         dir.Write("zunta-printing.so", "not a shared object");
         return dir / "zunta-printing.so";
       },
       "модуль печати не загружен"},
      {"another interface",
       [&](const TempFolder& dir) { return copy(Foreign("other_interface"), dir / "zunta-printing.so"); },
       "не подходит к этой программе"},
      {"another program version",
       [&](const TempFolder& dir) { return copy(Foreign("other_version"), dir / "zunta-printing.so"); },
       "не подходит к этой программе"},
      {"no entry point", [&](const TempFolder& dir) { return copy(Foreign("no_entry"), dir / "zunta-printing.so"); },
       "не подходит к этой программе"},
      {"writable by all",
       [&](const TempFolder& dir) {
         const auto module = copy(kBuiltModule, dir / "zunta-printing.so");
         ::chmod(module.c_str(), 0666);
         return module;
       },
       "открыт для записи всем"},
      {"in a folder writable by all",
       [&](const TempFolder& dir) {
         const auto module = copy(kBuiltModule, dir / "shared" / "zunta-printing.so");
         ::chmod((dir / "shared").c_str(), 01777);
         return module;
       },
       "открыт для записи всем"},
      {"a link to one in a folder writable by all",
       [&](const TempFolder& dir) {
         copy(kBuiltModule, dir / "shared" / "zunta-printing.so");
         ::chmod((dir / "shared").c_str(), 01777);
         std::filesystem::create_symlink(dir / "shared" / "zunta-printing.so", dir / "zunta-printing.so");
         return dir / "zunta-printing.so";
       },
       "открыт для записи всем"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    TempFolder dir;
    LoadedModule loaded({c.setup(dir)});
    EXPECT_EQ(loaded.module.Ports(), nullptr);
    EXPECT_EQ(loaded.module.Ports(), nullptr);
    ASSERT_EQ(loaded.complaints.size(), 1u);
    EXPECT_NE(loaded.complaints[0].find(c.why), std::string::npos) << loaded.complaints[0];
  }
}

TEST(PrintingModule, RefusesAModuleOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "Skipped: only root can give a file to another user";
  TempFolder dir;
  std::filesystem::copy_file(kBuiltModule, dir / "zunta-printing.so");
  ASSERT_EQ(::chown((dir / "zunta-printing.so").c_str(), 65534, 65534), 0);
  LoadedModule loaded({dir / "zunta-printing.so"});
  EXPECT_EQ(loaded.module.Ports(), nullptr);
  ASSERT_EQ(loaded.complaints.size(), 1u);
  EXPECT_NE(loaded.complaints[0].find("принадлежит другому пользователю"), std::string::npos) << loaded.complaints[0];
}

// The first place that holds a file decides: a module that is there but
// unfit is reported, not passed over for another one.
TEST(PrintingModule, LoadsTheFirstPlaceThatHoldsAFileAndNoOther) {
  TempFolder dir;
  LoadedModule beside({dir / "missing.so", kBuiltModule});
  const PrintingPorts* ports = beside.module.Ports();
  ASSERT_NE(ports, nullptr) << (beside.complaints.empty() ? "" : beside.complaints[0]);
  EXPECT_EQ(ports->interface, kPrintingPortsInterface);
  EXPECT_EQ(beside.module.Ports(), ports);
  EXPECT_TRUE(beside.complaints.empty());

  LoadedModule unfit({Foreign("other_version"), kBuiltModule});
  EXPECT_EQ(unfit.module.Ports(), nullptr);
  ASSERT_EQ(unfit.complaints.size(), 1u);
  EXPECT_NE(unfit.complaints[0].find(Foreign("other_version").filename().string()), std::string::npos);
}

// The program's own way: printer_probe opens the printer as zunta does and
// finds the module from its own folder.
class PrinterProbe : public ::testing::Test {
 protected:
  void SetUp() override { ::unsetenv("ZUNTA_PRINTER"); }
  static testing_support::CommandResult Print(const std::filesystem::path& probe, const std::string& setting) {
    return RunCommand({probe.string(),
                       "\x1B"
                       "E9A\x1B"
                       "F\r\n\x0C\r\n"},
                      {"ZUNTA_PRINTER=" + setting});
  }
  TempFolder dir_;
};

TEST_F(PrinterProbe, BesideTheBuildTreesModuleAReportBecomesAPdf) {
  const auto result = Print(kBuild / "printer_probe", "pdf:" + dir_.PathOf("report.pdf"));
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(result.output, "printed\n");
  EXPECT_EQ(result.errors, "");
  ASSERT_TRUE(dir_.Has("report.pdf"));
  EXPECT_EQ(dir_.Read("report.pdf").substr(0, 5), "%PDF-");
  if (testing_support::HasPdfTools()) {
    const auto pages = testing_support::PdfText(dir_.PathOf("report.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], testing_support::PdfPageLines{"9A"});
  }
}

TEST_F(PrinterProbe, WithoutTheModulePdfAndCupsAreNotReadyAndTheProgramSaysWhy) {
  const std::filesystem::path probe = dir_ / "printer_probe";
  std::filesystem::copy_file(kBuild / "printer_probe", probe);
  for (const std::string& setting : {"pdf:" + dir_.PathOf("report.pdf"), std::string("cups:dotmatrix")}) {
    SCOPED_TRACE(setting);
    const auto result = Print(probe, setting);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "not ready 18\n");
    EXPECT_NE(result.errors.find("не найден модуль печати"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find(dir_.PathOf("zunta-printing.so")), std::string::npos) << result.errors;
  }
  EXPECT_FALSE(dir_.Has("report.pdf"));
  // The raw ports need no module, and nothing is said about it.
  const auto raw = Print(probe, "file:" + dir_.PathOf("report.prn"));
  EXPECT_EQ(raw.exitCode, 0) << raw.errors;
  EXPECT_EQ(raw.errors, "");
  EXPECT_EQ(dir_.Read("report.prn"),
            "\x1B"
            "E9A\x1B"
            "F\r\n\x0C\r\n");
}

// An installation that a user other than root made (make install into a
// folder of a lab's administrator) prints for everyone who runs it.
TEST_F(PrinterProbe, AModuleOfTheOwnerOfTheProgramIsLoaded) {
  if (::geteuid() != 0) GTEST_SKIP() << "Skipped: only root can give files to another user";
  for (const char* name : {"printer_probe", "zunta-printing.so"}) {
    std::filesystem::copy_file(kBuild / name, dir_ / name);
    ASSERT_EQ(::chown(dir_.PathOf(name).c_str(), 65534, 65534), 0);
  }
  const auto result = Print(dir_ / "printer_probe", "pdf:" + dir_.PathOf("report.pdf"));
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  EXPECT_TRUE(dir_.Has("report.pdf"));
}

/*
 * Checks how the printing module is found, examined and loaded, on three levels: the list of
 * places worked out from the program's path, TPrintingModule given places directly, and the
 * separate program printer_probe run as a child process. A refusal shows as null from Ports
 * together with one complaint, which TLoadedModule collects. Modules are copied into temporary
 * folders before their mode or owner is changed, so the build's own module is left as it is. Tests
 * that need another owner run only as root.
 */
#include "printers/printing_module.h"

#include <dlfcn.h>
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

// Gives the path of a specially built module: "other_version" becomes
// tests/foreign/foreign_printing_other_version.so in the build folder.
std::filesystem::path Foreign(const std::string& kind) {
  return kBuild / "tests" / "foreign" / ("foreign_printing_" + kind + ".so");
}

// The module at `places`, with every complaint it makes kept.
struct TLoadedModule {
  explicit TLoadedModule(std::vector<std::filesystem::path> places)
      : Module(std::move(places), [this](const std::string& why) { Complaints.push_back(why); }) {}
  // Declared before Module because members are built in this order and destroyed in reverse: the
  // callback writes here, so the list has to exist for as long as Module does. The callback also
  // holds `this`, so an instance must stay where it was made.
  std::vector<std::string> Complaints;
  TPrintingModule Module;
};

}  // namespace

TEST(PrintingModule, IsLookedForWhereTheInstallationPutsItThenBesideTheProgram) {
  const auto places = PrintingModulePlaces("/opt/school/bin/zunta");
  ASSERT_EQ(places.size(), 2u);
  EXPECT_TRUE(places[0].is_absolute());
  EXPECT_EQ(places[0], places[0].lexically_normal());
  EXPECT_EQ(places[0].filename(), "zunta-printing.so");
  // The first place has to differ from the program's own folder, which is the second; otherwise
  // both entries would mean the same file.
  EXPECT_NE(places[0].parent_path(), "/opt/school/bin");
  EXPECT_EQ(places[1], "/opt/school/bin/zunta-printing.so");
  // Never relative to the current folder.
  EXPECT_TRUE(PrintingModulePlaces("zunta").empty());
  EXPECT_TRUE(PrintingModulePlaces("").empty());
  // The running program is this test binary, so the expected name changes with the name of its
  // build target.
  EXPECT_EQ(RunningProgram().filename(), "printing_tests");
}

// Each case puts something at dir/zunta-printing.so (or nothing) and is
// refused with a complaint that says why, told once.
TEST(PrintingModule, RefusesWhatIsNotThisBuildsModuleOrCouldHaveBeenChangedByOthers) {
  using TSetup = std::function<std::filesystem::path(const TempFolder&)>;
  // Creates the parent folder first, which the cases with "shared" rely on, and returns the target
  // so that a case can hand it on as the place to try.
  const auto copy = [](const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to);
    return to;
  };
  // Setup prepares a folder and returns the path to try; Why is a part of the complaint and not
  // its full text.
  struct {
    const char* Description;
    TSetup Setup;
    const char* Why;
  } const cases[] = {
      {"missing", [](const TempFolder& dir) { return dir / "zunta-printing.so"; }, "не найден модуль печати"},
      {"not a module",
       [](const TempFolder& dir) {
         // The file exists, so the search succeeds and the refusal comes from loading it.
         dir.Write("zunta-printing.so", "not a shared object");
         return dir / "zunta-printing.so";
       },
       "модуль печати не загружен"},
      {"another interface",
       [&](const TempFolder& dir) { return copy(Foreign("other_interface"), dir / "zunta-printing.so"); },
       "не подходит к этой программе"},
      {"the interface before this one, left installed",
       [&](const TempFolder& dir) { return copy(Foreign("previous_interface"), dir / "zunta-printing.so"); },
       "не подходит к этой программе"},
      {"another program version",
       [&](const TempFolder& dir) { return copy(Foreign("other_version"), dir / "zunta-printing.so"); },
       "не подходит к этой программе"},
      {"no entry point", [&](const TempFolder& dir) { return copy(Foreign("no_entry"), dir / "zunta-printing.so"); },
       "не подходит к этой программе"},
      {"writable by all",
       [&](const TempFolder& dir) {
         // chmod sets exactly these bits, whatever the umask. 0666 lets the group write too, yet
         // the complaint expected is the one about everybody, so that finding takes precedence.
         const auto module = copy(kBuiltModule, dir / "zunta-printing.so");
         ::chmod(module.c_str(), 0666);
         return module;
       },
       "открыт для записи всем"},
      {"in a folder writable by all",
       [&](const TempFolder& dir) {
         // The module keeps its own mode and only the folder is opened. The leading 1 is the
         // sticky bit, as on /tmp, and it does not make the folder acceptable.
         const auto module = copy(kBuiltModule, dir / "shared" / "zunta-printing.so");
         ::chmod((dir / "shared").c_str(), 01777);
         return module;
       },
       "открыт для записи всем"},
      {"writable by its group",
       [&](const TempFolder& dir) {
         // Group write without write for others, which has to give the separate complaint about
         // the group.
         const auto module = copy(kBuiltModule, dir / "zunta-printing.so");
         ::chmod(module.c_str(), 0664);
         return module;
       },
       "открыт для записи группе"},
      {"in a folder writable by its group",
       [&](const TempFolder& dir) {
         // Again only the folder is changed: whoever may write to it could put another file under
         // the module's name.
         const auto module = copy(kBuiltModule, dir / "shared" / "zunta-printing.so");
         ::chmod((dir / "shared").c_str(), 0775);
         return module;
       },
       "открыт для записи группе"},
      {"a link to one in a folder writable by all",
       [&](const TempFolder& dir) {
         // The link lies in a folder with ordinary rights, so the refusal shows that the place the
         // link leads to is examined and not just the link's own folder.
         copy(kBuiltModule, dir / "shared" / "zunta-printing.so");
         ::chmod((dir / "shared").c_str(), 01777);
         std::filesystem::create_symlink(dir / "shared" / "zunta-printing.so", dir / "zunta-printing.so");
         return dir / "zunta-printing.so";
       },
       "открыт для записи всем"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    // A new folder for each case, because the cases use the same file name and copy_file throws
    // when its target exists.
    TempFolder dir;
    TLoadedModule loaded({c.Setup(dir)});
    EXPECT_EQ(loaded.Module.Ports(), nullptr);
    // Asked a second time on purpose: the answer stays null, and the single complaint required
    // below shows that it is not repeated.
    EXPECT_EQ(loaded.Module.Ports(), nullptr);
    ASSERT_EQ(loaded.Complaints.size(), 1u);
    EXPECT_NE(loaded.Complaints[0].find(c.Why), std::string::npos) << loaded.Complaints[0];
  }
}

// What the case of the interface before this one is refused for: its entry
// is there, but only under that interface's symbol version, so the program
// never calls it.
TEST(PrintingModule, AModuleOfTheInterfaceBeforeHasItsEntryUnderThatInterfacesVersionOnly) {
  // Loaded directly with dlopen, past the checks of TPrintingModule, to look at its symbols.
  // RTLD_LOCAL keeps them from being used to resolve symbols of libraries loaded later.
  void* module = ::dlopen(Foreign("previous_interface").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << ::dlerror();
  using TEntry = const TPrintingPorts* (*)();
  // dlvsym finds a symbol only under the version named. The literal goes with the interface number
  // kPrintingPortsInterface - 1 expected below, so the two have to move together when the
  // interface is raised.
  const auto entry = reinterpret_cast<TEntry>(::dlvsym(module, kPrintingPortsEntry, "ZUNTA_PRINTING_1"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry()->Interface, kPrintingPortsInterface - 1);
  EXPECT_EQ(::dlvsym(module, kPrintingPortsEntry, kPrintingPortsEntryVersion), nullptr);
  ::dlclose(module);
}

TEST(PrintingModule, RefusesAModuleOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "Skipped: only root can give a file to another user";
  TempFolder dir;
  std::filesystem::copy_file(kBuiltModule, dir / "zunta-printing.so");
  // 65534 only has to be an id other than root's, under which this test runs.
  ASSERT_EQ(::chown((dir / "zunta-printing.so").c_str(), 65534, 65534), 0);
  TLoadedModule loaded({dir / "zunta-printing.so"});
  EXPECT_EQ(loaded.Module.Ports(), nullptr);
  ASSERT_EQ(loaded.Complaints.size(), 1u);
  EXPECT_NE(loaded.Complaints[0].find("принадлежит другому пользователю"), std::string::npos) << loaded.Complaints[0];
}

// The first place that holds a file decides: a module that is there but
// unfit is reported, not passed over for another one.
TEST(PrintingModule, LoadsTheFirstPlaceThatHoldsAFileAndNoOther) {
  TempFolder dir;
  // missing.so does not exist, so it is passed over without a complaint and the second place is
  // used.
  TLoadedModule beside({dir / "missing.so", kBuiltModule});
  const TPrintingPorts* ports = beside.Module.Ports();
  ASSERT_NE(ports, nullptr) << (beside.Complaints.empty() ? "" : beside.Complaints[0]);
  EXPECT_EQ(ports->Interface, kPrintingPortsInterface);
  // The same pointer again: a repeated call returns the ports already obtained.
  EXPECT_EQ(beside.Module.Ports(), ports);
  EXPECT_TRUE(beside.Complaints.empty());

  // The good module in second place must not be used: the file found first is refused, and the
  // search ends there.
  TLoadedModule unfit({Foreign("other_version"), kBuiltModule});
  EXPECT_EQ(unfit.Module.Ports(), nullptr);
  ASSERT_EQ(unfit.Complaints.size(), 1u);
  EXPECT_NE(unfit.Complaints[0].find(Foreign("other_version").filename().string()), std::string::npos);
}

// The program's own way: printer_probe opens the printer as zunta does and
// finds the module from its own folder.
class PrinterProbe : public ::testing::Test {
 protected:
  // Drops a printer setting inherited from the shell, so that it cannot mix with the one Print
  // hands to the child process.
  void SetUp() override { ::unsetenv("ZUNTA_PRINTER"); }
  // Runs the probe with the report's bytes as its argument and the printer chosen through the
  // environment. The literal is split after each \x1B because the E and F that follow are
  // hexadecimal digits.
  static testing_support::CommandResult Print(const std::filesystem::path& probe, const std::string& setting) {
    return RunCommand({probe.string(),
                       "\x1B"
                       "E9A\x1B"
                       "F\r\n\x0C\r\n"},
                      {"ZUNTA_PRINTER=" + setting});
  }
  TempFolder Dir;
};

TEST_F(PrinterProbe, BesideTheBuildTreesModuleAReportBecomesAPdf) {
  const auto result = Print(kBuild / "printer_probe", "pdf:" + Dir.PathOf("report.pdf"));
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(result.output, "printed\n");
  EXPECT_EQ(result.errors, "");
  ASSERT_TRUE(Dir.Has("report.pdf"));
  EXPECT_EQ(Dir.Read("report.pdf").substr(0, 5), "%PDF-");
  // Only reading the page text needs poppler, so the checks above run without it.
  if (testing_support::HasPdfTools()) {
    const auto pages = testing_support::PdfText(Dir.PathOf("report.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], testing_support::PdfPageLines{"9A"});
  }
}

TEST_F(PrinterProbe, WithoutTheModulePdfAndCupsAreNotReadyAndTheProgramSaysWhy) {
  // Copied alone into an empty folder, so that no module lies beside it. The case also relies on
  // there being none at the installed place, which is looked at first.
  const std::filesystem::path probe = Dir / "printer_probe";
  std::filesystem::copy_file(kBuild / "printer_probe", probe);
  for (const std::string& setting : {"pdf:" + Dir.PathOf("report.pdf"), std::string("cups:dotmatrix")}) {
    SCOPED_TRACE(setting);
    const auto result = Print(probe, setting);
    EXPECT_EQ(result.exitCode, 1);
    // The same status value that the printer tests compare with 0x18, here printed in hexadecimal.
    EXPECT_EQ(result.output, "not ready 18\n");
    EXPECT_NE(result.errors.find("не найден модуль печати"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find(Dir.PathOf("zunta-printing.so")), std::string::npos) << result.errors;
  }
  EXPECT_FALSE(Dir.Has("report.pdf"));
  // The raw ports need no module, and nothing is said about it.
  const auto raw = Print(probe, "file:" + Dir.PathOf("report.prn"));
  EXPECT_EQ(raw.exitCode, 0) << raw.errors;
  EXPECT_EQ(raw.errors, "");
  // The raw port passes the bytes through unchanged, escape codes and form feed included.
  EXPECT_EQ(Dir.Read("report.prn"),
            "\x1B"
            "E9A\x1B"
            "F\r\n\x0C\r\n");
}

// The module's constructor runs with the rights of the account that loads
// it: a module (or a program beside it) of another account, say a pupil's
// copy of an installation, is never loaded, whoever owns the program.
TEST_F(PrinterProbe, AModuleOfAnotherAccountIsNotLoadedEvenBesideThatAccountsProgram) {
  if (::geteuid() != 0) GTEST_SKIP() << "Skipped: only root can give files to another user";
  // Program and module get the same owner, so comparing the module's owner with the program's
  // would find nothing wrong. The refusal expected below can only come from comparing it with the
  // account that runs the probe, here root.
  for (const char* name : {"printer_probe", "zunta-printing.so"}) {
    std::filesystem::copy_file(kBuild / name, Dir / name);
    ASSERT_EQ(::chown(Dir.PathOf(name).c_str(), 65534, 65534), 0);
  }
  const auto result = Print(Dir / "printer_probe", "pdf:" + Dir.PathOf("report.pdf"));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.output, "not ready 18\n");
  EXPECT_NE(result.errors.find(Dir.PathOf("zunta-printing.so") + " принадлежит другому пользователю"),
            std::string::npos)
      << result.errors;
  EXPECT_FALSE(Dir.Has("report.pdf"));
}

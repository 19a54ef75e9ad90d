// Runs the built program itself: its real output, exit code and own path.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/param_name.h"
#include "support/temp_folder.h"

namespace {

// The macro has to expand to a string literal, because it is joined to the name at compile time.
const std::string kKorvel = ZUNTA_BINARY_DIR "/korvel";

// Spelled out in full, so the program's output is compared byte for byte with fixed text, carriage
// returns included.
const std::string kBanner =
    "\r\nRuntime Error 200 fixer for Borland Pascal programs\r\n"
    "Changes the delay-loop divisor in place; size, date and time are kept.\r\n\r\n";

std::string Reported(const std::string& message) { return kBanner + "\r\n" + message + "\r\n\r\n"; }

using TScratchFolder = testing_support::TempFolder;

struct TProgramRun {
  std::string Output;
  int ExitCode = -1;
};

// Starts the program with `parameters`, its standard output going to a file
// in `folder`, and waits for it.
TProgramRun RunKorvel(const TScratchFolder& folder, const std::vector<std::string>& parameters) {
  const std::string outputPath = folder.PathOf("stdout.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> arguments = {kKorvel};
  arguments.insert(arguments.end(), parameters.begin(), parameters.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  TProgramRun run;
  pid_t child = 0;
  const int spawned = posix_spawn(&child, kKorvel.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << kKorvel;
    return run;
  }
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  run.Output = folder.Read("stdout.txt");
  return run;
}

std::string Capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

TEST(KorvelProgram, WithoutParameterShowsBannerAndUsage) {
  TScratchFolder folder;
  const TProgramRun run = RunKorvel(folder, {});
  EXPECT_EQ(run.Output, kBanner + "Usage: KORVEL <executable_filename>\r\n\r\n");
  EXPECT_EQ(run.ExitCode, 0);
}

TEST(KorvelProgram, PatchesOnceThenKnowsTheFileIsPatched) {
  TScratchFolder folder;
  std::string before(70000, 'x');
  const std::string unpatched = "\xF7\xD0\xF7\xD2\xB9\x37";
  before.replace(65517, unpatched.size(), unpatched);
  folder.Write("game.exe", before);
  const std::string path = folder.PathOf("game.exe");
  const timespec times[2] = {{1100000000, 0}, {1200000000, 424242424}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

  const TProgramRun first = RunKorvel(folder, {path});
  EXPECT_EQ(first.Output, Reported("Program " + Capitals(path) + " successfully patched !"));
  EXPECT_EQ(first.ExitCode, 0);
  const TProgramRun second = RunKorvel(folder, {path});
  EXPECT_EQ(second.Output, Reported("File " + Capitals(path) + " has already been patched with KORVEL."));
  EXPECT_EQ(second.ExitCode, 0);

  std::string expected = before;
  expected[65522] = '\x7E';
  EXPECT_TRUE(folder.Read("game.exe") == expected);
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_size, 70000);
  EXPECT_EQ(after.st_mtim.tv_sec, 1200000000);
  EXPECT_EQ(after.st_mtim.tv_nsec, 424242424);
}

TEST(KorvelProgram, ReportsAMissingFileWithExitCodeZero) {
  TScratchFolder folder;
  const TProgramRun run = RunKorvel(folder, {"c:\\prog\\game.exe"});
  EXPECT_EQ(run.Output, Reported("Error: File C:\\PROG\\GAME.EXE not found. "));
  EXPECT_EQ(run.ExitCode, 0);
}

class KorvelSelfGuardTest : public testing::TestWithParam<std::string> {};

// The program's own name, wherever it is said to be and however it is
// spelt, is refused before any file is looked at.
TEST_P(KorvelSelfGuardTest, RefusesToPatchItself) {
  TScratchFolder folder;
  const std::string parameter = GetParam().empty() ? kKorvel : folder.PathOf(GetParam());
  const TProgramRun run = RunKorvel(folder, {parameter});
  EXPECT_EQ(run.Output, Reported("Error: This executable won't patch itself !")) << parameter;
  EXPECT_EQ(run.ExitCode, 0);
}

// The empty parameter stands for the path the program was started by.
INSTANTIATE_TEST_SUITE_P(Cases, KorvelSelfGuardTest,
                         testing::Values("", "korvel", "KORVEL", "sub/folder/KorVel", "a:\\dos\\KORVEL"),
                         [](const testing::TestParamInfo<std::string>& parameter) {
                           return parameter.param.empty() ? std::string("path_it_was_started_by")
                                                          : testing_support::ParamName(parameter.param);
                         });

TEST(KorvelProgram, SelfGuardLeavesAnExistingCopyAlone) {
  TScratchFolder folder;
  const std::string copy = std::string("MZ\xF7\xD0\xF7\xD2\xB9\x37\x00", 9);
  folder.Write("Korvel", copy);
  const TProgramRun run = RunKorvel(folder, {folder.PathOf("Korvel")});
  EXPECT_EQ(run.Output, Reported("Error: This executable won't patch itself !"));
  EXPECT_TRUE(folder.Read("Korvel") == copy);
}

}  // namespace

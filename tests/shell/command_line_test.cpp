/*
 * Checks how ParseCommandLine turns the parameters into a mode and perhaps a new password. No
 * parameter means pupil mode, and a single one starting with /T or -T, in either case, teacher
 * mode. The other forms tried are usage errors, even /T with a second parameter after it.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "platform/cp866.h"

using shell::ParseCommandLine;
using shell::TCommandLine;
using TOutcome = TCommandLine::TOutcome;

TEST(CommandLine, EveryFormOfTheSwitch) {
  struct Case {
    std::vector<std::string> parameters;
    TOutcome outcome;
    bool newPassword;
    std::string password;
  };
  // A password counts only if the colon comes right after the letter: /T:abc gives ABC, /Tx:abc
  // gives none, and neither does /T: with nothing behind it. It is upper-cased, Cyrillic included,
  // and cut to ten characters, so fifteen letters leave ABCDEFGHIJ.
  const Case cases[] = {
      {{}, TOutcome::kPupilMode, false, ""},
      {{"/T"}, TOutcome::kTeacherMode, false, ""},
      {{"/t"}, TOutcome::kTeacherMode, false, ""},
      {{"-T"}, TOutcome::kTeacherMode, false, ""},
      {{"-t"}, TOutcome::kTeacherMode, false, ""},
      {{"/T:"}, TOutcome::kTeacherMode, false, ""},
      {{"/T:abc"}, TOutcome::kTeacherMode, true, "ABC"},
      {{"/t:abcdefghijklmno"}, TOutcome::kTeacherMode, true, "ABCDEFGHIJ"},
      {{std::string("/T:пароль"_cp)}, TOutcome::kTeacherMode, true, std::string("ПАРОЛЬ"_cp)},
      {{"/Tx"}, TOutcome::kTeacherMode, false, ""},
      {{"/Tx:abc"}, TOutcome::kTeacherMode, false, ""},
      {{"T"}, TOutcome::kUsageError, false, ""},
      {{"/X"}, TOutcome::kUsageError, false, ""},
      {{"/"}, TOutcome::kUsageError, false, ""},
      {{"+T"}, TOutcome::kUsageError, false, ""},
      {{"/T", "x"}, TOutcome::kUsageError, false, ""},
      {{"a", "b", "c"}, TOutcome::kUsageError, false, ""},
  };
  for (const auto& c : cases) {
    const std::string shown = c.parameters.empty() ? "(none)" : c.parameters.front();
    const TCommandLine result = ParseCommandLine(c.parameters);
    EXPECT_EQ(result.Outcome, c.outcome) << shown;
    EXPECT_EQ(result.NewPasswordGiven, c.newPassword) << shown;
    EXPECT_EQ(result.NewPassword, c.password) << shown;
  }
}

// The command line of zunta: no parameter (pupil mode), or the teacher switch
// /T, -T, /t or -t, optionally followed by a colon and a new password.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct TCommandLine {
  enum class TOutcome { kPupilMode, kTeacherMode, kUsageError };
  TOutcome Outcome = TOutcome::kPupilMode;
  bool NewPasswordGiven = false;
  // The new password as it will be stored: upper-cased, at most 10 characters.
  std::string NewPassword;
};

// Examines the parameters (cp866 texts, without the program name).
TCommandLine ParseCommandLine(const std::vector<std::string>& parameters);

// The longest teacher password, in characters.
inline constexpr std::size_t kMaxPasswordLength = 10;

}  // namespace shell

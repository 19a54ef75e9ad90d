#include "shell/command_line.h"

#include "text/text_utils.h"

namespace shell {

TCommandLine ParseCommandLine(const std::vector<std::string>& parameters) {
  TCommandLine result;
  if (parameters.empty()) return result;
  if (parameters.size() > 1) {
    result.Outcome = TCommandLine::TOutcome::kUsageError;
    return result;
  }
  const std::string& p = parameters.front();
  if (p.size() < 2 || (p[0] != '-' && p[0] != '/') || (p[1] != 't' && p[1] != 'T')) {
    result.Outcome = TCommandLine::TOutcome::kUsageError;
    return result;
  }
  result.Outcome = TCommandLine::TOutcome::kTeacherMode;
  // "/T", "/T:" and "/T" followed by anything but a colon ask for teacher mode
  // only; "/T:" followed by text also gives a new password.
  if (p.size() > 3 && p[2] == ':') {
    result.NewPasswordGiven = true;
    result.NewPassword = p.substr(3);
    kit::UpCaseStr866(result.NewPassword);
    if (result.NewPassword.size() > kMaxPasswordLength) result.NewPassword.resize(kMaxPasswordLength);
  }
  return result;
}

}  // namespace shell

// The command line of zunta: the input is split at its zero bytes into the
// parameters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "require.h"
#include "shell/command_line.h"
#include "text/text_utils.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parameters;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    parameters.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }

  const shell::TCommandLine line = shell::ParseCommandLine(parameters);
  using TOutcome = shell::TCommandLine::TOutcome;
  Require(parameters.size() <= 1 || line.Outcome == TOutcome::kUsageError);
  Require(!parameters.empty() || line.Outcome == TOutcome::kPupilMode);
  if (line.Outcome == TOutcome::kTeacherMode) {
    const std::string& p = parameters.front();
    Require((p[0] == '/' || p[0] == '-') && (p[1] == 't' || p[1] == 'T'));
  }
  // A new password only with teacher mode, upper-cased and within its limit.
  if (line.NewPasswordGiven) {
    Require(line.Outcome == TOutcome::kTeacherMode);
    Require(!line.NewPassword.empty() && line.NewPassword.size() <= shell::kMaxPasswordLength);
    std::string upper = line.NewPassword;
    kit::UpCaseStr866(upper);
    Require(upper == line.NewPassword);
  } else {
    Require(line.NewPassword.empty());
  }
  return 0;
}

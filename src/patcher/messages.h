// The texts the patcher writes. Every line ends in CR LF.
#pragma once

#include <string>
#include <string_view>

namespace patcher {

enum class TMessageKind {
  kFileNotFound = 1,  // cannot be opened for reading and writing
  kPatched = 2,
  kAlreadyPatched = 3,
  kNoPatchNeeded = 4,
  kOwnExecutable = 5,
  // Failures the patcher detects beyond those five; the file is left as the
  // message says.
  kNoReadBuffer,      // the read buffer could not be allocated
  kReadFailed,        // a read during the scan failed
  kTimesUnreadable,   // the file times could not be read before writing
  kWriteFailed,       // writing the patched bytes failed
  kTimesNotRestored,  // patched, but the file times could not be put back
  kNotSaved,          // the change could not be made durable
  kEmptyName,         // the parameter names no file at all
};

inline constexpr std::string_view kLineEnd = "\r\n";

// The banner: an empty line, the two title lines and an empty line.
std::string Banner();
// The usage line and an empty line, written when no file is named.
std::string UsageText();
// The message of `kind` without line ends; `shownName` is the file name as
// shown to the user.
std::string MessageLine(TMessageKind kind, std::string_view shownName);
// The report that ends every run after the banner: an empty line, the
// message line and another empty line. The caller ends the run with exit
// code 0 after writing it.
std::string ReportAndStop(TMessageKind kind, std::string_view shownName);

}  // namespace patcher

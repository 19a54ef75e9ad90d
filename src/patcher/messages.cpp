#include "patcher/messages.h"

namespace patcher {

namespace {

std::string Line(std::string_view text) {
  std::string line(text);
  line += kLineEnd;
  return line;
}

// Copies all three parts, so the result does not depend on the views staying alive.
std::string Joined(std::string_view before, std::string_view name, std::string_view after) {
  std::string text(before);
  text += name;
  text += after;
  return text;
}

}  // namespace

std::string Banner() {
  return Line("") + Line("Runtime Error 200 fixer for Borland Pascal programs") +
         Line("Changes the delay-loop divisor in place; size, date and time are kept.") + Line("");
}

std::string UsageText() { return Line("Usage: KORVEL <executable_filename>") + Line(""); }

std::string MessageLine(TMessageKind kind, std::string_view shownName) {
  switch (kind) {
    case TMessageKind::kFileNotFound: return Joined("Error: File ", shownName, " not found. ");
    case TMessageKind::kPatched: return Joined("Program ", shownName, " successfully patched !");
    case TMessageKind::kAlreadyPatched: return Joined("File ", shownName, " has already been patched with KORVEL.");
    case TMessageKind::kNoPatchNeeded: return Joined("File ", shownName, " does not require a patch");
    case TMessageKind::kOwnExecutable: return "Error: This executable won't patch itself !";
    case TMessageKind::kNoReadBuffer:
      return Joined("Error: Not enough memory to read file ", shownName, "; it has not been changed.");
    case TMessageKind::kReadFailed:
      return Joined("Error: File ", shownName, " could not be read; it has not been changed.");
    case TMessageKind::kTimesUnreadable:
      return Joined("Error: The date and time of file ", shownName, " could not be read; it has not been changed.");
    case TMessageKind::kWriteFailed:
      return Joined("Error: File ", shownName, " could not be written; it has not been patched.");
    case TMessageKind::kTimesNotRestored:
      return Joined("Error: File ", shownName, " was patched, but its date and time could not be kept.");
    case TMessageKind::kEmptyName: return "Error: The file name is empty; name the executable to patch.";
    case TMessageKind::kNotSaved:
      return Joined("Error: File ", shownName, " may not be patched: the change could not be saved to disk.");
  }
  return Joined("Error: File ", shownName, " could not be patched.");
}

// Only returns the text and ends nothing itself. For Patched and A.EXE it gives an empty line,
// "Program A.EXE successfully patched !" and another empty line.
std::string ReportAndStop(TMessageKind kind, std::string_view shownName) {
  return Line("") + Line(MessageLine(kind, shownName)) + Line("");
}

}  // namespace patcher

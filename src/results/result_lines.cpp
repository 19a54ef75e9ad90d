#include "results/result_lines.h"

#include <algorithm>

#include "data/people/name_list.h"
#include "data/session/log_kinds.h"
#include "data/session/mark.h"
#include "data/session/session_log.h"
#include "platform/cp866.h"
#include "text/formatter.h"

namespace stats {
namespace {

// Where the counter of a later session and its mark stand (from 0).
constexpr std::size_t kCounterColumn = 27;
constexpr std::size_t kCounterMarkColumn = 29;

}  // namespace

char MarkSign(const session::TSessionRecord& session) {
  if (session.Interrupted) return kUnfinishedSign;
  const std::string_view endText = session.Answers.empty() ? std::string_view() : session.Answers.front();
  if (endText.empty()) return ' ';  // the log is cut inside the session
  if (endText.front() == session::lmAbort) return kAbandonedSign;
  if (endText == std::string{session::lmMark, session::kNoMarkDigit}) return kNoMarkSign;
  // A field of width 1 keeps the last character of the end text: the digit.
  const std::string shown = FormatStr("%1s", {endText});
  const char sign = shown.front();
  // A log that holds no digit there shows nothing rather than a control code.
  return static_cast<unsigned char>(sign) < 0x20 ? ' ' : sign;
}

std::string ResultLineText(std::string_view pupilName, const session::TSessionRecord& session, int counter) {
  const std::string mark(1, MarkSign(session));
  std::string line = FormatStr("%-27s    Отметка: %1s  от %02d.%02d.%02d"_cp,
                               {pupilName, mark, session.Start.Day, session.Start.Month, session.Start.Year});
  if (counter > 0) {
    // Right-aligned in two characters; of a longer counter its first two digits.
    std::string digits = std::to_string(counter);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), ' ');
    line.replace(kCounterColumn, 2, digits.substr(0, 2));
    line[kCounterMarkColumn] = kSessionCounterMark;
  }
  return line;
}

bool IsSessionOf(const session::TSessionRecord& session, std::string_view pupilName, std::string_view className) {
  // The writer is given the pupil's name as picked, its first 25 characters.
  const std::string_view picked = pupilName.substr(0, std::min(pupilName.size(), people::kMaxNameLength));
  return session.Header == session::StartText(picked, className);
}

bool TResultLines::Add(TResultLine line) {
  const auto at = std::upper_bound(lines_.begin(), lines_.end(), line.LineText,
                                   [](const std::string& text, const TResultLine& l) { return text < l.LineText; });
  if (!line.Session && at != lines_.begin() && std::prev(at)->LineText == line.LineText) return false;
  lines_.insert(at, std::move(line));
  return true;
}

std::vector<std::string> TResultLines::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(lines_.size());
  for (const TResultLine& line : lines_) texts.push_back(line.LineText);
  return texts;
}

std::string PupilOfLine(const TResultLine& line) {
  std::string name = line.LineText.substr(0, std::min(line.LineText.size(), kNameColumnLength));
  const std::size_t kept = name.find_last_not_of(' ');
  return kept == std::string::npos ? std::string() : name.substr(0, kept + 1);
}

int AttemptOf(const TResultLines& lines, std::size_t at) {
  const TResultLine& line = lines.At(at);
  const std::string pupil = PupilOfLine(line);
  int attempt = 1;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const TResultLine& other = lines.At(i);
    // The lines point into one list of sessions, in log order.
    if (other.Session && other.Session < line.Session && PupilOfLine(other) == pupil) ++attempt;
  }
  return attempt;
}

TResultLines BuildResultLines(const people::TPupilCollection& pupils, const session::TSessionList& sessions,
                              std::string_view className) {
  TResultLines lines;
  for (const std::string& name : pupils) {
    int counter = 0;
    for (const session::TSessionRecord& session : sessions.Sessions) {
      if (!IsSessionOf(session, name, className)) continue;
      lines.Add({&session, ResultLineText(name, session, counter)});
      ++counter;
    }
    if (counter == 0 && !name.empty()) lines.Add({nullptr, name});
  }
  return lines;
}

}  // namespace stats

// The lines of the results list: every pupil of the class with each of his
// or her sessions of one test, the mark (or a sign) and the date, sorted by
// their text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/people/pupil_list.h"
#include "data/session/session_reader.h"

namespace stats {

// Width of a results line with a session, and of its name column.
inline constexpr std::size_t kResultLineLength = 54;
inline constexpr std::size_t kNameColumnLength = 27;

// The mark column's signs besides the mark digit.
inline constexpr char kAbandonedSign = '\x8F';       // П: the pupil chose to stop
inline constexpr char kUnfinishedSign = '\x8D';      // Н: no end record, the work was never finished
inline constexpr char kNoMarkSign = '-';             // a test without points: no mark is given
inline constexpr char kSessionCounterMark = '\xB1';  // ▒ after the counter of a later session

struct TResultLine {
  const session::TSessionRecord* Session = nullptr;  // none for a pupil without sessions
  std::string LineText;                              // cp866
};

// The character the mark column shows for a session.
char MarkSign(const session::TSessionRecord& session);

// The line of a pupil's session; `counter` counts the pupil's earlier
// sessions of the test (0 for the first).
std::string ResultLineText(std::string_view pupilName, const session::TSessionRecord& session, int counter);

// Whether `session` is one of the pupil's: its start text is the one the
// log writer builds for this pupil and class, byte for byte.
bool IsSessionOf(const session::TSessionRecord& session, std::string_view pupilName, std::string_view className);

// The lines in plain byte order of their texts. A line whose text equals one
// present is not added, unless it shows a session: no session is ever
// dropped, and equal texts keep the order they were added in.
class TResultLines {
 public:
  // Whether the line was added.
  bool Add(TResultLine line);
  std::size_t Count() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }
  const TResultLine& At(std::size_t index) const { return lines_[index]; }
  std::vector<std::string> Texts() const;

 private:
  std::vector<TResultLine> lines_;
};

// The pupil's name of a line.
std::string PupilOfLine(const TResultLine& line);
// Which attempt of the pupil the session of the line at `at` is: one more
// than the pupil's sessions the log holds before it.
int AttemptOf(const TResultLines& lines, std::size_t at);

// The results of the class `className`: for each pupil, the lines of his or
// her sessions among `sessions` in log order, or the name alone when there
// are none. The lines point into `sessions`, which must outlive them.
TResultLines BuildResultLines(const people::TPupilCollection& pupils, const session::TSessionList& sessions,
                              std::string_view className);

}  // namespace stats

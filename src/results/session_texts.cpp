/*
 * Builds the Russian texts, in cp866, that describe one session, from its log record and the
 * extras of its side data. SessionText gives the single lines about the session as a whole, while
 * AnswerLines goes through the answers and has AnswerLine word each one. The record keeps its
 * texts newest first with the end record's text in front, so the functions here skip that first
 * text and turn the rest round to count answers from the oldest. Where the extras are missing or
 * do not fit the number of answers, the log alone decides.
 */
#include "results/session_texts.h"

#include "data/session/log_kinds.h"
#include "data/session/mark.h"
#include "platform/cp866.h"
#include "text/formatter.h"

namespace stats {
namespace {

std::string StampText(std::string_view format, const session::TLogStamp& stamp) {
  // The values are passed in the order of the format's fields: day, month, year, then hour and
  // minute. The seconds are not shown.
  return FormatStr(format, {stamp.Day, stamp.Month, stamp.Year, stamp.Hour, stamp.Minute});
}

// A session has an end stamp only when its end record was read whole.
bool HasEndRecord(const session::TSessionRecord& session) {
  // The last two conditions also let ResultText call front() on the first text without a further
  // check.
  return !session.Interrupted && !session.Damaged && !session.Answers.empty() && !session.Answers.front().empty();
}

std::string ResultText(const session::TSessionRecord& session, const TSessionExtras& extras) {
  // The order of these checks matters. A running session has no result yet, so it must be caught
  // before missing end data is reported as unfinished or damaged work, and the end text may be
  // read only after HasEndRecord.
  if (extras.Running) return std::string("Работа идёт"_cp);
  if (session.Interrupted) return std::string("Работа не закончена !"_cp);
  if (!HasEndRecord(session)) return std::string("Сведения о работе повреждены !"_cp);
  const std::string_view endText = session.Answers.front();
  if (endText.front() == session::lmAbort) return std::string("Работа ПРЕРВАНА !"_cp);
  // The mark is the character after the kind character. If the text has only its kind, substr
  // gives an empty view and no error.
  const std::string_view mark = endText.substr(1, 1);
  if (mark == std::string_view(&session::kNoMarkDigit, 1)) return std::string("Отметка не выставляется"_cp);
  if (extras.TimeRanOut) return std::string("Время вышло. Отметка: "_cp) + std::string(mark);
  return std::string("Отметка за работу: "_cp) + std::string(mark);
}

}  // namespace

std::string SessionText(const TResultLine& line, std::string_view className, TSessionPart part,
                        const TSessionExtras& extras) {
  // The line must have a session; the name-only line of a pupil without one must not come here.
  const session::TSessionRecord& session = *line.Session;
  switch (part) {
    // The line text begins with the name column, 27 bytes wide in cp866, so the class name starts
    // at the same place for each pupil.
    case TSessionPart::kHeading: return line.LineText.substr(0, kNameColumnLength) + std::string(className);
    case TSessionPart::kTest: return FormatStr("Контрольная %2d"_cp, {session.Test});
    case TSessionPart::kStart: return StampText("Начало работы: %02d.%02d.%02d  в %02d:%02d"_cp, session.Start);
    case TSessionPart::kEnd:
      if (extras.Running) return std::string("Конец работы:  работа идёт"_cp);
      // A session without an end record has no end stamp to show.
      if (!HasEndRecord(session)) return std::string("Конец работы:  не записан"_cp);
      return StampText("Конец работы:  %02d.%02d.%02d  в %02d:%02d"_cp, session.End);
    case TSessionPart::kResult: return ResultText(session, extras);
  }
  return {};
}

std::optional<std::string_view> NthAnswer(const session::TSessionRecord& session, int k) {
  // Newest first, after the end record's text.
  const int answers = session.Answers.empty() ? 0 : static_cast<int>(session.Answers.size()) - 1;
  if (k < 1 || k > answers) return std::nullopt;
  // With four texts, the end record's and three answers, k = 1 gives index 3, the oldest answer,
  // and k = 3 gives index 1, the newest.
  return session.Answers[static_cast<std::size_t>(answers - k + 1)];
}

std::string AnswerLine(int k, std::string_view answerRecord, const std::optional<side::TPointsEarned>& points) {
  const bool right = !answerRecord.empty() && answerRecord.front() == session::lmRight;
  // At most 32 characters, as the session view's list shows them.
  if (!right && points && points->Thousandths() > 0)
    return FormatStr("Вопрос%3d  ЧАСТИЧНО "_cp, {k}) + session::PointsText(points->Thousandths()) +
           std::string(" из "_cp) + std::to_string(points->Possible);
  return FormatStr("Вопрос%3d    выполнен "_cp, {k}) + std::string(right ? " ПРАВИЛЬНО"_cp : "НЕПРАВИЛЬНО"_cp);
}

std::vector<std::string> AnswerLines(const session::TSessionRecord& session, const TSessionExtras& extras) {
  // One walk over the texts, newest first, skipping the end record's.
  std::vector<std::string_view> newestFirst;
  for (auto it = session.Answers.begin(); it != session.Answers.end(); ++it)
    if (it != session.Answers.begin()) newestFirst.push_back(*it);
  std::vector<std::string> lines;
  lines.reserve(newestFirst.size());
  // The lists are matched to the answers by position, so one of another length cannot be assigned
  // and is ignored as a whole. Numbers and points are judged separately.
  const bool numbered = extras.ItemNumbers.size() == newestFirst.size();
  const bool scored = extras.AnswerPoints.size() == newestFirst.size();
  std::size_t k = 0;
  // The reversed walk makes k the position in answer order, which is the order of the extras'
  // lists; without numbers the first answer is shown as 1.
  for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it, ++k)
    lines.push_back(AnswerLine(numbered ? static_cast<int>(extras.ItemNumbers[k]) : static_cast<int>(k + 1), *it,
                               scored ? extras.AnswerPoints[k] : std::nullopt));
  return lines;
}

std::string EnteredText(const session::TSessionRecord& session, int k) {
  const std::optional<std::string_view> answer = NthAnswer(session, k);
  // The check for an empty text is needed because substr(1) on an empty view throws.
  if (!answer || answer->empty()) return {};
  return std::string(answer->substr(1));
}

}  // namespace stats

// The texts of one session as the session view and its printed account show
// them: the heading, the test, the start and end, the result, and the
// answers one by one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/session/session_reader.h"
#include "data/side/session_points.h"
#include "results/result_lines.h"

namespace stats {

enum class TSessionPart {
  kHeading = 1,  // the line's name column and the class name
  kTest,         // "Контрольная" and the test number
  kStart,        // "Начало работы: ..."
  kEnd,          // "Конец работы: ..."
  kResult,       // the mark, or how the work ended without one
};

// What a session's side record adds to its texts (docs/side-data.md): a
// session without one has none of it and reads as the log alone tells it.
struct TSessionExtras {
  // The number among the test's answerable items of the item each answer
  // belongs to, in answer order; empty (or not one per answer): the
  // answers' own numbers.
  std::vector<std::uint32_t> ItemNumbers;
  bool TimeRanOut = false;
  std::string TestTitle;  // cp866; the printed account shows it after the test's number
  // The session is still under way: it has no end yet, and no result.
  bool Running = false;
  // The points earned of those possible; none when not known.
  std::optional<side::TPointsEarned> Points;
  // The points of each answer, in answer order; empty (or not one per
  // answer): right earns all, wrong nothing, as the log tells it.
  std::vector<std::optional<side::TPointsEarned>> AnswerPoints = {};
};

// One of the five texts about the session of `line` (which has a session).
// A session whose time ran out says so with its mark.
std::string SessionText(const TResultLine& line, std::string_view className, TSessionPart part,
                        const TSessionExtras& extras = {});

// The k-th answer record's text of the session, in the order the items were
// answered (k from 1), its kind character first; nothing when there is no
// k-th answer.
std::optional<std::string_view> NthAnswer(const session::TSessionRecord& session, int k);

// "Вопрос" k "    выполнен " and " ПРАВИЛЬНО" or "НЕПРАВИЛЬНО", by the
// answer record's kind; a wrong answer that earned a share of its points
// (partial credit) "Вопрос  2  ЧАСТИЧНО 1,5 из 3" instead.
std::string AnswerLine(int k, std::string_view answerRecord,
                       const std::optional<side::TPointsEarned>& points = std::nullopt);

// The answer lines of the session, in answer order, each numbered by its
// item when the extras tell it.
std::vector<std::string> AnswerLines(const session::TSessionRecord& session, const TSessionExtras& extras = {});

// What the pupil entered for answer k: the record's text without its kind
// character; empty for a right answer or when there is no k-th answer.
std::string EnteredText(const session::TSessionRecord& session, int k);

}  // namespace stats

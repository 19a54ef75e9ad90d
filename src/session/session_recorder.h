// The test session's side of the session log: the feedback boxes that go with
// each record, the confirmation to stop, and the result box with the mark.
// In teacher mode every box is shown but nothing is written. A record that
// cannot be written is not passed over in silence: the pupil is told to call
// the teacher, and the session goes on; a session that ended but could not
// go to the log yet is safe in its journal, and the pupil is told so.
//
// Beside the session's journal the recorder keeps its companion
// (side_journal.h): the items drawn, the points of each answer, the time
// used and how the session ended, each line written before the log record
// it goes with, so that the journal's commit finds the end.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/session/session_log.h"
#include "data/side/side_journal.h"
#include "data/side/test_settings.h"
#include "kit/app_state.h"
#include "session/item_answer.h"
#include "toolkit/program.h"

class TSessionRecorder {
 public:
  // `secondsUsed` tells the time the session has taken so far.
  TSessionRecorder(TProgram& program, platform::TDataFolder& folder, const platform::TClock& clock, const TModes& modes,
                   const TCurrentSelection& selection, session::TJournalTakeIn journalTakeIn = {},
                   side::TFeedback feedback = side::TFeedback::kEachAnswer,
                   std::function<std::uint64_t()> secondsUsed = {}, platform::TDataFolder* localJournals = nullptr);

  // The start record of a session of `test` that shows `drawn` and may run
  // `secondsAllowed`; false, after telling the pupil, when it could not be
  // stored (no journal could be made), and then the session does not run.
  bool Start(std::uint8_t test, const std::vector<side::TDrawnItem>& drawn = {},
             std::optional<std::uint64_t> secondsAllowed = std::nullopt);
  // Shows "Правильно" or "Неправильно" (unless the feedback waits for the
  // end) and records the right or wrong `answer` (with its text, for a
  // wrong one) with the item's points.
  void Answer(const TItemAnswer& answer, const side::TItemPoints& points = {});
  // Asks whether the pupil really wants to stop; on Yes records the abort
  // and returns true.
  bool ConfirmAbandon();
  // Shows the result box and records the mark.
  void ShowMark(std::uint16_t rightPoints, std::uint16_t wrongPoints);
  // The same for `earnedThousandths` (thousandths of a point) of `possible`
  // points and the mark given, when the items ran out or, `timeRanOut`, the
  // time did.
  void ShowMark(std::uint64_t earnedThousandths, std::uint64_t possible, std::optional<int> mark, bool timeRanOut);

 private:
  bool Write(session::TLogKind kind, const session::TLogInfo& info);
  std::uint64_t SecondsUsed() const { return secondsUsed_ ? secondsUsed_() : 0; }

  TProgram& program_;
  platform::TDataFolder& folder_;
  const TCurrentSelection& selection_;
  session::TSessionLog log_;
  side::TFeedback feedback_;
  std::function<std::uint64_t()> secondsUsed_;
  std::optional<side::TSideJournal> companion_;  // while a journal holds the session
};

// The test session's side of the session log: the feedback boxes that go with
// each record, the confirmation to stop, and the result box with the mark.
// In teacher mode every box is shown but nothing is written. A record that
// cannot be written is not passed over in silence: the pupil is told to call
// the teacher, and the session goes on.
#pragma once

#include <cstdint>

#include "data/session/session_log.h"
#include "kit/app_state.h"
#include "session/item_answer.h"
#include "toolkit/program.h"

class TSessionRecorder {
 public:
  TSessionRecorder(TProgram& program, platform::TDataFolder& folder, const platform::TClock& clock, const TModes& modes,
                   const TCurrentSelection& selection);

  // The start record of a session of `test`.
  void Start(std::uint8_t test);
  // Shows "Правильно" or "Неправильно" and records the right or wrong
  // `answer` (with its text, for a wrong one).
  void Answer(const TItemAnswer& answer);
  // Asks whether the pupil really wants to stop; on Yes records the abort
  // and returns true.
  bool ConfirmAbandon();
  // Shows the result box and records the mark.
  void ShowMark(std::uint16_t rightPoints, std::uint16_t wrongPoints);

 private:
  void Write(session::TLogKind kind, const session::TLogInfo& info);

  TProgram& program_;
  const TCurrentSelection& selection_;
  session::TSessionLog log_;
};

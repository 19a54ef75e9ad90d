/*
 * Turns the steps of a session into boxes, log records and companion lines. Start comes first,
 * since it opens the companion that Answer, ConfirmAbandon and ShowMark write to when there is
 * one. The log records go through Write, which also tells the pupil of a failure. Apart from
 * Start, the callers ignore its result, so a failed record does not stop the session.
 */
#include "session/session_recorder.h"

#include <string>

#include "data/session/mark.h"
#include "platform/cp866.h"
#include "text/lock_texts.h"
#include "toolkit/message_box.h"

// The program, folder and selection are kept by reference and must outlive the recorder; the pupil
// and class names are read at Start, not here.
TSessionRecorder::TSessionRecorder(TProgram& program, platform::TDataFolder& folder, const platform::TClock& clock,
                                   const TModes& modes, const TCurrentSelection& selection,
                                   session::TJournalTakeIn journalTakeIn, side::TFeedback feedback,
                                   std::function<std::uint64_t()> secondsUsed, platform::TDataFolder* localJournals)
    : program_(program),
      folder_(folder),
      selection_(selection),
      log_(folder, clock, modes.TeacherMode, std::move(journalTakeIn), localJournals),
      feedback_(feedback),
      secondsUsed_(std::move(secondsUsed)) {}

namespace {

// What the pupil is told of a session kept in its journal.
std::string KeptText(session::TCommit commit, platform::TLockFault fault) {
  std::string text("Результат сохранён, но в журнал результатов пока не записан: "_cp);
  switch (commit) {
    case session::TCommit::kLogBusy: text.append("журнал был занят."_cp); break;
    case session::TCommit::kNoLocks: text.append(LockFaultReason(fault)).append("."); break;
    // Write does not ask for a text with kInLog; the case is there to make the switch complete.
    case session::TCommit::kInLog:
    case session::TCommit::kNotAppended: text.append("журнал не удалось записать."_cp); break;
  }
  text.append(" Он попадёт туда сам, как только это станет возможно. Сообщите учителю."_cp);
  return text;
}

}  // namespace

bool TSessionRecorder::Write(session::TLogKind kind, const session::TLogInfo& info) {
  if (!log_.WriteLogRecord(kind, info)) {
    MessageBox(program_, "Результат не удалось записать. Позовите учителя!"_cp, mfError | mfOKButton);
    return false;
  }
  // How the commit went is asked after an abort or a mark, the two kinds that end a session. In
  // teacher mode nothing was to be written, so there is nothing to warn of.
  const bool ended = kind == session::lmAbort || kind == session::lmMark;
  if (ended && !log_.TeacherMode() && log_.LastCommit() != session::TCommit::kInLog)
    MessageBox(program_, KeptText(log_.LastCommit(), folder_.LockFault()), mfWarning | mfOKButton);
  return true;
}

bool TSessionRecorder::Start(std::uint8_t test, const std::vector<side::TDrawnItem>& drawn,
                             std::optional<std::uint64_t> secondsAllowed) {
  session::TLogInfo info;
  info.Test = test;
  info.PupilName = selection_.CurrentPupilName;
  info.ClassName = selection_.CurrentClassName;
  // The start record has to be written before JournalName() is asked, as the companion is named
  // after the journal that holds it.
  if (!Write(session::lmStart, info)) return false;
  // Side data are extras: a companion that cannot be written leaves the
  // session as it is.
  if (const std::optional<std::string> journal = log_.JournalName()) {
    companion_.emplace(folder_, *journal);
    companion_->Open({test, drawn}, secondsAllowed);
  }
  return true;
}

void TSessionRecorder::Answer(const TItemAnswer& answer, const side::TItemPoints& points) {
  const bool right = answer.Outcome == TItemOutcome::kRight;
  // Taken before the feedback box, or the time the pupil leaves the box open would be counted as
  // time spent on the answer.
  const std::uint64_t seconds = SecondsUsed();  // when the answer was given
  if (feedback_ == side::TFeedback::kEachAnswer)
    MessageBox(program_, right ? "Правильно"_cp : "Неправильно"_cp,
               right ? mfWarning | mfOKButton : mfError | mfOKButton);
  if (right) {
    Write(session::lmRight, {});
  } else {
    session::TLogInfo info;
    info.Text = answer.Text;
    Write(session::lmWrong, info);
  }
  // The points are recorded for right and wrong answers alike, even when the log record failed.
  if (companion_) companion_->RecordAnswer(points, seconds);
}

bool TSessionRecorder::ConfirmAbandon() {
  const TCommand answer = MessageBox(
      program_, "Вы уклоняетесь от выполнения заданий. Хотите прекратить сеанс работы?"_cp, mfConfirmation | mfYesNo);
  if (answer != cmYes) return false;
  // The end goes to the companion before the abort record, since that record may commit the
  // journal.
  if (companion_) companion_->RecordEnd(side::TSessionEnd::kAbort, std::nullopt, SecondsUsed());
  Write(session::lmAbort, {});
  return true;
}

void TSessionRecorder::ShowMark(std::uint16_t rightPoints, std::uint16_t wrongPoints) {
  // Whole points become thousandths: 7 right and 3 wrong give 7000 earned of 10 possible. Widening
  // to 64 bits first keeps the product and the sum from overflowing.
  ShowMark(std::uint64_t{rightPoints} * 1000, std::uint64_t{rightPoints} + wrongPoints,
           session::ComputeMark(rightPoints, wrongPoints), false);
}

void TSessionRecorder::ShowMark(std::uint64_t earnedThousandths, std::uint64_t possible, std::optional<int> mark,
                                bool timeRanOut) {
  MessageBox(program_, session::MarkResultTextOfThousandths(earnedThousandths, possible, mark, timeRanOut),
             mfWarning | mfOKButton);
  // Written after the box is closed, so SecondsUsed() here includes the time it was open, and
  // before the mark record below.
  if (companion_)
    companion_->RecordEnd(timeRanOut ? side::TSessionEnd::kTimeUp : side::TSessionEnd::kMark, mark, SecondsUsed());
  const std::string digit = session::MarkRecordText(mark);
  session::TLogInfo info;
  info.Text = digit;
  Write(session::lmMark, info);
}

#include "session/session_recorder.h"

#include <string>

#include "platform/cp866.h"
#include "text/lock_texts.h"
#include "toolkit/message_box.h"

TSessionRecorder::TSessionRecorder(TProgram& program, platform::DataFolder& folder, const platform::Clock& clock,
                                   const TModes& modes, const TCurrentSelection& selection,
                                   session::TJournalTakeIn journalTakeIn, platform::DataFolder* localJournals)
    : folder_(folder),
      program_(program),
      selection_(selection),
      log_(folder, clock, modes.TeacherMode, std::move(journalTakeIn), localJournals) {}

namespace {

// What the pupil is told of a session kept in its journal.
std::string KeptText(session::TCommit commit, platform::TLockFault fault) {
  std::string text("Результат сохранён, но в журнал результатов пока не записан: "_cp);
  switch (commit) {
    case session::TCommit::kLogBusy: text.append("журнал был занят."_cp); break;
    case session::TCommit::kNoLocks: text.append(LockFaultReason(fault)).append("."); break;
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
  const bool ended = kind == session::lmAbort || kind == session::lmMark;
  if (ended && !log_.TeacherMode() && log_.LastCommit() != session::TCommit::kInLog)
    MessageBox(program_, KeptText(log_.LastCommit(), folder_.LockFault()), mfWarning | mfOKButton);
  return true;
}

bool TSessionRecorder::Start(std::uint8_t test) {
  session::TLogInfo info;
  info.Test = test;
  info.PupilName = selection_.CurrentPupilName;
  info.ClassName = selection_.CurrentClassName;
  return Write(session::lmStart, info);
}

void TSessionRecorder::Answer(const TItemAnswer& answer) {
  if (answer.Outcome == TItemOutcome::kRight) {
    MessageBox(program_, "Правильно"_cp, mfWarning | mfOKButton);
    Write(session::lmRight, {});
  } else {
    MessageBox(program_, "Неправильно"_cp, mfError | mfOKButton);
    session::TLogInfo info;
    info.Text = answer.Text;
    Write(session::lmWrong, info);
  }
}

bool TSessionRecorder::ConfirmAbandon() {
  const TCommand answer = MessageBox(
      program_, "Вы уклоняетесь от выполнения заданий. Хотите прекратить сеанс работы?"_cp, mfConfirmation | mfYesNo);
  if (answer != cmYes) return false;
  Write(session::lmAbort, {});
  return true;
}

void TSessionRecorder::ShowMark(session::TPointSum rightPoints, session::TPointSum wrongPoints) {
  MessageBox(program_, session::MarkResultText(rightPoints, wrongPoints), mfWarning | mfOKButton);
  const std::string digit = session::MarkRecordText(session::ComputeMark(rightPoints, wrongPoints));
  session::TLogInfo info;
  info.Text = digit;
  Write(session::lmMark, info);
}

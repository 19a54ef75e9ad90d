#include "session/session_recorder.h"

#include "data/session/mark.h"
#include "platform/cp866.h"
#include "toolkit/message_box.h"

TSessionRecorder::TSessionRecorder(TProgram& program, platform::TDataFolder& folder, const platform::TClock& clock,
                                   const TModes& modes, const TCurrentSelection& selection)
    : program_(program), selection_(selection), log_(folder, clock, modes.TeacherMode) {}

void TSessionRecorder::Write(session::TLogKind kind, const session::TLogInfo& info) {
  if (!log_.WriteLogRecord(kind, info))
    MessageBox(program_, "Результат не удалось записать. Позовите учителя!"_cp, mfError | mfOKButton);
}

void TSessionRecorder::Start(std::uint8_t test) {
  session::TLogInfo info;
  info.Test = test;
  info.PupilName = selection_.CurrentPupilName;
  info.ClassName = selection_.CurrentClassName;
  Write(session::lmStart, info);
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

void TSessionRecorder::ShowMark(std::uint16_t rightPoints, std::uint16_t wrongPoints) {
  MessageBox(program_, session::MarkResultText(rightPoints, wrongPoints), mfWarning | mfOKButton);
  const std::string digit = session::MarkRecordText(session::ComputeMark(rightPoints, wrongPoints));
  session::TLogInfo info;
  info.Text = digit;
  Write(session::lmMark, info);
}

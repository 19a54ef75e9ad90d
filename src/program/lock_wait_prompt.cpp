/*
 * While a TLockWaitPrompt exists, a busy lock in its folder is put to the user as a question.
 * LockWaitText words it by the lock's name, and the answer goes back to the folder as the
 * handler's result.
 */
#include "program/lock_wait_prompt.h"

#include <string>

#include "data/session/session_journal.h"
#include "data/session/session_log.h"
#include "platform/cp866.h"
#include "toolkit/message_box.h"

std::string LockWaitText(const platform::TLockBusy& busy) {
  std::string text;
  if (busy.Name == session::kRunningSessionsLock) {
    text = "Начать работу сейчас нельзя: на другом компьютере упаковывают вопросы или удаляют статистику."_cp;
  } else if (busy.Name == session::kSessionLogName) {
    text = "Журнал результатов Statist.prn сейчас занят другой программой."_cp;
  } else {
    text.append("Файл "_cp).append(cp866::FromUtf8(busy.Name)).append(" сейчас занят другой программой."_cp);
  }
  text.append("\rПодождать ещё или отменить?"_cp);
  return text;
}

TLockWaitPrompt::TLockWaitPrompt(platform::TDataFolder& folder, TProgram& program) : folder_(folder) {
  // The handler keeps a reference to the program, which must outlive this object. Any answer but
  // OK returns false.
  folder_.SetBusyHandler([&program](const platform::TLockBusy& busy) {
    return MessageBox(program, LockWaitText(busy), mfWarning | mfOKCancel,
                      {.Ok = "~Ж~дать"_cp, .Cancel = "~О~тменить"_cp}) == cmOK;
  });
}

// Leaves no handler rather than the previous one, so two prompts on one folder must not overlap.
TLockWaitPrompt::~TLockWaitPrompt() { folder_.SetBusyHandler({}); }

/*
 * Builds the messages about unusable folder locks in layers: LockFaultReason gives the bare cause,
 * and the other two functions append what follows from it for the reader.
 */
#include "text/lock_texts.h"

#include "platform/cp866.h"

std::string LockFaultReason(platform::TLockFault fault) {
  // There is no default case, so a compiler can warn when a new fault has no text; kNone leaves
  // the switch for the empty string.
  switch (fault) {
    case platform::TLockFault::kNone: break;
    case platform::TLockFault::kNoLockFile:
      return std::string(
          "В папке данных нет файла блокировок .zunta.lock, а создать его эта учётная запись не может"_cp);
    case platform::TLockFault::kNotAFile:
      return std::string("На месте файла блокировок .zunta.lock в папке данных стоит папка, ссылка или устройство"_cp);
    case platform::TLockFault::kNotWritable:
      return std::string("Файл блокировок .zunta.lock в папке данных закрыт для записи этой учётной записи"_cp);
    case platform::TLockFault::kNoLocking:
      return std::string(
          "Файловая система папки данных не даёт блокировок (Samba: locking = yes и без nobrl; NFS: без nolock)"_cp);
  }
  return {};
}

std::string LockFaultText(platform::TLockFault fault) {
  // The appended part brings the full stop that the reason leaves out, so the two must be changed
  // together.
  return LockFaultReason(fault).append(
      ". Без блокировок записи компьютеров класса перемешались бы, поэтому данные в папке не изменяются, "
      "пока это не исправлено (подробнее: zunta-data check)."_cp);
}

std::string LockFaultStartText(platform::TLockFault fault, bool teacherMode) {
  // Only a pupil's text differs, as it speaks of results kept on this computer.
  if (teacherMode) return LockFaultText(fault);
  return LockFaultReason(fault).append(
      ". Результаты работы сохранятся на этом компьютере и попадут в журнал, когда это исправят. "
      "Сообщите учителю."_cp);
}

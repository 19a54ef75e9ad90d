/*
 * Erases one pupil's sessions in two passes that share a plan-building step. The first pass runs
 * without the log's lock: it looks for the pupil's journals, plans the erasure, prints the counts
 * and asks. The second takes the locks, brings waiting journals into the log, plans again from the
 * files as they now are, and writes only if the new counts agree with those shown. The plan of the
 * first pass is never written; only its counts are carried over.
 */
#include "datatool/forget_command.h"

#include <cstddef>
#include <vector>

#include "data/people/class_list.h"
#include "data/people/pupil_list.h"
#include "data/session/journal_names.h"
#include "data/session/journal_recovery.h"
#include "data/session/session_log.h"
#include "data/side/side_file_names.h"
#include "data/side/side_journal.h"
#include "datatool/data_tool.h"
#include "datatool/join.h"
#include "datatool/pupil_erasure.h"
#include "platform/cp866.h"
#include "text/lock_texts.h"
#include "text/text_utils.h"

namespace datatool {
namespace {

// What was counted before the question, to be found again under the lock.
struct TCount {
  // Waiting is a number of journals, and the check in Erase counts each as one session.
  std::size_t InLog = 0, InBackup = 0, Waiting = 0;
  // Lets Run compare with a default TCount to learn that there is nothing to remove.
  bool operator==(const TCount&) const = default;
};

// The PC a journal's name tells (".Statist.H.P.R.jnl").
std::string ComputerOf(std::string_view journalName) {
  // The name must be at least as long as the prefix, or remove_prefix is undefined; callers pass
  // only names that FindPupilJournals returned. From ".Statist.H.P.R.jnl" the text up to the next
  // dot, "H", remains.
  journalName.remove_prefix(session::kJournalPrefix.size());
  return std::string(journalName.substr(0, journalName.find('.')));
}

// One run of the command. It keeps references to the folder, the request and the io, so these must
// outlive it; RunForget uses it as a temporary within a single expression. The text built from
// pupil and class in startText_ is the one key for both journals and plans, so all the counts
// concern the same pupil.
class TForget {
 public:
  TForget(platform::TDiskFolder& folder, const TForgetRequest& request, const TForgetIo& io)
      : folder_(folder),
        request_(request),
        io_(io),
        startText_(session::StartText(request.PupilName, request.ClassName)),
        who_(Join("ученика \""_cp, request.PupilName, "\" (класс \""_cp, request.ClassName, "\")")) {}

  int Run() {
    // Comes before any search, so that a folder whose locks cannot work is refused before the user
    // is asked anything.
    if (const platform::TLockFault fault = folder_.LockFault(); fault != platform::TLockFault::kNone) {
      io_.Say(Join(LockFaultReason(fault), "; ничего не удалено"_cp));
      return kExitFailed;
    }
    // Looked at first without the log's lock, which no session may wait
    // for while the question waits for its answer.
    const TPupilJournals journals = FindPupilJournals(folder_, startText_);
    if (RefusedForRunning(journals)) return kExitFailed;
    const TErasurePlan plan = PlanErasure(folder_, startText_);
    if (!plan.Refusal.empty()) {
      io_.Say(Join(plan.Refusal, "; ничего не удалено"_cp));
      return kExitFailed;
    }
    const TCount shown{plan.Log.Removed, plan.Backup.Removed, journals.Waiting.size()};
    // A pupil whose only session waits in a journal gives {0, 0, 1} and still goes on to the
    // question.
    if (shown == TCount{}) return NothingToRemove();
    Show(plan, shown);
    // With --yes only the question is skipped: the counts are still printed, and Erase still
    // checks them.
    if (!request_.Confirmed && !Confirmed()) return kExitFailed;
    return Erase(shown);
  }

 private:
  bool RefusedForRunning(const TPupilJournals& journals) {
    if (journals.Running.empty()) return false;
    // Only the first running journal's computer is named, even when there are several.
    io_.Say(Join("у "_cp, who_, " идёт сеанс (компьютер "_cp, ComputerOf(journals.Running.front()),
                 "); дождитесь его конца. Ничего не удалено"_cp));
    return true;
  }

  // No session of the pupil anywhere: a name the lists do not know either
  // is refused (a Latin letter typed for a Cyrillic one looks the same).
  int NothingToRemove() {
    const people::TClassCollection classes = people::LoadClassList(folder_);
    const std::optional<std::size_t> listed = classes.IndexOf(request_.ClassName);
    if (!listed) {
      io_.Say(Join("класса \""_cp, request_.ClassName,
                   "\" нет в списке классов Class.dat, и сеансов такого класса с этим учеником нет"_cp));
      return kExitFailed;
    }
    // The pupil list is found by the class's number, not its name, so the class has to be looked
    // up first.
    if (!people::LoadPupilList(folder_, classes.At(*listed).Number).IndexOf(request_.PupilName)) {
      io_.Say(Join("ученика \""_cp, request_.PupilName, "\" нет в списке класса \""_cp, request_.ClassName,
                   "\", и сеансов его нет"_cp));
      return kExitFailed;
    }
    io_.Out.WriteLine(Join("Сеансов "_cp, who_, " нет: удалять нечего."_cp));
    // A listed pupil without sessions is a success, since the wanted state already holds; only an
    // unknown class or name fails.
    return kExitOk;
  }

  void Show(const TErasurePlan& plan, const TCount& count) {
    io_.Out.WriteLine(Join("Будут удалены сеансы "_cp, who_, ":"));
    io_.Out.WriteLine(Join("  из Statist.prn - "_cp, count.InLog));
    io_.Out.WriteLine(Join("  из Statist.bak - "_cp, count.InBackup));
    if (count.Waiting > 0)
      io_.Out.WriteLine(
          Join("  из журналов остановленных программ - "_cp, count.Waiting, " (их сначала допишут в Statist.prn)"_cp));
    io_.Out.WriteLine(Join("  и записи о них в Statist.jsl - "_cp, plan.SideRecords));
    // Damage is summed over the log and its backup, as the user needs one warning for both.
    // Sessions cut by damage are mentioned only when there are some.
    const std::size_t stretches = plan.Log.Stretches + plan.Backup.Stretches;
    const std::size_t damaged = plan.Log.DamagedKept + plan.Backup.DamagedKept;
    if (stretches > 0)
      io_.Out.WriteLine(
          Join("Повреждённые места журнала (их "_cp, stretches, ") остаются как есть"_cp,
               damaged > 0 ? Join(", и с ними сеансов ученика, прерванных повреждением: "_cp, damaged) : std::string(),
               "; подробнее: zunta-data check"_cp));
  }

  bool Confirmed() {
    io_.Out.WriteLine("Удалить их? Это нельзя отменить. Введите \"да\", чтобы удалить:"_cp);
    const std::optional<std::string> answer = io_.ReadAnswer();
    // The end of input differs from a typed refusal: it is reported through Say, a refusal through
    // Out. Both return false, and Run then exits with kExitFailed.
    if (!answer) {
      io_.Say("ответа нет; ничего не удалено"_cp);
      return false;
    }
    if (IsYes(*answer)) return true;
    io_.Out.WriteLine("Ничего не удалено."_cp);
    return false;
  }

  int Erase(const TCount& shown) {
    // Kept in a local until the method returns, so that recovery, the new plan and the writing all
    // fall under one lock.
    const auto log =
        folder_.Lock(session::kSessionLogName, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
    if (!log) {
      io_.Say("журнал сеансов Statist.prn занят другой программой; ничего не удалено, попробуйте позже"_cp);
      return kExitFailed;
    }
    // Repeated because a session may have started during the question; checked before recovery, so
    // this refusal leaves the journals as they were.
    if (RefusedForRunning(FindPupilJournals(folder_, startText_))) return kExitFailed;
    // Taken before the side log is read: a side record appended between the
    // read and the rewrite would be lost. The log's lock comes first, as in
    // every take-in of a journal.
    const auto sideLog = folder_.Lock(side::kSideLogName, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
    if (!sideLog) {
      io_.Say("журнал Statist.jsl занят другой программой; ничего не удалено, попробуйте позже"_cp);
      return kExitFailed;
    }
    // The sessions of stopped programs go to the log first, as at any
    // zunta's start, so that the pupil's go with the rest.
    session::RecoverJournals(folder_, folder_,
                             [](platform::TDataFolder& folder, std::string_view name, std::string_view bytes) {
                               side::TakeInSideJournal(folder, name, bytes);
                             });
    // Searched again after recovery: a journal still waiting here did not get into the log, and
    // its session would escape the erasure.
    const TPupilJournals journals = FindPupilJournals(folder_, startText_);
    const TErasurePlan plan = PlanErasure(folder_, startText_);
    if (!plan.Refusal.empty()) {
      io_.Say(Join(plan.Refusal, "; ничего не удалено"_cp));
      return kExitFailed;
    }
    // The waiting sessions are in the log now.
    const bool asShown = plan.Log.Removed == shown.InLog + shown.Waiting && plan.Backup.Removed == shown.InBackup;
    if (!journals.Running.empty() || !journals.Waiting.empty() || !asShown) {
      io_.Say(
          "сеансы ученика изменились, пока шёл вопрос (или сеанс из журнала остановленной программы "
          "не удалось дописать); ничего не удалено, запустите команду снова"_cp);
      return kExitFailed;
    }
    const TErasureWrite write = WriteErasure(folder_, plan);
    // A failure can come after some files were already written, so the message lists those and
    // asks for another run; "nothing removed" is said only when the list is empty.
    if (write.Failed) {
      std::string done;
      for (const std::string_view name : write.Written) done += Join(done.empty() ? "" : ", ", name);
      io_.Say(Join("не удалось записать "_cp, *write.Failed,
                   done.empty() ? "; ничего не удалено"_cp
                                : Join("; уже записаны "_cp, done, ". Запустите команду снова, чтобы закончить"_cp)));
      return kExitFailed;
    }
    io_.Out.WriteLine(Join("Удалено сеансов: из Statist.prn - "_cp, plan.Log.Removed, ", из Statist.bak - "_cp,
                           plan.Backup.Removed, "; записей из Statist.jsl - "_cp, plan.SideRecords, "."));
    // These files do not make the command fail: the erasure is written by now, and the user is
    // told what remains and who can remove it.
    for (const std::string& left : journals.Left)
      io_.Out.WriteLine(Join("Файл "_cp, left,
                             " ещё хранит записи ученика, а удалить его может только его владелец "
                             "(учётная запись, создавшая его) или администратор."_cp));
    return kExitOk;
  }

  platform::TDiskFolder& folder_;
  const TForgetRequest& request_;
  const TForgetIo& io_;
  const std::string startText_;
  const std::string who_;  // "ученика "NAME" (класс "C")"
};

}  // namespace

// Works on a copy, squeezed and upper-cased in cp866, so " да " becomes "ДА" and matches. The
// whole answer must match: "да нет" or an empty line counts as no.
bool IsYes(std::string_view answer) {
  std::string word(answer);
  kit::SqueezeSpaces(word);
  kit::UpCaseStr866(word);
  return word == "ДА"_cp || word == "Д"_cp || word == "YES" || word == "Y";
}

int RunForget(platform::TDiskFolder& folder, const TForgetRequest& request, const TForgetIo& io) {
  return TForget(folder, request, io).Run();
}

}  // namespace datatool

/*
 * Looks through a data folder file by file and returns what it found wrong as lines of cp866 text,
 * in the order the checks run. CheckFolder builds a TChecker, whose constructor lists the folder
 * once; Run then goes through the checks, which share that sorted list of names and append their
 * lines to one report. A folder that cannot be listed or entered yields a single finding and no
 * check runs. The bank check also keeps the item text file in a member, because the check of a
 * single block measures positions against it.
 */
#include "datatool/folder_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "data/bank/bank_files.h"
#include "data/bank/item_data.h"
#include "data/bank/item_index.h"
#include "data/bank/test_list.h"
#include "data/bank/text_blocks.h"
#include "data/data_file_names.h"
#include "data/people/class_list.h"
#include "data/people/pupil_list.h"
#include "data/session/session_log.h"
#include "data/session/session_reader.h"
#include "data/teacher_password.h"
#include "datatool/join.h"
#include "datatool/lab_access_check.h"
#include "datatool/pin_check.h"
#include "datatool/session_facts.h"
#include "datatool/side_data_check.h"
#include "datatool/stopped_journals.h"
#include "platform/cp866.h"
#include "platform/folder_lock.h"
#include "text/lock_texts.h"

namespace datatool {
namespace {

// Widening to 64 bits first makes a narrow unsigned field, such as a one-byte number, print as
// digits and not as a character.
std::string Str(std::uint64_t number) { return std::to_string(number); }

// Only the three failing statuses have a text; kRead and kMissing give an empty one, so a caller
// asks only after it has found the read to have failed. The switch has no default, which lets a
// compiler warn when a new status is left out.
std::string_view ReadFault(platform::TReadStatus status) {
  switch (status) {
    case platform::TReadStatus::kUnreadable: return "файл есть, но прочитать его нельзя"_cp;
    case platform::TReadStatus::kNotAFile: return "на месте файла папка, ссылка или устройство"_cp;
    case platform::TReadStatus::kTooLarge: return "файл слишком велик для своего вида"_cp;
    case platform::TReadStatus::kRead:
    case platform::TReadStatus::kMissing: break;
  }
  return {};
}

class TChecker {
 public:
  explicit TChecker(const platform::TDiskFolder& folder) : folder_(folder) {
    std::error_code ec;
    // With an error code given, neither the constructor nor increment throws: on failure the
    // iterator becomes the end one and ec says why. The names gathered before a failure are not
    // used, as Run stops on unreadable_.
    std::filesystem::directory_iterator entries(folder.Directory(), ec);
    for (const std::filesystem::directory_iterator end; !ec && entries != end; entries.increment(ec))
      names_.push_back(entries->path().filename().string());
    // Listing needs only the read right, while opening a file inside needs the search right as
    // well. A folder with the first alone would list well and then fail on each file, so both are
    // asked for here. AT_EACCESS tests the effective user, the one that opening a file goes by.
    if (!ec && ::faccessat(AT_FDCWD, folder.Directory().c_str(), R_OK | X_OK, AT_EACCESS) != 0)
      ec.assign(errno, std::generic_category());
    if (ec) unreadable_ = ec.message();
    // A directory is listed in no set order; sorting makes two runs over the same folder report in
    // the same order.
    std::sort(names_.begin(), names_.end());
  }

  // Meant to be called once per checker: the report is moved out on return, and the checks add to
  // members that are not reset.
  TCheckReport Run() {
    // Every file would read as there but unreadable: the folder is what to mend.
    if (unreadable_) {
      Find(Join("папку данных "_cp, cp866::FromUtf8(folder_.Directory().string()), " нельзя прочитать ("_cp,
                cp866::FromUtf8(*unreadable_), "): файлы не проверены"_cp));
      return std::move(report_);
    }
    CheckBank();
    CheckClasses();
    CheckLog();
    CheckTemporaries();
    CheckLocks();
    CheckJournals();
    CheckPassword();
    for (std::string& finding : CheckLabAccess(folder_, names_)) Find(std::move(finding));
    for (std::string& finding : CheckSideData(folder_, names_)) Find(std::move(finding));
    for (std::string& finding : CheckPins(folder_, names_)) Find(std::move(finding));
    return std::move(report_);
  }

 private:
  // Each finding is one element of the report, and the caller counts elements, so a finding must
  // be a whole message and not a part of one.
  void Find(std::string line) { report_.Findings.push_back(std::move(line)); }

  // A block of the item text file at `position` with what its length field says.
  struct TBlockSpan {
    // Half open: End is the first byte after the block, so End - Begin is its size and two
    // adjacent blocks share no byte.
    std::uint64_t Begin = 0;
    std::uint64_t End = 0;
  };

  // Checks the block of `what` of one record; returns its span when the
  // block lies inside the file.
  std::optional<TBlockSpan> CheckBlock(const std::string& record, std::string_view what, std::int32_t position,
                                       bool answerString) {
    // text_ must hold the item text file by now. The sign is tested before the cast, since a
    // negative position would turn into a huge unsigned one. In a file of 500 bytes position 499
    // is accepted, and 500 is already outside.
    const std::uint64_t size = text_.size();
    if (position < 0 || static_cast<std::uint64_t>(position) >= size) {
      Find(Join(record, what, ": позиция "_cp, position, " за пределами VOData.Dat (размер файла "_cp, size, ")"));
      return std::nullopt;
    }
    const auto begin = static_cast<std::uint64_t>(position);
    const std::string_view from = std::string_view(text_).substr(begin);
    // The two kinds of block are stored differently and have limits of their own, so answerString
    // picks both the reader and the limit; a wrong flag would misread the length.
    const std::optional<bank::TStoredBlock> block =
        answerString ? bank::StoredAnswerString(from) : bank::StoredTextBlock(from);
    const std::size_t limit = answerString ? bank::kMaxAnswerLength : bank::kMaxTextLength;
    if (!block) {
      Find(Join(record, what, ": блок обрывается концом файла VOData.Dat"_cp));
      // A block cut short still claims the rest of the file, so its bytes are not reported a
      // second time as dead space.
      return TBlockSpan{begin, size};
    }
    // Too great a length is reported without leaving: the block may still lie inside the file, and
    // its bytes are taken. One block can thus give two findings, for its length and for being cut
    // off.
    if (block->Length > limit)
      Find(Join(record, what, ": длина "_cp, Str(block->Length), " больше допустимой ("_cp, Str(limit), ")"));
    // The span is clipped to the file. At position 480 of a 500-byte file, a block of 30 bytes
    // would end at 510, and the span returned is 480 to 500. The dead space sum relies on no span
    // reaching past the end.
    if (begin + block->Size > size) {
      Find(Join(record, what, ": блок обрывается концом файла VOData.Dat"_cp));
      return TBlockSpan{begin, size};
    }
    return TBlockSpan{begin, begin + block->Size};
  }

  void CheckBank() {
    const std::string_view indexName = bank::CurrentIndexFileName(folder_);
    bank::TItemIndex index;
    index.LoadIndex(folder_);
    // Without the index there are no records to follow, so the rest of the bank check is left out,
    // the text file included.
    if (!index.Readable()) {
      Find(Join(std::string(indexName), ": ", std::string(ReadFault(index.LoadStatus()))));
      return;
    }
    const std::uint64_t indexSize = folder_.SizeOf(indexName).value_or(0);
    // A remainder means the file ends inside a record. A size that cannot be had counts as 0 and
    // gives no finding here.
    if (indexSize % bank::kIndexRecordSize != 0)
      Find(Join(std::string(indexName), ": в конце "_cp, Str(indexSize % bank::kIndexRecordSize),
                " лишних байт (неполная запись)"_cp));

    const platform::TFileRead text = folder_.ReadAll(bank::kTextFileName, bank::kMaxTextFileSize);
    if (!text.Usable()) {
      Find(Join(std::string(bank::kTextFileName), ": ", std::string(ReadFault(text.Status))));
      return;
    }
    text_ = text.Bytes;

    std::vector<TBlockSpan> live;
    std::array<std::size_t, 256> inTest{};
    std::size_t number = 0;
    // Follows the records in the order of the index. The number in the message counts through the
    // whole index, while inTest counts within each test: the fifth record may be question 2 of
    // test 3. Both are advanced before any check, so a faulty record does not shift the numbers
    // after it.
    for (const bank::TIndexRecord* record = index.Head(); record; record = bank::TItemIndex::Next(record)) {
      ++number;
      const std::string where = Join(indexName, ", запись "_cp, number, " (контрольная "_cp, record->Test,
                                     ", вопрос "_cp, ++inTest[record->Test], "): ");
      if (record->Test < bank::kFirstListedTest || record->Test > bank::kLastListedTest)
        Find(Join(where, "номер контрольной вне 1..99: вопрос не виден ни в одном списке"_cp));
      // Points and an answer block belong only to these two kinds; a message has neither, so its
      // AnswerPos is not looked at. For an unknown kind nothing tells how to read the fields, and
      // the record is left there, adding no span.
      const bool answerable = record->Kind == bank::kChoiceItem || record->Kind == bank::kFixedAnswerItem;
      if (record->Kind != bank::kMessageItem && !answerable) {
        Find(Join(where, "неизвестный вид вопроса "_cp, Str(record->Kind)));
        continue;
      }
      if (answerable && (record->Points < 1 || record->Points > 99))
        Find(Join(where, "баллы "_cp, Str(record->Points), " вне пределов 1..99"_cp));
      if (auto span = CheckBlock(where, "текст"_cp, record->TextPos, false)) live.push_back(*span);
      if (record->Kind == bank::kChoiceItem) {
        if (auto span = CheckBlock(where, "варианты ответа"_cp, record->AnswerPos, false)) live.push_back(*span);
      } else if (record->Kind == bank::kFixedAnswerItem) {
        if (auto span = CheckBlock(where, "ответ"_cp, record->AnswerPos, true)) live.push_back(*span);
      }
    }

    // Dead space: the bytes no record's block covers.
    std::sort(live.begin(), live.end(), [](const TBlockSpan& a, const TBlockSpan& b) { return a.Begin < b.Begin; });
    // Records may share or overlap blocks, so sizes cannot simply be added. Going by Begin, reach
    // is the furthest end so far and only bytes beyond it count. Spans 0-100, 50-120 and 200-250
    // add 100, 20 and 50, so covered is 170; in a file of 300 bytes 130 are dead, shown as 43,3%.
    std::uint64_t covered = 0, reach = 0;
    for (const TBlockSpan& span : live) {
      const std::uint64_t begin = std::max(span.Begin, reach);
      if (span.End > begin) covered += span.End - begin;
      reach = std::max(reach, span.End);
    }
    // Cannot wrap below zero, as the spans are clipped to the file and no byte is counted twice. A
    // dead count above zero also means a file that is not empty, so the division below is sound.
    const std::uint64_t dead = text_.size() - covered;
    if (dead > 0) {
      char share[16];
      std::snprintf(share, sizeof share, "%.1f", 100.0 * static_cast<double>(dead) / static_cast<double>(text_.size()));
      std::string percent = share;
      std::replace(percent.begin(), percent.end(), '.', ',');
      Find(Join("VOData.Dat: "_cp, Str(dead), " байт из "_cp, Str(text_.size()), " (", percent,
                "%) не заняты ни одним вопросом: пора упаковать вопросы (\"Упаковка вопросов\" в режиме учителя)"_cp));
    }

    for (const std::string_view leftover : {bank::kNewTextFileName, bank::kNewIndexFileName})
      if (folder_.Exists(leftover))
        Find(Join(std::string(leftover),
                  ": остался от прерванной упаковки вопросов; zunta разберёт его при запуске"_cp));
  }

  void CheckClasses() {
    const platform::TFileRead classFile = folder_.ReadAll(people::kClassFileName, people::kMaxClassFileSize);
    if (!classFile.Usable()) {
      Find(Join(std::string(people::kClassFileName), ": ", std::string(ReadFault(classFile.Status))));
      // Going on without the class list would make each pupil file look like one that has no
      // class.
      return;
    }
    const people::TClassCollection classes = people::ParseClassList(classFile.Bytes);
    std::set<std::uint16_t> numbers;
    for (const people::TClassItem& item : classes) {
      // Noted before the pupil file is read, so a class whose file is missing or unreadable still
      // counts as the owner of that number below.
      numbers.insert(item.Number);
      const std::string fileName = people::PupilFileName(item.Number);
      const platform::TFileRead pupils = folder_.ReadAll(fileName, people::kMaxPupilFileSize);
      if (pupils.Missing()) {
        Find(Join("класс \""_cp, item.Name, "\" (номер "_cp, Str(item.Number), "): нет файла учеников "_cp, fileName));
      } else if (!pupils.Read()) {
        Find(Join(fileName, ": ", std::string(ReadFault(pupils.Status))));
      }
    }
    // The opposite direction: from the files present to the classes. With classes 1 and 3 listed,
    // a pupil file numbered 2 is reported; names that are not pupil file names give no number and
    // are passed over.
    for (const std::string& name : names_) {
      const std::optional<std::uint16_t> number = people::PupilFileNumber(name);
      if (number && !numbers.contains(*number)) Find(Join(name, ": файл учеников, которому нет класса в Class.dat"_cp));
    }
  }

  void CheckLog() {
    // The condition accepts each test and class, so the whole log is read, along with the places
    // where it is damaged.
    const session::TSessionList list =
        session::LoadSessionsWhere(folder_, [](std::uint8_t, std::string_view) { return true; });
    const std::string log(session::kSessionLogName);
    const people::TClassCollection classes = people::LoadClassList(folder_);
    // Interrupted sessions are reported first and apart from damage: the record of the start was
    // read, but none of the end.
    for (const session::TSessionRecord& record : list.Sessions) {
      if (!record.Interrupted) continue;
      const TSessionFacts facts = FactsOfSession(record, classes);
      Find(Join(log, ": сеанс \""_cp, facts.Pupil, " ("_cp, facts.ClassName, ")\", контрольная "_cp, Str(facts.Test),
                ", начат "_cp, StampText(facts.Start), ", не завершён: нет записи об окончании"_cp));
    }
    if (list.Damage == session::TLogDamage::kUnreadable) {
      Find(Join(log, ": ", std::string(ReadFault(folder_.ReadAll(session::kSessionLogName).Status))));
      return;
    }
    // One log can have several damaged stretches, and each gets its own finding with byte
    // positions, since reading resumes after a bad place.
    for (const session::TDamagedStretch& stretch : list.Stretches) {
      switch (stretch.How) {
        case session::TLogDamage::kCut:
          Find(Join(log, ": журнал обрывается внутри записи; сеанс, начатый с байта "_cp, Str(stretch.Begin),
                    ", прочитан не полностью"_cp));
          break;
        case session::TLogDamage::kNotASession:
          Find(Join(log, ": байты с "_cp, Str(stretch.Begin), " по "_cp, Str(stretch.End),
                    " не начинают ни одного сеанса; они пропущены, дальше журнал читается"_cp));
          break;
        case session::TLogDamage::kBrokenSession:
          Find(Join(log, ": с байта "_cp, Str(stretch.Begin), " по "_cp, Str(stretch.End),
                    " сеанс испорчен (запись, какой программа не пишет); что было до этого места, прочитано, "
                    "остальное пропущено, дальше журнал читается"_cp));
          break;
        case session::TLogDamage::kNone:
        case session::TLogDamage::kUnreadable: break;
      }
    }
  }

  void CheckTemporaries() {
    for (const std::string& name : names_) {
      const std::optional<std::string_view> target = platform::TemporaryFileTarget(name);
      // A temporary file counts only when the name it was to replace is a data file's; temporaries
      // of other programs or for other files are not mentioned.
      if (target && IsDataFileName(*target))
        Find(Join(name, ": временный файл, оставленный прерванной записью "_cp, std::string(*target),
                  "; zunta удалит его при запуске"_cp));
    }
  }

  void CheckLocks() {
    const platform::TLockFault fault =
        platform::ExamineLockFile(folder_.Directory() / platform::TDiskFolder::kLockFileName);
    // A missing lock file is made by the first zunta that starts here.
    if (fault == platform::TLockFault::kNone || fault == platform::TLockFault::kNoLockFile) return;
    Find(Join(std::string(platform::TDiskFolder::kLockFileName), ": ", LockFaultReason(fault),
              "; zunta не изменяет данные в этой папке, пока это не исправлено, а результаты учеников ждут на их "
              "компьютерах"_cp));
  }

  void CheckJournals() {
    // The state decides the advice: whether the next start takes the session in, or the file is
    // left for its owner to delete. A running session is nothing to report, and files already set
    // aside are listed by the second loop.
    for (const TLeftJournal& journal : LeftJournals(folder_)) {
      switch (journal.State) {
        case session::TJournalState::kWaiting:
          Find(Join(journal.Name,
                    ": журнал сеанса, который ещё не попал в Statist.prn (программа остановилась или журнал был "
                    "занят); его допишет следующий запуск zunta"_cp));
          break;
        case session::TJournalState::kTakenIn:
          Find(Join(journal.Name,
                    ": сеанс из этого журнала уже в Statist.prn, а сам файл удалить не удалось (он другой учётной "
                    "записи); второй раз сеанс не попадёт, файл может удалить его владелец"_cp));
          break;
        case session::TJournalState::kNotASession:
          Find(Join(journal.Name,
                    ": это не журнал сеанса; в Statist.prn он не попадёт, zunta отложит его при запуске"_cp));
          break;
        case session::TJournalState::kUnreadable:
          Find(Join(journal.Name, ": журнал сеанса есть, но прочитать его нельзя"_cp));
          break;
        case session::TJournalState::kRunning:
        case session::TJournalState::kRejected: break;
      }
    }
    for (const std::string& name : RejectedJournals(folder_))
      Find(Join(name,
                ": отложенный файл под именем журнала сеанса, в котором нет сеанса; в Statist.prn он не попал "
                "и не попадёт, его можно удалить"_cp));
  }

  void CheckPassword() {
    const shell::TTeacherPassword password = shell::TTeacherPassword::Read(folder_);
    // Goes on only when the password record is refused; the states not named in the switch are
    // then reported as a damaged record.
    if (!password.Refused()) return;
    const std::string name(shell::TTeacherPassword::kFileName);
    switch (password.State()) {
      case shell::TTeacherPassword::TState::kUnreadable:
        Find(Join(name, ": запись пароля есть, но прочитать её нельзя; режим учителя не откроется"_cp));
        break;
      case shell::TTeacherPassword::TState::kNotAFile:
        Find(Join(name, ": на месте записи пароля папка, ссылка или устройство; режим учителя не откроется"_cp));
        break;
      default: Find(Join(name, ": запись пароля повреждена; режим учителя не откроется, пока её не удалят"_cp)); break;
    }
  }

  const platform::TDiskFolder& folder_;
  std::vector<std::string> names_;
  std::optional<std::string> unreadable_;  // why the folder cannot be listed or entered
  // Filled by CheckBank before its first CheckBlock call; empty until then, which would put any
  // position outside the file.
  std::string text_;
  TCheckReport report_;
};

}  // namespace

TCheckReport CheckFolder(const platform::TDiskFolder& folder) { return TChecker(folder).Run(); }

}  // namespace datatool

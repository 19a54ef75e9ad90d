#include "data/session/session_journal.h"

#include <unistd.h>

#include <climits>

#include "data/session/log_record.h"
#include "data/session/session_log.h"

namespace session {

std::string JournalName(std::string_view host, long process) {
  std::string name(kJournalPrefix);
  for (const char c : host)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') name.push_back(c);
  name.push_back('.');
  name += std::to_string(process);
  name += kJournalSuffix;
  return name;
}

std::string OwnJournalName() {
  char host[HOST_NAME_MAX + 1] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return JournalName(host, static_cast<long>(::getpid()));
}

std::size_t WholeRecordsLength(std::string_view bytes) {
  std::size_t whole = 0;
  while (whole < bytes.size()) {
    const TLogRecordView record(bytes.substr(whole));
    // An empty text is no record the log's writer makes: the journal ends there.
    if (!record.Whole() || record.Text()->empty()) break;
    whole += record.Size();
  }
  return whole;
}

std::size_t RecoverJournals(platform::TDataFolder& folder) {
  std::size_t recovered = 0;
  for (const std::string& name : folder.NamesStartingWith(kJournalPrefix)) {
    if (!name.ends_with(kJournalSuffix)) continue;
    // A journal whose program still runs holds its lock.
    const auto owner = folder.Lock(name, platform::TLockKind::kExclusive, platform::TLockWait::kTry);
    if (!owner) continue;
    const platform::TFileRead journal = folder.ReadAll(name);
    if (!journal) continue;
    const std::string_view records = std::string_view(*journal).substr(0, WholeRecordsLength(*journal));
    bool inLog = records.empty();
    if (!inLog) {
      const auto log = folder.Lock(kSessionLogName, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
      const platform::TFileRead current = folder.ReadAll(kSessionLogName);
      inLog = current && current->find(records) != std::string::npos;
      if (!inLog && current.Usable()) inLog = folder.Append(kSessionLogName, records);
    }
    if (inLog && folder.Remove(name)) ++recovered;
  }
  return recovered;
}

TSessionJournal::TSessionJournal(platform::TDataFolder& folder, std::string name)
    : folder_(folder), name_(std::move(name)) {
  ownLock_ = folder_.Lock(name_, platform::TLockKind::kExclusive, platform::TLockWait::kTry);
  // A journal of this name left by an earlier program of the same number
  // belongs to no session now running: it goes to the log first.
  if (ownLock_ && folder_.Exists(name_)) {
    const platform::TFileRead left = folder_.ReadAll(name_);
    const std::string_view records = left ? std::string_view(*left).substr(0, WholeRecordsLength(*left)) : "";
    if (!left || (!records.empty() && !folder_.Append(kSessionLogName, records)) || !folder_.Remove(name_))
      ownLock_.reset();
  }
}

TSessionJournal::~TSessionJournal() {
  if (Open() && !committed_ && !records_.empty()) Commit();
}

bool TSessionJournal::Write(std::string_view record) {
  if (!Open() || !folder_.Append(name_, record)) return false;
  records_.append(record);
  return true;
}

bool TSessionJournal::Commit() {
  if (!Open()) return false;
  if (!records_.empty() && !folder_.Append(kSessionLogName, records_)) return false;
  committed_ = true;
  folder_.Remove(name_);
  return true;
}

}  // namespace session

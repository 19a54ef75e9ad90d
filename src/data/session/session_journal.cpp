#include "data/session/session_journal.h"

#include "data/session/session_log.h"

namespace session {
namespace {

// Fresh names tried in one place before it counts as refusing new files;
// two alike are all but impossible, so more tries mean the place refuses.
constexpr int kNamesTried = 4;

bool LocksWork(const platform::TDataFolder& folder) { return folder.LockFault() == platform::TLockFault::kNone; }

}  // namespace

TSessionJournal::TSessionJournal(platform::TDataFolder& data, platform::TDataFolder* local, TJournalTakeIn takeIn)
    : data_(data), local_(local), takeIn_(std::move(takeIn)) {}

TSessionJournal::TSessionJournal(platform::TDataFolder& folder, std::string name, TJournalTakeIn takeIn)
    : data_(folder), fresh_(false), name_(std::move(name)), takeIn_(std::move(takeIn)) {
  ownLock_ = data_.Lock(name_, platform::TLockKind::kExclusive, platform::TLockWait::kTry);
  open_ = ownLock_ && !data_.Exists(name_);
}

TSessionJournal::~TSessionJournal() = default;

bool TSessionJournal::BeginIn(platform::TDataFolder& place, std::string name, std::string_view record) {
  if (fresh_) ownLock_ = place.Lock(name, platform::TLockKind::kExclusive, platform::TLockWait::kTry);
  if (!ownLock_ || !place.Create(name, record)) {
    if (fresh_) ownLock_.reset();
    return false;
  }
  place_ = &place;
  name_ = std::move(name);
  return true;
}

bool TSessionJournal::Begin(std::string_view record) {
  if (!fresh_) return BeginIn(data_, name_, record);
  for (platform::TDataFolder* place : {&data_, local_}) {
    // A journal only where its lock tells others that its program runs.
    if (!place || !LocksWork(*place)) continue;
    for (int attempt = 0; attempt < kNamesTried; ++attempt) {
      std::string name = FreshJournalName();
      if (BeginIn(*place, name, record)) return true;
      if (!place->Exists(name)) break;  // the place refuses new files
    }
  }
  return false;
}

bool TSessionJournal::Write(std::string_view record) {
  // After the note of a commit begun, nothing follows the session.
  if (!open_ || note_.Note) return false;
  const bool written = place_ ? place_->Append(name_, record) : Begin(record);
  if (!written) {
    open_ = place_ != nullptr;  // a journal that could not be made is none
    return false;
  }
  records_.append(record);
  return true;
}

TCommit TSessionJournal::Commit() {
  if (!place_ || committed_) return TCommit::kInLog;
  auto log = data_.Lock(kSessionLogName, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
  if (!log) return LocksWork(data_) ? TCommit::kLogBusy : TCommit::kNoLocks;
  // The journals of stopped programs go first: a torn append of theirs at
  // the end of the log is cut off before this session follows it.
  RecoverJournals(data_, data_, takeIn_);
  if (local_) RecoverJournals(data_, *local_, takeIn_);
  if (TakeIntoLog(data_, *place_, name_, records_, note_, takeIn_) == TIntake::kNotAppended)
    return TCommit::kNotAppended;
  log.reset();
  committed_ = true;
  RetireJournal(*place_, name_, note_);
  return TCommit::kInLog;
}

}  // namespace session

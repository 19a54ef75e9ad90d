#include "data/session/session_log.h"

#include "data/session/log_record.h"

namespace session {
namespace {

// The kind's byte followed by the given text.
std::string KindText(TLogKind kind, std::string_view rest) {
  std::string text(1, kind);
  text.append(rest);
  return text;
}

}  // namespace

std::string ClassTag(std::string_view className) {
  std::string tag = " (";
  tag.append(className);
  tag.push_back(')');
  return tag;
}

std::string StartText(std::string_view pupilName, std::string_view className) {
  std::string text = KindText(lmStart, pupilName);
  text.append(ClassTag(className));
  if (text.size() > kMaxLogText) text.resize(kMaxLogText);
  return text;
}

std::optional<std::string> BuildLogRecord(TLogKind kind, const TLogInfo& info, const TLogStamp& stamp) {
  std::string text;
  switch (kind) {
    case lmStart: text = StartText(info.PupilName, info.ClassName); break;
    case lmRight:
    case lmAbort: text = KindText(kind, {}); break;
    case lmWrong:
    case lmMark: text = KindText(kind, info.Text); break;
    default: return std::nullopt;
  }
  std::string record;
  AppendLogRecord(record, text, info.Test, stamp);
  return record;
}

TSessionLog::TSessionLog(platform::TDataFolder& folder, const platform::TClock& clock, bool teacherMode,
                         TJournalTakeIn takeIn, platform::TDataFolder* localJournals)
    : folder_(folder),
      clock_(clock),
      teacherMode_(teacherMode),
      takeIn_(std::move(takeIn)),
      localJournals_(localJournals) {}

TSessionLog::~TSessionLog() = default;

std::optional<std::string> TSessionLog::JournalName() const {
  if (!journal_ || !journal_->InDataFolder()) return std::nullopt;
  return journal_->Name();
}

bool TSessionLog::Store(TLogKind kind, const std::string& record) {
  if (kind == lmStart) {
    journal_.reset();  // a session never ended waits in its journal
    journal_ = std::make_unique<TSessionJournal>(folder_, localJournals_, takeIn_);
    if (journal_->Write(record)) return true;
    journal_.reset();
    return false;
  }
  // Records never go to the log one by one, where they would interleave.
  if (!journal_ || !journal_->Write(record)) return false;
  if (kind != lmAbort && kind != lmMark) return true;
  lastCommit_ = journal_->Commit();
  journal_.reset();
  return true;
}

bool TSessionLog::WriteLogRecord(TLogKind kind, const TLogInfo& info) {
  const TLogStamp stamp = StampNow(clock_);
  const std::optional<std::string> record = BuildLogRecord(kind, info, stamp);
  if (!record) return false;
  if (teacherMode_) {
    // A trial run writes nothing: a log that cannot be created loses no result.
    EnsureLogExists();
    return true;
  }
  return Store(kind, *record);
}

bool TSessionLog::EnsureLogExists() {
  // An append of nothing creates a missing file and leaves an existing one as it is.
  return folder_.Exists(kSessionLogName) || folder_.Append(kSessionLogName, {});
}

}  // namespace session

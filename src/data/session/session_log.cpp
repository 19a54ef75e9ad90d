#include "data/session/session_log.h"

namespace session {
namespace {

using platform::AppendCountedString;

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
  std::string record;
  switch (kind) {
    case lmStart:
      AppendCountedString(record, StartText(info.PupilName, info.ClassName));
      platform::AppendByte(record, info.Test);
      AppendStamp(record, stamp);
      break;
    case lmRight: AppendCountedString(record, KindText(lmRight, {})); break;
    case lmWrong: AppendCountedString(record, KindText(lmWrong, info.Text)); break;
    case lmAbort:
      AppendCountedString(record, KindText(lmAbort, {}));
      AppendStamp(record, stamp);
      break;
    case lmMark:
      AppendCountedString(record, KindText(lmMark, info.Text));
      AppendStamp(record, stamp);
      break;
    default: return std::nullopt;
  }
  return record;
}

TSessionLog::TSessionLog(platform::DataFolder& folder, const platform::Clock& clock, bool teacherMode,
                         TJournalTakeIn takeIn)
    : folder_(folder), clock_(clock), teacherMode_(teacherMode), takeIn_(std::move(takeIn)) {}

TSessionLog::~TSessionLog() = default;

std::optional<std::string> TSessionLog::JournalName() const {
  if (!journal_) return std::nullopt;
  return journal_->Name();
}

bool TSessionLog::Store(TLogKind kind, const std::string& record) {
  if (kind == lmStart) {
    journal_.reset();  // a session never ended goes to the log first
    journal_ = std::make_unique<TSessionJournal>(folder_, OwnJournalName(), takeIn_);
    if (journal_->Write(record)) return true;
    journal_.reset();
  }
  if (!journal_) return folder_.Append(kSessionLogName, record);
  if (!journal_->Write(record)) return false;
  if (kind != lmAbort && kind != lmMark) return true;
  const bool committed = journal_->Commit();
  journal_.reset();
  return committed;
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

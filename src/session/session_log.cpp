#include "session/session_log.h"

#include "session/log_kinds.h"

namespace session {
namespace {

// Appends a counted text: its length byte, then at most kMaxLogText bytes.
void AppendCounted(std::string& out, std::string_view text) {
  if (text.size() > kMaxLogText) text = text.substr(0, kMaxLogText);
  out.push_back(static_cast<char>(text.size()));
  out.append(text);
}

// The kind character followed by the given text.
std::string KindText(char kind, std::string_view rest) {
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
  // The limit covers the kind byte and the class tag too, so a long pupil name is cut at the tag's
  // end of the text.
  if (text.size() > kMaxLogText) text.resize(kMaxLogText);
  return text;
}

std::optional<std::string> BuildLogRecord(std::uint16_t kind, const TLogInfo& info,
                                          const TLogStamp& stamp) {
  std::string record;
  switch (kind) {
    case cmSessionStart:
      AppendCounted(record, StartText(info.PupilName, info.ClassName));
      record.push_back(static_cast<char>(info.Test));
      AppendStamp(record, stamp);
      break;
    case cmYes:
      AppendCounted(record, std::string_view(&lmRight, 1));
      break;
    case cmNo:
      AppendCounted(record, KindText(lmWrong, info.Text));
      break;
    case cmLeave:
      AppendCounted(record, std::string_view(&lmAbort, 1));
      AppendStamp(record, stamp);
      break;
    case cmSessionMark:
      AppendCounted(record, KindText(lmMark, info.Text));
      AppendStamp(record, stamp);
      break;
    default:
      return std::nullopt;
  }
  return record;
}

TSessionLog::TSessionLog(platform::DataFolder& folder, const platform::Clock& clock, bool teacherMode)
    : folder_(folder), clock_(clock), teacherMode_(teacherMode) {}

bool TSessionLog::WriteLogRecord(std::uint16_t kind, const TLogInfo& info) {
  const TLogStamp stamp = StampNow(clock_);
  const std::optional<std::string> record = BuildLogRecord(kind, info, stamp);
  if (!record) return false;
  if (teacherMode_) {
    // A trial run writes nothing: a log that cannot be created loses no result.
    EnsureLogExists();
    return true;
  }
  return folder_.Append(kSessionLogName, *record);
}

bool TSessionLog::EnsureLogExists() {
  // An append of nothing creates a missing file and leaves an existing one as it is.
  return folder_.Exists(kSessionLogName) || folder_.Append(kSessionLogName, {});
}

}  // namespace session

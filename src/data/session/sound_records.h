// What a sound log holds: the records the log's writer makes, and no other.
// The journals are read by these rules before their sessions go to the log
// (journal_content.h), and a reader that meets damage looks for the next
// session that begins by them (session_scanner.h).
//
//   start  lmStart pupil " (" class ")", both names there and printable;
//          the test byte; a sound stamp
//   right  lmRight alone
//   wrong  lmWrong and the answer, without control characters but the tab
//   abort  lmAbort alone; a sound stamp
//   mark   lmMark and one digit 0 to 5; a sound stamp
//
// A stamp is sound when it is a date and time a PC's clock can give: day 1
// to 31, month 1 to 12, year 1980 to 2999, hour, minute and second in range.
#pragma once

#include <string_view>

#include "data/session/log_record.h"

namespace session {

bool IsSoundStamp(std::string_view twelveBytes);
// A start record's text, lmStart included.
bool IsSoundStartText(std::string_view text);
// A whole record (record.Whole()) that the writer could have made.
bool IsSoundRecord(const TLogRecordView& record);
// The same for an end record, whatever its stamp holds (a reader takes the
// stamp as it finds it).
bool IsSoundEndText(std::string_view text);
// The length of the whole sound answer records (right, wrong) at the front
// of `bytes`.
std::size_t SoundAnswersLength(std::string_view bytes);
// Whether `bytes`, which may end anywhere, could be the beginning of a sound
// record: every part of it that is there is as the writer makes it.
bool CouldBeginSoundRecord(std::string_view bytes);

}  // namespace session

/*
 * Writes a session's record as one JSON line and reads such a line back. Reading starts from the
 * state "damaged" and returns at the first field that fails, so the state becomes "read" only
 * after the last check. Until then the record may be partly filled, and callers must look at the
 * state first.
 */
#include "data/side/side_record.h"

#include "data/side/side_json.h"

namespace side {

using json::TJson;

// 1500 thousandths give 1 earned and keep the 1500; 2000 give 2 earned and no thousandths, so
// equal points compare equal. `thousandths` must not exceed `possible` * 1000, or PointsOf refuses
// the entry on reading and the whole record counts as damaged.
TItemPoints TItemPoints::Of(std::uint32_t position, std::optional<TItemId> id, std::uint64_t thousandths,
                            std::uint64_t possible) {
  TItemPoints points{position, id, thousandths / 1000, possible, std::nullopt};
  if (thousandths % 1000 != 0) points.EarnedThousandths = thousandths;
  return points;
}

// Dumped without indentation, and with breaks inside strings escaped, so the break added at the
// end is the only one in the line.
std::string SideRecordLine(const TSideRecord& record) {
  TJson line = {{"format", kSideRecordFormat},
                {"journal", record.Journal},
                {"log", {{"bytes", record.LogBytes}, {"digest", DigestText(record.Digest)}}},
                {"test", record.Test},
                {"drawn", json::OfDrawn(record.Drawn)}};
  // An explicit array, so that a session without answers is written as [] and not as null, which
  // the reader refuses.
  TJson points = TJson::array();
  for (const TItemPoints& item : record.Points) points.push_back(json::OfPoints(item));
  line["points"] = std::move(points);
  line["seconds"] = record.SecondsUsed;
  line["end"] = json::EndWord(record.End);
  if (record.Mark) line["mark"] = *record.Mark;
  // The journal's name is the only text; a name that is no UTF-8 is written
  // with replacement characters rather than stop the record.
  return line.dump(-1, ' ', false, TJson::error_handler_t::replace) + "\n";
}

TSideLineRead ParseSideRecordLine(std::string_view text) {
  TSideLineRead read;
  const std::optional<TJson> line = json::ParseObjectLine(text);
  if (!line) return read;
  const TJson* format = json::Member(*line, "format");
  const std::optional<std::uint64_t> formatNumber = format ? json::CountOf(*format) : std::nullopt;
  if (!formatNumber || *formatNumber < 1) return read;
  // Decided before any other field is looked at, since a newer format may have changed them.
  if (*formatNumber > kSideRecordFormat) {
    read.State = TSideLineState::kNewerFormat;
    return read;
  }

  TSideRecord& record = read.Record;
  const TJson* journal = json::Member(*line, "journal");
  const TJson* log = json::Member(*line, "log");
  const TJson* bytes = log ? json::Member(*log, "bytes") : nullptr;
  const TJson* digest = log ? json::Member(*log, "digest") : nullptr;
  const TJson* test = json::Member(*line, "test");
  if (!journal || !journal->is_string() || !bytes || !digest || !digest->is_string() || !test) return read;
  record.Journal = journal->get<std::string>();
  const auto logBytes = json::CountOf(*bytes);
  const auto digestValue = ParseDigestText(digest->get_ref<const std::string&>());
  // The limit is what the 8-bit test number can hold, so the cast below loses nothing.
  const auto testNumber = json::CountOf(*test, 255);
  if (!logBytes || !digestValue || !testNumber) return read;
  record.LogBytes = *logBytes;
  record.Digest = *digestValue;
  record.Test = static_cast<std::uint8_t>(*testNumber);

  // Drawn items, points, seconds and mark may be absent and then keep their defaults; present but
  // malformed, they damage the whole record.
  if (const TJson* drawn = json::Member(*line, "drawn")) {
    auto items = json::DrawnOf(*drawn);
    if (!items) return read;
    record.Drawn = std::move(*items);
  }
  if (const TJson* points = json::Member(*line, "points")) {
    if (!points->is_array()) return read;
    for (const TJson& entry : *points) {
      const auto item = json::PointsOf(entry);
      if (!item) return read;
      record.Points.push_back(*item);
    }
  }
  if (const TJson* seconds = json::Member(*line, "seconds")) {
    const auto value = json::CountOf(*seconds);
    if (!value) return read;
    record.SecondsUsed = *value;
  }
  // The end is required, although the record has a default for it: a line without one is damaged,
  // not "unfinished".
  const TJson* end = json::Member(*line, "end");
  const auto endValue = end ? json::EndOf(*end) : std::nullopt;
  if (!endValue) return read;
  record.End = *endValue;
  if (const TJson* mark = json::Member(*line, "mark")) {
    const auto value = json::CountOf(*mark, 5);
    if (!value || *value < 1) return read;
    record.Mark = static_cast<int>(*value);
  }
  read.State = TSideLineState::kRead;
  return read;
}

}  // namespace side

// Reading a class or pupil file: records one after another, with no header
// and no count, until the data end or a record is cut short.
#pragma once

#include <string_view>

#include "platform/byte_reader.h"

namespace people {

template <typename List>
struct TParsedRecords {
  List Records;
  bool EndsWhole = true;  // false when the last record is cut short
};

// Calls `readRecord(reader, list)` for each record in turn; it reads one
// record and lists it or passes it over.
template <typename List, typename ReadRecord>
TParsedRecords<List> ParseRecords(std::string_view bytes, ReadRecord readRecord) {
  TParsedRecords<List> parsed;
  platform::ByteReader reader(bytes);
  while (reader.Good() && !reader.AtEnd()) readRecord(reader, parsed.Records);
  parsed.EndsWhole = reader.Good();
  return parsed;
}

}  // namespace people

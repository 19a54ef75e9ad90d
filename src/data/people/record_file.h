// Reading a class or pupil file: records one after another, with no header
// and no count, until the data end or a record is cut short.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/byte_reader.h"

namespace people {

template <typename List>
struct TParsedRecords {
  List Records;
  bool EndsWhole = true;  // false when the last record is cut short
};

// `readRecord(reader)` reads one record and gives it, or nothing for a record
// that is passed over. The records given are listed by List::FromFileOrder.
template <typename List, typename ReadRecord>
TParsedRecords<List> ParseRecords(std::string_view bytes, ReadRecord readRecord) {
  using TItem = typename std::invoke_result_t<ReadRecord&, platform::TByteReader&>::value_type;
  std::vector<TItem> items;
  platform::TByteReader reader(bytes);
  while (reader.Good() && !reader.AtEnd())
    if (std::optional<TItem> item = readRecord(reader)) items.push_back(std::move(*item));
  return {List::FromFileOrder(std::move(items)), reader.Good()};
}

}  // namespace people

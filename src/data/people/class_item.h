// One class of the class list and its record in Class.dat: a length byte, the
// name in cp866, and the class number as 16 bits, little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/people/name_list.h"
#include "platform/byte_reader.h"

namespace people {

struct TClassItem {
  std::string Name;          // as typed, at most kMaxNameLength characters
  std::uint16_t Number = 0;  // names the class's pupil file
};

inline std::string_view NameOfClass(const TClassItem& item) { return item.Name; }

// Reads one record. Nothing when the name length is 0 or the name is cut
// short by the end of the data (the reader is then no longer Good()). A
// longer name keeps its first kMaxNameLength characters; a number cut off
// reads as 0.
std::optional<TClassItem> ReadClassItem(platform::TByteReader& reader);

// Appends the record of `item` to `out`.
void WriteClassItem(std::string& out, const TClassItem& item);

}  // namespace people

#include "data/people/class_item.h"

#include "platform/byte_writer.h"

namespace people {

std::optional<TClassItem> ReadClassItem(platform::TByteReader& reader) {
  const auto name = reader.ReadCountedString();
  if (!name || name->empty()) return std::nullopt;
  TClassItem item;
  item.Name = std::string(name->substr(0, kMaxNameLength));
  item.Number = reader.ReadUint16Le().value_or(0);
  return item;
}

void WriteClassItem(std::string& out, const TClassItem& item) {
  platform::AppendCountedString(out, item.Name);
  platform::AppendUint16Le(out, item.Number);
}

}  // namespace people

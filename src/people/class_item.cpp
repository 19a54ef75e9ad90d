#include "people/class_item.h"

namespace people {

std::optional<TClassItem> ReadClassItem(TByteReader& reader) {
  const auto name = reader.ReadCountedString();
  if (!name || name->empty()) return std::nullopt;
  TClassItem item;
  item.Name = std::string(name->substr(0, kMaxNameLength));
  item.Number = reader.ReadUint16Le().value_or(0);
  return item;
}

void WriteClassItem(std::string& out, const TClassItem& item) {
  AppendCountedString(out, item.Name);
  AppendUint16Le(out, item.Number);
}

}  // namespace people

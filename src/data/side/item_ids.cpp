/*
 * Reads, writes and prints the ids kept in index records, finds ids held more than once, and draws
 * new ones. The census and the generator each walk the index once when constructed and do not see
 * ids changed elsewhere later, so they are built anew after such a change; the census also keeps
 * pointers to the records.
 */
#include "data/side/item_ids.h"

namespace side {

std::optional<TItemId> ItemIdOf(const bank::TIndexRecord& record) {
  TItemId id = 0;
  // From the last byte down, so that the first ends lowest: bytes 01 02 and then zeros give
  // 0x0201.
  for (std::size_t i = record.Reserved.size(); i-- > 0;) id = id << 8 | record.Reserved[i];
  if (id == 0) return std::nullopt;
  return id;
}

void SetItemId(bank::TIndexRecord& record, TItemId id) {
  for (std::uint8_t& byte : record.Reserved) {
    byte = static_cast<std::uint8_t>(id & 0xFF);
    id >>= 8;
  }
}

std::string ItemIdText(TItemId id) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (std::size_t i = text.size(); i-- > 0; id >>= 4) text[i] = kDigits[id & 0xF];
  return text;
}

std::optional<TItemId> ParseItemIdText(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  TItemId id = 0;
  for (const char c : text) {
    // Setting bit 0x20 turns 'A' to 'F' into lower case, so one range test serves both cases.
    unsigned digit = 0;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
      digit = static_cast<unsigned>((c | 0x20) - 'a' + 10);
    else
      return std::nullopt;
    id = id << 4 | digit;
  }
  if (id == 0) return std::nullopt;
  return id;
}

TItemIdCensus::TItemIdCensus(const bank::TItemIndex& index) {
  std::unordered_map<TItemId, std::size_t> firstNumber, duplicateAt;
  std::size_t number = 0;
  for (const bank::TIndexRecord* record = index.Head(); record; record = bank::TItemIndex::Next(record)) {
    ++number;
    const std::optional<TItemId> id = ItemIdOf(*record);
    if (!id) continue;
    const auto [held, fresh] = holders_.try_emplace(*id, record);
    if (fresh) {
      firstNumber.emplace(*id, number);
      continue;
    }
    // With an id in records 2, 5 and 7, record 5 clears the holder and opens the entry with 2;
    // both 5 and 7 are then appended, 7 by way of duplicateAt.
    if (held->second) {
      held->second = nullptr;
      duplicateAt.emplace(*id, duplicates_.size());
      duplicates_.push_back({*id, {firstNumber[*id]}});
    }
    duplicates_[duplicateAt[*id]].Records.push_back(number);
  }
}

const bank::TIndexRecord* TItemIdCensus::RecordOf(TItemId id) const {
  const auto held = holders_.find(id);
  return held == holders_.end() ? nullptr : held->second;
}

std::optional<TItemId> TItemIdCensus::UniqueIdOf(const bank::TIndexRecord& record) const {
  const std::optional<TItemId> id = ItemIdOf(record);
  // Compares addresses, so a copy of a record has no unique id here, and neither has a duplicate,
  // whose holder is nullptr.
  if (!id || RecordOf(*id) != &record) return std::nullopt;
  return id;
}

TFreshItemIds::TFreshItemIds(const bank::TItemIndex& index, platform::TRandom& random) : random_(random) {
  for (const bank::TIndexRecord* record = index.Head(); record; record = bank::TItemIndex::Next(record))
    if (const std::optional<TItemId> id = ItemIdOf(*record)) taken_.insert(*id);
}

TItemId TFreshItemIds::Give(bank::TIndexRecord& record) {
  // Two draws of 32 bits each; Below's range stops one short of 2^32.
  constexpr std::uint32_t kRange = 0xFFFFFFFF;
  TItemId id = 0;
  while (id == 0 || taken_.contains(id)) id = TItemId{random_.Below(kRange)} << 32 | random_.Below(kRange);
  // Ids given before stay taken, even when their record is given another.
  taken_.insert(id);
  SetItemId(record, id);
  return id;
}

TItemId GiveFreshItemId(const bank::TItemIndex& index, bank::TIndexRecord& record, platform::TRandom& random) {
  return TFreshItemIds(index, random).Give(record);
}

}  // namespace side

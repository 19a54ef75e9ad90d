// A bank folder as a packing may have left it, stopped at any moment, with
// files of any content: the index is loaded before and after tidying up,
// then the text file is packed, and every item must read the same
// throughout.
//
// Input: a byte whose low four bits say which of Indexes.Dat, VOData.Dat,
// Indexes.$$$ and VOData.$$$ exist, then the content of each existing one
// in that order, each behind a 16-bit length.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/bank/bank_files.h"
#include "data/bank/item_data.h"
#include "data/bank/item_index.h"
#include "data/bank/item_packing.h"
#include "data/bank/item_text_file.h"
#include "fuzz_input.h"
#include "memory_folder.h"
#include "require.h"

using fuzzing::Require;

namespace {

constexpr std::array<std::string_view, 4> kBankFiles = {bank::kIndexFileName, bank::kTextFileName,
                                                        bank::kNewIndexFileName, bank::kNewTextFileName};

// The texts of one item that packing keeps: those its kind names.
struct TItemTexts {
  std::string text;
  std::string second;  // the answers text or the answer, by kind

  friend bool operator==(const TItemTexts&, const TItemTexts&) = default;
};

TItemTexts ReadByKind(const platform::TDataFolder& folder, const bank::TIndexRecord& record) {
  bank::ItemData data;
  const std::uint8_t mode = record.Kind <= bank::kFixedAnswerItem ? record.Kind : bank::kMessageEditorMode;
  bank::ReadItem(folder, &record, data, mode);
  if (record.Kind == bank::kChoiceItem) return {data.Text, data.Answers};
  if (record.Kind == bank::kFixedAnswerItem) return {data.Text, data.Answer};
  return {data.Text, {}};
}

std::vector<TItemTexts> ReadAllItems(const platform::TDataFolder& folder, const bank::TItemIndex& index) {
  std::vector<TItemTexts> items;
  for (const bank::TIndexRecord* node = index.Head(); node; node = bank::TItemIndex::Next(node))
    items.push_back(ReadByKind(folder, *node));
  return items;
}

// The bytes packing writes for the blocks of these items.
std::size_t PackedSize(const bank::TItemIndex& index, const std::vector<TItemTexts>& items) {
  std::size_t bytes = 0;
  std::size_t i = 0;
  for (const bank::TIndexRecord* node = index.Head(); node; node = bank::TItemIndex::Next(node), ++i) {
    bytes += 2 + items[i].text.size();
    if (node->Kind == bank::kChoiceItem) bytes += 2 + items[i].second.size();
    if (node->Kind == bank::kFixedAnswerItem) bytes += 1 + items[i].second.size();
  }
  return bytes;
}

// The record fields besides the two positions.
std::string FixedFields(const bank::TItemIndex& index) {
  std::string fields;
  for (const bank::TIndexRecord* node = index.Head(); node; node = bank::TItemIndex::Next(node)) {
    fields.push_back(static_cast<char>(node->Test));
    fields.push_back(static_cast<char>(node->Kind));
    fields.push_back(static_cast<char>(node->Points));
    fields.append(node->Reserved.begin(), node->Reserved.end());
  }
  return fields;
}

std::string WholeRecords(std::string_view bytes) {
  return std::string(bytes.substr(0, bytes.size() / bank::kIndexRecordSize * bank::kIndexRecordSize));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::TFuzzInput input(data, size);
  const std::uint8_t present = input.TakeByte();
  fuzzing::TMemoryFolder folder;
  std::array<std::optional<std::string>, 4> contents;
  for (std::size_t i = 0; i < kBankFiles.size(); ++i) {
    if ((present >> i & 1) == 0) continue;
    contents[i] = std::string(input.TakeCounted());
    folder.Replace(kBankFiles[i], *contents[i]);
  }
  const auto& [indexFile, textFile, newIndexFile, newTextFile] = contents;

  // The index in force: the old one while the new text file was never
  // switched in, the new one once it was.
  const std::optional<std::string>& current = !newTextFile && newIndexFile ? newIndexFile : indexFile;
  const std::string expectedIndex = WholeRecords(current.value_or(""));

  bank::TItemIndex index;
  index.LoadIndex(folder);
  Require(index.IndexBytes() == expectedIndex);
  const std::vector<TItemTexts> items = ReadAllItems(folder, index);
  for (const TItemTexts& item : items) {
    Require(item.text.size() <= bank::kMaxTextLength && item.second.size() <= bank::kMaxTextLength);
  }

  // Tidied up, the folder holds the same bank and nothing else of packing's.
  Require(bank::RecoverInterruptedPacking(folder));
  Require(!folder.Exists(bank::kNewIndexFileName) && !folder.Exists(bank::kNewTextFileName));
  const platform::TFileRead text = folder.ReadAll(bank::kTextFileName);
  Require(textFile ? text == *textFile : text.Missing());
  index.LoadIndex(folder);
  Require(index.IndexBytes() == expectedIndex);
  Require(ReadAllItems(folder, index) == items);

  // Packed, every item reads as before from a text file without dead space,
  // and the index on disk is the one in memory.
  const std::string fields = FixedFields(index);
  Require(bank::PackItemTexts(folder, index) == bank::TPackOutcome::kPacked);
  Require(!folder.Exists(bank::kNewIndexFileName) && !folder.Exists(bank::kNewTextFileName));
  Require(ReadAllItems(folder, index) == items);
  Require(FixedFields(index) == fields);
  if (index.Empty()) {
    Require(!folder.Exists(bank::kTextFileName));
  } else {
    Require(folder.SizeOf(bank::kTextFileName) == PackedSize(index, items));
  }
  bank::TItemIndex reloaded;
  reloaded.LoadIndex(folder);
  Require(reloaded.IndexBytes() == index.IndexBytes());
  return 0;
}

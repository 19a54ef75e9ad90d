// The item index read from an index file of any content.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/bank/bank_files.h"
#include "data/bank/item_index.h"
#include "memory_folder.h"
#include "require.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzzing::TMemoryFolder folder;
  folder.Replace(bank::kIndexFileName, bytes);

  bank::TItemIndex index;
  index.LoadIndex(folder);

  // Every whole record, in file order and kept byte for byte; the bytes after
  // the last whole record are left out.
  const std::size_t records = size / bank::kIndexRecordSize;
  Require(index.Count() == records);
  Require(index.Empty() == (records == 0));
  Require(index.IndexBytes() == bytes.substr(0, records * bank::kIndexRecordSize));

  // The chains by test hold the same records, in the same order.
  std::array<std::size_t, 256> perTest{};
  std::size_t walked = 0;
  for (const bank::TIndexRecord* node = index.Head(); node; node = bank::TItemIndex::Next(node)) {
    Require(bank::TItemIndex::Contains(node));
    Require(index.NthOfTest(node->Test, static_cast<std::uint16_t>(perTest[node->Test])) == node ||
            perTest[node->Test] > 0xFFFF);
    ++perTest[node->Test];
    ++walked;
  }
  Require(walked == records);
  for (unsigned test = 0; test < 256; ++test) {
    const auto t = static_cast<std::uint8_t>(test);
    std::size_t inChain = 0;
    const bank::TIndexRecord* last = nullptr;
    for (const bank::TIndexRecord* node = index.FirstOfTest(t); node; node = index.NextOfTest(node)) {
      Require(node->Test == t);
      last = node;
      ++inChain;
    }
    Require(inChain == perTest[test]);
    Require(index.PrevOfTest(nullptr, t) == last);
  }

  // Written back, the file is the whole records it was read from.
  fuzzing::TMemoryFolder saved;
  Require(index.SaveIndex(saved));
  Require(saved.ReadAll(bank::kIndexFileName) == bytes.substr(0, records * bank::kIndexRecordSize));
  return 0;
}

// The item bank's heavy moments, each against the plain file work it cannot
// avoid: loading an index of 1 000 000 records against reading the same file,
// building the test chooser's list over 100 000 records, and packing a text
// file of 10 000 items (half of it dead space) against copying that file.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bank/item_index.h"
#include "bank/item_packing.h"
#include "bank/test_list.h"
#include "bank/text_blocks.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace {

using bank::TIndexRecord;

// An index file of `count` records spread over tests 1 to 99.
std::string MakeIndexFile(std::size_t count) {
  std::mt19937 random(7);
  std::string file;
  file.reserve(count * bank::kIndexRecordSize);
  for (std::size_t i = 0; i < count; ++i) {
    const auto test = static_cast<std::uint8_t>(1 + random() % 99);
    const auto kind = static_cast<std::uint8_t>(random() % 3);
    const auto points = static_cast<std::uint8_t>(1 + random() % 99);
    file += testing_support::IndexRecord(test, kind, points, static_cast<std::uint32_t>(i * 100),
                                         static_cast<std::uint32_t>(i * 100 + 50));
  }
  return file;
}

constexpr std::size_t kLoadRecords = 1'000'000;

// The index is loaded once, at start-up, into memory the program has not
// touched yet. In a loop the allocator hands the read's buffer back warm, but
// not the nodes' block (too big for its heap), so the plain pair compares a
// warm read with a cold load. With `freshMemory` every big block comes
// straight from the system, as at start-up; glibc still reuses heap memory
// it already holds, so run those two by themselves:
// --benchmark_filter=fresh_memory.
void UseFreshMemory(bool freshMemory) {
  if (freshMemory) mallopt(M_MMAP_THRESHOLD, 64 * 1024);
}

void BM_ReadIndexFile(benchmark::State& state, bool freshMemory) {
  testing_support::TempFolder temp;
  temp.Write("Indexes.Dat", MakeIndexFile(kLoadRecords));
  platform::DiskFolder folder(temp.Path());
  UseFreshMemory(freshMemory);
  for (auto _ : state) benchmark::DoNotOptimize(folder.ReadAll("Indexes.Dat"));
}

void BM_LoadIndex(benchmark::State& state, bool freshMemory) {
  testing_support::TempFolder temp;
  temp.Write("Indexes.Dat", MakeIndexFile(kLoadRecords));
  platform::DiskFolder folder(temp.Path());
  UseFreshMemory(freshMemory);
  bank::TItemIndex index;
  for (auto _ : state) {
    index.LoadIndex(folder);
    benchmark::DoNotOptimize(index.Head());
    state.PauseTiming();  // releasing belongs to the end of the program
    state.counters["records"] = static_cast<double>(index.Count());
    index.FreeIndex();
    state.ResumeTiming();
  }
}

// For comparison: what the first touch of fresh memory as big as the loaded
// nodes costs on its own, which the load cannot avoid.
void BM_FirstTouchOfNodeMemory(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<char> block(kLoadRecords * sizeof(TIndexRecord));
    benchmark::DoNotOptimize(block.data());
    state.PauseTiming();
    block = {};
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(kLoadRecords * sizeof(TIndexRecord));
}
BENCHMARK(BM_FirstTouchOfNodeMemory)->Unit(benchmark::kMillisecond);

void BM_BuildTestList(benchmark::State& state) {
  testing_support::TempFolder temp;
  temp.Write("Indexes.Dat", MakeIndexFile(100'000));
  platform::DiskFolder folder(temp.Path());
  bank::TItemIndex index;
  index.LoadIndex(folder);
  for (auto _ : state) benchmark::DoNotOptimize(bank::TestEntryTexts(index));
}
BENCHMARK(BM_BuildTestList)->Unit(benchmark::kMicrosecond);

// A bank of 10 000 items of the three kinds, each stored twice, so that half
// of the text file is dead space.
struct TBankFiles {
  std::string index;
  std::string text;
};

TBankFiles MakeBank() {
  constexpr std::size_t kItems = 10'000;
  std::mt19937 random(11);
  TBankFiles bank;
  for (std::size_t i = 0; i < kItems; ++i) {
    TIndexRecord record(static_cast<std::uint8_t>(1 + random() % 99), static_cast<std::uint8_t>(random() % 3));
    for (int copy = 0; copy < 2; ++copy) {
      record.TextPos = static_cast<std::int32_t>(bank.text.size());
      bank::AppendTextBlock(bank.text, std::string(100 + random() % 600, 'q'));
      record.AnswerPos = static_cast<std::int32_t>(bank.text.size());
      if (record.Kind == bank::kChoiceItem) {
        bank::AppendTextBlock(bank.text, "+right\r\nwrong\r\nwrong too\r\nnot this");
      } else if (record.Kind == bank::kFixedAnswerItem) {
        bank::AppendAnswerString(bank.text, std::string(1 + random() % 20, 'a'));
      }
    }
    bank::AppendRecordBytes(bank.index, record);
  }
  return bank;
}

void BM_CopyTextFile(benchmark::State& state) {
  testing_support::TempFolder temp;
  const TBankFiles bank = MakeBank();
  temp.Write("VOData.Dat", bank.text);
  platform::DiskFolder folder(temp.Path());
  for (auto _ : state) benchmark::DoNotOptimize(folder.Replace("VOData.Cpy", folder.ReadAll("VOData.Dat").bytes));
  state.counters["bytes"] = static_cast<double>(bank.text.size());
}
BENCHMARK(BM_CopyTextFile)->Unit(benchmark::kMillisecond);

void BM_PackItemTexts(benchmark::State& state) {
  testing_support::TempFolder temp;
  const TBankFiles bank = MakeBank();
  platform::DiskFolder folder(temp.Path());
  bank::TItemIndex index;
  for (auto _ : state) {
    state.PauseTiming();
    temp.Write("VOData.Dat", bank.text);
    temp.Write("Indexes.Dat", bank.index);
    index.LoadIndex(folder);
    state.ResumeTiming();
    if (!bank::PackItemTexts(folder, index)) state.SkipWithError("packing failed");
  }
  state.counters["packed bytes"] = static_cast<double>(*folder.SizeOf("VOData.Dat"));
}
BENCHMARK(BM_PackItemTexts)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_ReadIndexFile, warm_heap, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadIndex, warm_heap, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadIndexFile, fresh_memory, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadIndex, fresh_memory, true)->Unit(benchmark::kMillisecond);

}  // namespace

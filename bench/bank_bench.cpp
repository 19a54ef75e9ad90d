// The item bank's heavy moments, each against a plain read of the file it
// works on: loading an index of 1 000 000 records (again in one process, and
// first in a fresh process as zunta does), and packing a text file of
// 10 000 items (half of it dead space), beside copying that file; and
// building the test chooser's list over 100 000 records.
#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "data/bank/item_index.h"
#include "data/bank/item_packing.h"
#include "data/bank/test_list.h"
#include "data/bank/text_blocks.h"
#include "plain_read.h"
#include "platform/data_folder.h"
#include "probe_process.h"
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

// The index file of kLoadRecords records, made once.
const testing_support::TempFolder& IndexFolder() {
  static const testing_support::TempFolder folder;
  static const bool written = (folder.Write("Indexes.Dat", MakeIndexFile(kLoadRecords)), true);
  (void)written;
  return folder;
}

void BM_PlainRead_IndexFile(benchmark::State& state) {
  bench_support::PlainRead(state, IndexFolder().PathOf("Indexes.Dat"), 65536);
}
BENCHMARK(BM_PlainRead_IndexFile)->Unit(benchmark::kMillisecond);

// The same read in pieces of 1 MiB, as the data folder reads: faster still,
// for fewer calls.
void BM_PlainReadInMiBPieces_IndexFile(benchmark::State& state) {
  bench_support::PlainRead(state, IndexFolder().PathOf("Indexes.Dat"), std::size_t{1} << 20);
  bench_support::SetBaseline(state, "BM_PlainRead_IndexFile");
}
BENCHMARK(BM_PlainReadInMiBPieces_IndexFile)->Unit(benchmark::kMillisecond);

// The same read into memory the process has never touched, as at start-up:
// each round maps a new block as big as the file and reads the file into it.
void BM_PlainReadIntoFreshMemory_IndexFile(benchmark::State& state) {
  const std::string path = IndexFolder().PathOf("Indexes.Dat");
  const std::size_t size = kLoadRecords * bank::kIndexRecordSize;
  for (auto _ : state) {
    void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return state.SkipWithError("no memory");
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t done = 0;
    ssize_t got = 0;
    while (done < size && (got = ::read(descriptor, static_cast<char*>(block) + done, size - done)) > 0)
      done += static_cast<std::size_t>(got);
    ::close(descriptor);
    benchmark::DoNotOptimize(block);
    ::munmap(block, size);
    if (done != size) return state.SkipWithError("short read");
  }
  bench_support::SetBaseline(state, "BM_PlainRead_IndexFile");
}
BENCHMARK(BM_PlainReadIntoFreshMemory_IndexFile)->Unit(benchmark::kMillisecond);

void BM_LoadIndex(benchmark::State& state) {
  platform::TDiskFolder folder(IndexFolder().Path());
  bank::TItemIndex index;
  for (auto _ : state) {
    index.LoadIndex(folder);
    benchmark::DoNotOptimize(index.Head());
    state.PauseTiming();  // releasing belongs to the end of the program
    state.counters["records"] = static_cast<double>(index.Count());
    index.FreeIndex();
    state.ResumeTiming();
  }
  bench_support::SetBaseline(state, "BM_PlainRead_IndexFile");
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);

// The first load in a fresh process, as zunta loads its index at start-up,
// against a plain read of the file in a fresh process: each round starts
// index_load_probe, which times only the load or the read.
void FreshProcess(benchmark::State& state, const char* what) {
  const std::string folder = IndexFolder().Path().string();
  for (auto _ : state) {
    const auto took = bench_support::RunProbe(ZUNTA_INDEX_LOAD_PROBE, {what, folder});
    if (!took) return state.SkipWithError("the probe failed");
    state.SetIterationTime(static_cast<double>(*took) * 1e-9);
  }
}

void BM_FreshProcess_PlainRead_IndexFile(benchmark::State& state) { FreshProcess(state, "read"); }
BENCHMARK(BM_FreshProcess_PlainRead_IndexFile)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FreshProcess_LoadIndex(benchmark::State& state) {
  FreshProcess(state, "load");
  bench_support::SetBaseline(state, "BM_FreshProcess_PlainRead_IndexFile");
}
BENCHMARK(BM_FreshProcess_LoadIndex)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_BuildTestList(benchmark::State& state) {
  testing_support::TempFolder temp;
  temp.Write("Indexes.Dat", MakeIndexFile(100'000));
  platform::TDiskFolder folder(temp.Path());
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

// The text file of the packing benchmarks, made once.
const testing_support::TempFolder& TextFolder() {
  static const testing_support::TempFolder folder;
  static const bool written = (folder.Write("VOData.Dat", MakeBank().text), true);
  (void)written;
  return folder;
}

void BM_PlainRead_TextFile(benchmark::State& state) {
  bench_support::PlainRead(state, TextFolder().PathOf("VOData.Dat"), 65536);
}
BENCHMARK(BM_PlainRead_TextFile)->Unit(benchmark::kMillisecond);

// What `cp` does with the text file: reads it in 128 KiB pieces into a new
// file, without syncing it.
void BM_Cp_TextFile(benchmark::State& state) {
  const std::string from = TextFolder().PathOf("VOData.Dat");
  const std::string to = TextFolder().PathOf("VOData.cp");
  std::vector<char> buffer(128 * 1024);
  for (auto _ : state) {
    state.PauseTiming();
    ::unlink(to.c_str());
    state.ResumeTiming();
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int target = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ssize_t got = 0;
    while ((got = ::read(source, buffer.data(), buffer.size())) > 0)
      if (::write(target, buffer.data(), static_cast<std::size_t>(got)) != got) return state.SkipWithError("cp failed");
    ::close(target);
    ::close(source);
  }
  ::unlink(to.c_str());
}
BENCHMARK(BM_Cp_TextFile)->Unit(benchmark::kMillisecond);

void BM_CopyTextFile(benchmark::State& state) {
  platform::TDiskFolder folder(TextFolder().Path());
  for (auto _ : state) benchmark::DoNotOptimize(folder.Replace("VOData.Cpy", folder.ReadAll("VOData.Dat").Bytes));
  state.counters["bytes"] = static_cast<double>(*folder.SizeOf("VOData.Dat"));
  bench_support::SetBaseline(state, "BM_PlainRead_TextFile");
}
BENCHMARK(BM_CopyTextFile)->Unit(benchmark::kMillisecond);

void BM_PackItemTexts(benchmark::State& state) {
  testing_support::TempFolder temp;
  const TBankFiles bank = MakeBank();
  platform::TDiskFolder folder(temp.Path());
  bank::TItemIndex index;
  for (auto _ : state) {
    state.PauseTiming();
    temp.Write("VOData.Dat", bank.text);
    temp.Write("Indexes.Dat", bank.index);
    index.LoadIndex(folder);
    state.ResumeTiming();
    if (bank::PackItemTexts(folder, index) != bank::TPackOutcome::kPacked) state.SkipWithError("packing failed");
  }
  state.counters["packed bytes"] = static_cast<double>(*folder.SizeOf("VOData.Dat"));
  bench_support::SetBaseline(state, "BM_Cp_TextFile");
}
BENCHMARK(BM_PackItemTexts)->Unit(benchmark::kMillisecond);

}  // namespace

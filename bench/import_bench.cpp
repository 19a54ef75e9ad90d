// `zunta-data import` of 10 000 questions into an empty bank, against
// writing the bank's bytes it leaves durably in the same kind of folder: the
// item texts appended and synced, the index replaced and synced. The GIFT
// file is made as another quiz system exports a question bank: a category
// line, a comment naming each question, names, [html] texts with tags and
// entities, Cyrillic throughout, and a mix of choice, true/false and short
// answer questions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/bank/bank_files.h"
#include "datatool/data_tool.h"
#include "plain_read.h"
#include "platform/console.h"
#include "platform/data_folder.h"
#include "support/temp_folder.h"

namespace {

constexpr int kQuestions = 10000;

std::string MakeGift() {
  std::string gift = "$CATEGORY: $course$/top/По умолчанию для 7Б/Арифметика\n\n";
  for (int i = 0; i < kQuestions; ++i) {
    const std::string n = std::to_string(i + 1);
    const int a = 10 + i % 90, b = 3 + i % 17;
    gift += "// question: " + std::to_string(40000 + i) + "  name: Вопрос " + n + "\n";
    switch (i % 3) {
      case 0:
        gift += "::Вопрос " + n + "::[html]<p>Сколько будет " + std::to_string(a) + " + " + std::to_string(b) +
                "?</p><p>Выберите <strong>один</strong> ответ&nbsp;из&nbsp;четырёх.</p>{\n";
        gift += "\t=" + std::to_string(a + b) + "\n";
        gift += "\t~" + std::to_string(a + b + 1) + "\n";
        gift += "\t~" + std::to_string(a + b - 1) + "\n";
        gift += "\t~" + std::to_string(a * b) + "\n}\n\n";
        break;
      case 1:
        gift += "::Утверждение " + n + "::[html]<p>Число " + std::to_string(a) + " больше числа " + std::to_string(b) +
                " — это верно?</p>{TRUE}\n\n";
        break;
      default:
        gift += "::Слово " + n + "::[html]<p>Напишите словами число " + std::to_string(i % 10) +
                " (строчными буквами, без кавычек «»).</p><br>Например\\: «пять».{=" +
                std::string(i % 2 ? "ноль" : "один") + "}\n\n";
        break;
    }
  }
  return gift;
}

struct TGiftOnDisk {
  TGiftOnDisk() {
    path = (dir / "export.txt").string();
    std::ofstream(path, std::ios::binary) << MakeGift();
  }
  testing_support::TempFolder dir;
  std::string path;
};

TGiftOnDisk& Gift() {
  static TGiftOnDisk gift;
  return gift;
}

// Imports the file into a new, empty folder; the exit code.
int Import(const std::filesystem::path& folder) {
  platform::TCapturedConsole out, err;
  datatool::TDataToolIo io{out, err, [](std::string_view) { return true; }};
  return datatool::RunDataTool({"--dir", folder.string(), "import", Gift().path, "--test", "3"}, io);
}

// The bank's files as one import leaves them.
struct TBankBytes {
  TBankBytes() {
    testing_support::TempFolder folder;
    Import(folder.Path());
    platform::TDiskFolder disk(folder.Path());
    texts = disk.ReadAll(bank::kTextFileName).Bytes;
    index = disk.ReadAll(bank::kIndexFileName).Bytes;
  }
  std::string texts, index;
};

void BM_WriteBankBytesDurably(benchmark::State& state) {
  static const TBankBytes bytes;
  for (auto _ : state) {
    state.PauseTiming();
    {
      testing_support::TempFolder folder;
      platform::TDiskFolder disk(folder.Path());
      state.ResumeTiming();
      if (!disk.Append(bank::kTextFileName, bytes.texts) || !disk.Replace(bank::kIndexFileName, bytes.index))
        state.SkipWithError("writing failed");
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["texts KB"] = static_cast<double>(bytes.texts.size()) / 1e3;
  state.counters["index KB"] = static_cast<double>(bytes.index.size()) / 1e3;
}

void BM_ImportGift_10000Questions(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      testing_support::TempFolder folder;
      state.ResumeTiming();
      if (Import(folder.Path()) != datatool::kExitOk) state.SkipWithError("import failed");
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  bench_support::SetBaseline(state, "BM_WriteBankBytesDurably");
}

BENCHMARK(BM_WriteBankBytesDurably)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportGift_10000Questions)->Unit(benchmark::kMillisecond);

}  // namespace

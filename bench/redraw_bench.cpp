// A full redraw of the screen: patterned desktop, status line and a dialog
// holding static text, a labelled input line in its input box, and a list box
// and a memo in sunken frames. This is the work done before every event;
// it is set against filling the whole screen with one colour.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plain_read.h"
#include "platform/cp866.h"
#include "support/toolkit_harness.h"
#include "toolkit/input_box.h"
#include "toolkit/input_line.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/memo.h"
#include "toolkit/static_text.h"
#include "toolkit/window.h"

namespace {

using testing_support::TToolkitHarness;

constexpr int kClientWidth = 540;
constexpr int kClientHeight = 380;

std::vector<std::string> PupilNames() {
  std::vector<std::string> names;
  const std::string_view surnames[] = {"Иванов"_cp, "Петрова"_cp, "Сидоров"_cp, "Кузнецова"_cp, "Смирнов"_cp};
  for (int i = 0; i < 40; ++i) {
    names.push_back(std::string(surnames[i % 5]) + " " + std::string("А.Б. №"_cp) + std::to_string(i + 1));
  }
  return names;
}

std::string MemoText() {
  std::string text;
  const std::string line{"Сколько будет дважды два? Ответ дайте числом."_cp};
  // Nearly the whole 1024-byte buffer, in CR LF lines wider than the memo.
  while (text.size() + line.size() + 2 < 1000) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

std::unique_ptr<TDialog> MakeDialog() {
  auto dialog = std::make_unique<TDialog>(kClientWidth, kClientHeight, std::string("Редактор задания"_cp), wfClose);

  dialog->Insert(std::make_unique<TStaticText>(
      TRect{10, 6, 530, 40},
      std::string("\x03Задание 12 из 30"_cp) + "\r" + std::string("Баллы за правильный ответ: 5"_cp)));
  // Drawing order is insertion order: the box first, the line inside it.
  dialog->Insert(std::make_unique<TInputBox>(TRect{160, 46, 530, 66}));
  auto& line = dialog->Insert(std::make_unique<TInputLine>(TRect{162, 48, 528, 64}, 74));
  line.SetText(std::string("Ответ, набранный учеником"_cp));
  dialog->Insert(std::make_unique<TLabel>(TRect{10, 48, 150, 64}, std::string("~О~твет:"_cp), &line));

  dialog->Insert(std::make_unique<TSunkenFrame>(TRect{10, 80, 260, 370}));
  auto& list = dialog->Insert(std::make_unique<TListBox>(TRect{11, 81, 259, 369}));
  list.SetList(PupilNames(), 7);
  dialog->Insert(std::make_unique<TSunkenFrame>(TRect{270, 80, 530, 370}));
  auto& memo = dialog->Insert(std::make_unique<TMemo>(TRect{271, 81, 529, 369}));
  memo.SetText(MemoText());
  list.Focus();
  return dialog;
}

// Measured inside the dialog's modal run, so the screen is the one the user
// sees: the dialog centred on top, its list box holding the focus.
void BM_FullRedraw(benchmark::State& state) {
  std::unique_ptr<TDialog> dialog = MakeDialog();
  TProgram* program = nullptr;
  TUiScript script;
  script
      .Check([&](const TUiScreen&) {
        for (auto _ : state) {
          program->Redraw();
          benchmark::DoNotOptimize(program->Screen().AllPixels().data());
          benchmark::ClobberMemory();
        }
      })
      .Key(kbEsc);
  TToolkitHarness harness{std::move(script)};
  program = &harness.program;
  if (harness.Exec(*dialog) != cmCancel) state.SkipWithError("the dialog did not end with Esc");
  state.SetItemsProcessed(state.iterations());
  bench_support::SetBaseline(state, "BM_ClearScreen");
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

// The floor of any full redraw: every pixel of the screen written once.
void BM_ClearScreen(benchmark::State& state) {
  TScreenBuffer screen;
  std::uint8_t color = 0;
  for (auto _ : state) {
    std::memset(screen.Row(0), ++color & 15, sizeof(TScreenBuffer::TPixels));
    benchmark::DoNotOptimize(screen.AllPixels().data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

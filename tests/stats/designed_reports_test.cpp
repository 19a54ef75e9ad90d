// What the statistics give beyond the line printer's report: the designed
// PDF documents through the real port of the printing module, the box that
// says where one went, and the session view's whole answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/commands.h"
#include "platform/cp866.h"
#include "printers/open_printer.h"
#include "printers/printing_module.h"
#include "stats/results_dialog.h"
#include "stats/stats_world.h"
#include "support/layout_bytes.h"
#include "support/pdf_text.h"
#include "toolkit/memo_viewer.h"
#include "ui/ui_checks.h"

using namespace testing_support;

namespace {

// The printing module is loaded from the build folder, and the screen pictures are saved there.
const std::filesystem::path kBuild = ZUNTA_BINARY_DIR;

// Long enough to overflow the session view. КОНЕЦ closes it and occurs nowhere else in the test
// data, so finding it shows that the last of the answer was reached.
const std::string kLongAnswer =
    "одна вторая плюс одна третья будет пять шестых, если привести обе дроби к общему знаменателю шесть, "
    "а потом сложить числители и записать сумму над тем же знаменателем, не забыв сократить дробь, если "
    "это можно сделать КОНЕЦ";

// Test 7: three fixed-answer items of 1, 2 and 2 points. Петров: right, wrong
// (the long answer), right, mark 4. Иванов: no session.
void WriteSchool(TStatsWorld& w) {
  const std::vector<std::pair<std::string, std::string>> items = {
      {"Сколько будет 2+2?", "4"},
      {"Сколько будет 1/2 + 1/3?\r\nОтвет запишите дробью.", "5/6"},
      {"Столица России?", "Москва"}};
  // Items 1 and 3 answered right earn 1 + 2 of 5 points, hence the "3 из 5" and "60 %" looked for
  // in the reports.
  const std::vector<std::uint8_t> points = {1, 2, 2};
  std::string text, index;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Both positions are taken before their block is appended, since the size at that moment is
    // the offset at which the block will start; the index record ties the two to the item.
    const auto textPos = static_cast<std::uint32_t>(text.size());
    text += TextBlock(Cp866(items[i].first));
    const auto answerPos = static_cast<std::uint32_t>(text.size());
    text += AnswerString(Cp866(items[i].second));
    index += IndexRecord(7, 2, points[i], textPos, answerPos);
  }
  w.data.Write("VOData.Dat", text);
  w.data.Write("Indexes.Dat", index);
  w.index.LoadIndex(w.folder);
  w.data.Write("Clas3.dat", PupilFileUtf8({"Петров", "Иванов"}));
  w.data.Write("Statist.prn", StartRecordUtf8("Петров", "5А", 7, LogStamp(21, 12, 1997, 10, 30, 5)) + RightRecord() +
                                  WrongRecordUtf8(kLongAnswer) + RightRecord() +
                                  MarkRecord('3', LogStamp(21, 12, 1997, 10, 41, 0)));
  w.data.Write("Zunta.jsn", R"({"format": 1, "school": "Школа № 5"})");
}

// The callback holds `this`, so an object must stay where it was made. Complaints is declared
// first, so it exists before Module can report anything and outlives it.
struct TModule {
  std::vector<std::string> Complaints;
  platform::TPrintingModule Module{{kBuild / "zunta-printing.so"},
                                   [this](const std::string& why) { Complaints.push_back(why); }};
};

// The text has to lie within one line of one page; a phrase broken by wrapping is not found.
bool Has(const std::vector<PdfPageLines>& pages, std::string_view text) {
  return std::any_of(pages.begin(), pages.end(), [&](const PdfPageLines& page) {
    return std::any_of(page.begin(), page.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  });
}

// The text of the last view of the innermost dialog: the session view's entered text.
std::string LastViewText(const TUiScreen& screen) {
  // Depends on the entered text being the dialog's last child; a view added after it would be read
  // instead.
  const TViewInfo modal = screen.Modal();
  return modal.Children.empty() ? "?" : TextUtf8(modal.Children.back());
}

}  // namespace

TEST(DesignedReports, BothReportsGoToPdfFilesAndABoxSaysWhere) {
  if (!HasPdfTools()) GTEST_SKIP() << "poppler-utils not installed";
  TempFolder reports;
  TModule printing;
  // The date in the file names comes from this clock, so the names can be spelled out below.
  const platform::TFixedClock clock({2026, 12, 23}, {10, 15, 0, 0});
  const std::unique_ptr<platform::TPrinterPort> pdf =
      platform::OpenPrinter(("pdf:" + reports.Path().string() + "/").c_str(), clock, printing.Module);
  std::vector<std::string> boxes;
  // Runs while the box is still up; the Enter after it in the script closes it.
  const auto noteBox = [&](const TUiScreen& screen) {
    const TViewInfo modal = screen.Modal();
    const TViewInfo* text = FindView(modal, "text");
    boxes.push_back(text ? TextUtf8(*text) : "");
  };
  TUiScript s;
  s.Key(kbF5).Key(kbEnter).Check(noteBox).Key(kbEnter);  // the results: the warning, then where it went
  s.Key(kbDown).Key(kbEnter);                            // Петров's session
  s.Key(kbF5).Key(kbEnter).Check(noteBox).Key(kbEnter);
  // Leaving takes three keys per view; the second round closes the results and makes Exec return
  // cmLeave.
  s.Key(kbEsc).Key(kbEnd).Key(kbEnter);  // the session view
  s.Key(kbEsc).Key(kbEnd).Key(kbEnter);  // the results
  TStatsWorld w(std::move(s), *pdf);
  WriteSchool(w);
  TResultsDialog dialog(w.context, 7);
  EXPECT_EQ(w.harness.Exec(dialog), cmLeave);
  EXPECT_TRUE(printing.Complaints.empty());

  const std::string folder = reports.Path().lexically_normal().string();
  // Test 7 is padded to 07. Both reports share class, test and date, so the second one gets _2 and
  // the first stays in place.
  const std::string results = "5А_контрольная_07_2026-12-23.pdf", session = "5А_контрольная_07_2026-12-23_2.pdf";
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "Отчёт сохранён в файл\r" + results + "\rв папке\r" + folder);
  EXPECT_EQ(boxes[1], "Отчёт сохранён в файл\r" + session + "\rв папке\r" + folder);

  // Иванов has no session and still gets a row, which is why the count reads 1 of 2 pupils.
  const std::vector<PdfPageLines> table = PdfReadingText((reports.Path() / results).string());
  for (const char* text :
       {"Школа № 5", "Результаты контрольной 7", "Класс: 5А", "Напечатано: ", "Петров", "3 из 5", "60 %", "Иванов",
        "работу не выполнял(а)", "Выполняли работу: 1 из 2 учеников", "Страница 1 из 1"})
    EXPECT_TRUE(Has(table, text)) << text;
  const std::vector<PdfPageLines> account = PdfReadingText((reports.Path() / session).string());
  for (const char* text : {"Ход выполнения контрольной 7", "Баллы: 3 из 5 (60 %)", "Сколько будет 1/2 + 1/3?",
                           "Ответ запишите дробью.", "Правильный ответ: 5/6", "неправильно, баллы: 0 из 2", "КОНЕЦ",
                           "правильно, баллы: 2 из 2", "Правильный ответ: Москва"})
    EXPECT_TRUE(Has(account, text)) << text;
}

TEST(DesignedReports, TheSessionViewWrapsALongAnswerAndShowsItWhole) {
  // Filled by the checks while Exec runs the script, and judged once the dialogs are closed.
  std::vector<std::string> drawn, scrolled, whole;
  std::string entered, wholeTitle;
  bool saved = false, moreBelow = false, moreAboveScrolled = false;
  // Matches a run that is the arrow character alone, so the same character inside a longer text
  // does not count.
  const auto arrowShown = [](const TUiScreen& screen, char arrow) {
    const auto runs = screen.Buffer().TextRuns();
    return std::any_of(runs.begin(), runs.end(),
                       [&](const TTextRun& run) { return run.Text == std::string(1, arrow); });
  };
  TUiScript s;
  s.Key(kbDown)
      .Key(kbEnter)  // Петров's session
      .Key(kbDown)   // the wrong answer
      .Check([&](const TUiScreen& screen) {
        entered = LastViewText(screen);
        drawn = screen.TextLines();
        moreBelow = arrowShown(screen, TMemoViewer::kMoreBelow);
        saved = screen.SavePng(kBuild / "session_dialog_long_answer.png");
      })
      .Key(kbCtrlDown)
      .Check([&](const TUiScreen& screen) {
        scrolled = screen.TextLines();
        moreAboveScrolled = arrowShown(screen, TMemoViewer::kMoreAbove);
      })
      .Key(kbEnter)
      .Check([&](const TUiScreen& screen) {
        wholeTitle = screen.ModalTitle();
        whole = screen.TextLines();
        // `saved` keeps an earlier failure, and the second picture is then not tried.
        saved = saved && screen.SavePng(kBuild / "whole_answer_dialog.png");
      })
      .Key(kbEnter);
  s.Key(kbEsc).Key(kbEnd).Key(kbEnter);
  s.Key(kbEsc).Key(kbEnd).Key(kbEnter);
  TStatsWorld w(std::move(s));
  WriteSchool(w);
  TResultsDialog dialog(w.context, 7);
  EXPECT_EQ(w.harness.Exec(dialog), cmLeave);
  EXPECT_TRUE(saved);

  // The view's text is complete even though just its first rows are drawn, so the drawn rows are
  // checked apart from it.
  EXPECT_EQ(entered, kLongAnswer);
  // The first rows of the answer, an arrow at the right saying more follows; one row on after Ctrl+Down.
  const auto rowWith = [](const std::vector<std::string>& lines, std::string_view text) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  // КОНЕЦ is missing at first and in sight after a scroll of one row, while the opening words have
  // gone: the wrapped answer is one row taller than the view. Changing the answer, the font or the
  // view's size can upset this.
  EXPECT_NE(rowWith(drawn, "одна вторая плюс одна третья"), drawn.end());
  EXPECT_EQ(rowWith(drawn, "КОНЕЦ"), drawn.end());
  EXPECT_TRUE(moreBelow);
  EXPECT_TRUE(moreAboveScrolled);
  EXPECT_EQ(rowWith(scrolled, "одна вторая плюс одна третья"), scrolled.end());
  EXPECT_NE(rowWith(scrolled, "КОНЕЦ"), scrolled.end());

  EXPECT_EQ(wholeTitle, "Вопрос 2");
  for (const char* text :
       {"Задание:", "Сколько будет 1/2 + 1/3?", "Ответ запишите дробью.", "Правильный ответ: 5/6", "Баллы: 0 из 2"})
    EXPECT_NE(rowWith(whole, text), whole.end()) << text;
  // Here the end has to be in sight without any scrolling.
  EXPECT_NE(rowWith(whole, "КОНЕЦ"), whole.end());
}

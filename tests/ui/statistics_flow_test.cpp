// The statistics from the teacher menu: the way through class, test and
// results and back, the sessions of pupils who took a test, and the reports
// to the printer the program is given.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/cp866.h"
#include "printers/printer.h"
#include "support/layout_bytes.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

std::string SampleSchool() {
  std::ifstream in(std::string(ZUNTA_SOURCE_DIR) + "/samples/school.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample's test 1: a message, a choice, a fixed answer, a choice; each
// answer followed by its box, then the result box.
TUiScript& TakeTestOne(TUiScript& s, std::string pupil, std::string river, std::string capital) {
  s.Key(kbEnter);  // "~В~ыполнять задания"
  Pick(s, "5А");
  Pick(s, pupil);
  s.Key(kbEnter);  // test 1
  s.Key(kbEnter);  // the message
  Pick(s, river).Key(kbEnter);
  s.Type(capital).Key(kbEnter).Key(kbEnter);
  Pick(s, "Тихий").Key(kbEnter);
  return s.Key(kbEnter);  // the result
}

// Teacher mode with the empty password, then "~С~татистика".
TUiScript Statistics() {
  TUiScript s;
  s.Key(kbEnter).Type("С");
  return s;
}

TUiScript& Quit(TUiScript& s) { return s.Key(kbEnd).Key(kbEnter); }
// Leaves a statistics dialog through its menu's "~В~ыход".
TUiScript& Leave(TUiScript& s) { return s.Key(kbEsc).Key(kbEnd).Key(kbEnter); }

void ExpectTitle(TUiScript& s, std::string title) {
  s.Check([title](const TUiScreen& screen) { EXPECT_EQ(screen.ModalTitle(), title); });
}

}  // namespace

TEST(StatisticsFlow, TwoPupilsTakeTheSampleTestAndTheTeacherSeesTheirWork) {
  TZuntaHarness h;
  h.BuildSchool(SampleSchool());
  TUiScript pupils;
  TakeTestOne(pupils, "Иванов И.", "Волга", "Киев");
  TakeTestOne(pupils, "Петрова А.", "Волга", "Москва");
  Quit(pupils);
  ASSERT_EQ(h.Run(std::move(pupils)).exitCode, 0);

  platform::TScriptedPrinter printer;
  h.UsePrinter(printer);
  std::vector<std::string> lines, drawn, answers, entered;
  TUiScript s = Statistics();
  Pick(s, "5А");
  s.Key(kbEnter);  // test 1
  ExpectTitle(s, "5А /Контрольная  1");
  s.Check([&](const TUiScreen& screen) {
    lines = ListEntries(screen);
    drawn = screen.TextLines();
  });
  s.Key(kbEnter);  // Иванов И.
  ExpectTitle(s, "Иванов И.                  5А");
  s.Check([&](const TUiScreen& screen) {
    answers = ListEntries(screen);
    entered.push_back(TextUtf8(screen.Modal().Children.back()));
  });
  s.Key(kbDown).Check([&](const TUiScreen& screen) { entered.push_back(TextUtf8(screen.Modal().Children.back())); });
  s.Key(kbF5).Key(kbEnter);  // the session's report
  Leave(s);
  s.Key(kbF5).Key(kbEnter);  // the results report
  Leave(s);
  s.Key(kbEsc).Key(kbEsc);
  Quit(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);

  const std::string ivanov = ResultLine("Иванов И.", "", "3", "21.12.97");
  const std::string petrova = ResultLine("Петрова А.", "", "5", "21.12.97");
  std::string sidorov = cp866::FromUtf8("Сидоров К.");
  sidorov.resize(54, ' ');
  EXPECT_EQ(lines, (std::vector<std::string>{ivanov, petrova, cp866::ToUtf8(sidorov)}));
  for (const std::string& line : lines) EXPECT_NE(std::find(drawn.begin(), drawn.end(), line), drawn.end()) << line;
  EXPECT_EQ(answers, (std::vector<std::string>{"Вопрос  1    выполнен  ПРАВИЛЬНО", "Вопрос  2    выполнен НЕПРАВИЛЬНО",
                                               "Вопрос  3    выполнен  ПРАВИЛЬНО"}));
  EXPECT_EQ(entered, (std::vector<std::string>{"", "Киев"}));

  const auto cp = [](std::string_view utf8) { return cp866::FromUtf8(utf8); };
  const std::string sessionReport =
      "\r\n\x1B"
      "E" +
      cp("Иванов И.                  5А") + "\r\n" + cp("Контрольная  1") +
      "\x1B"
      "F\r\n" +
      cp("Начало работы: 21.12.97  в 10:30") + "\r\n\r\n" + cp("Ход выполнения работы:") + "\r\n" +
      cp(" Вопрос  1    выполнен  ПРАВИЛЬНО") + "\r\n" + cp(" Вопрос  2    выполнен НЕПРАВИЛЬНО") + "\r\n" +
      cp("   Неправильный ответ: Киев") + "\r\n" + cp(" Вопрос  3    выполнен  ПРАВИЛЬНО") + "\r\n" + "\r\n" +
      cp("Конец работы:  21.12.97  в 10:30") + "\r\n" + cp("Отметка за работу: 3") + "\r\n\r\n";
  const std::string resultsReport =
      "\x1B"
      "E" +
      cp("5А /Контрольная  1") +
      "\x1B"
      "F\r\n\r\n" +
      cp(ivanov) + "\r\n" + cp(petrova) + "\r\n" + cp("Сидоров К.") + "\r\n\x0C\r\n";
  EXPECT_EQ(printer.Printed(), sessionReport + resultsReport);
}

// A session that drew three of four items, answered two and ran out of
// time: its view and its printed account name the items drawn, by their
// number in the test, and say that the time ran out.
TEST(StatisticsFlow, APooledSessionShowsTheItemsItDrew) {
  TZuntaHarness h;
  std::string school = "class 5A\npupil Ivanov\ntest 1\nmessage\nIntro\nend\n";
  for (int i = 1; i <= 4; ++i) school += "fixed 1\nQ" + std::to_string(i) + "\nanswer r\nend\n";
  h.BuildSchool(school);
  h.Data().Write("Test001.jsn", R"({"format": 1, "settings": {"title": "Дроби", "pool": 3, "order": "random",
                                   "time_limit_minutes": 1}})");
  h.SetSeed(4);
  std::vector<std::string> items;
  const auto note = [&](const TUiScreen& screen) {
    const TViewInfo modal = screen.Modal();
    const TViewInfo* memo = FindView(modal, "memo");
    items.push_back(memo ? TextUtf8(*memo).substr(1) : "");
  };
  TUiScript pupil;
  pupil.Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter);  // to the first item past the message
  pupil.Check(note).Type("r").Key(kbEnter).Key(kbEnter);
  pupil.Check(note).Type("x").Key(kbEnter).Key(kbEnter);
  pupil.Wait(60'000).Key(kbEnter);  // the result once the time ran out
  Quit(pupil);
  ASSERT_EQ(h.Run(std::move(pupil)).exitCode, 0);
  ASSERT_EQ(items.size(), 2u);

  platform::TScriptedPrinter printer;
  h.UsePrinter(printer);
  std::vector<std::string> tests, answers;
  std::string result;
  TUiScript s = Statistics();
  Pick(s, "5A");
  s.Check([&](const TUiScreen& screen) { tests = ListEntries(screen); });
  s.Key(kbEnter);
  ExpectTitle(s, "5A /Контрольная  1  Дроби");
  s.Key(kbEnter);  // Ivanov
  s.Check([&](const TUiScreen& screen) {
    answers = ListEntries(screen);
    result = screen.Shows("Время вышло. Отметка: 2") ? "time" : "";
  });
  s.Key(kbF5).Key(kbEnter);
  Leave(s);
  Leave(s);
  s.Key(kbEsc).Key(kbEsc);
  Quit(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);

  EXPECT_EQ(tests, std::vector<std::string>{"Контрольная  1  Дроби"});
  const std::string first = "Вопрос  " + items[0] + "    выполнен  ПРАВИЛЬНО";
  const std::string second = "Вопрос  " + items[1] + "    выполнен НЕПРАВИЛЬНО";
  EXPECT_EQ(answers, (std::vector<std::string>{first, second}));
  EXPECT_NE(items, (std::vector<std::string>{"1", "2"})) << "the seed drew the first items: choose another";
  EXPECT_EQ(result, "time");
  const std::string printed = cp866::ToUtf8(printer.Printed());
  EXPECT_NE(printed.find("Контрольная  1  Дроби\x1B"
                         "F"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find(" " + first + "\r\n " + second + "\r\n   Неправильный ответ: x\r\n"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("Время вышло. Отметка: 2\r\n"), std::string::npos) << printed;
}

TEST(StatisticsFlow, EscLeadsBackStepByStepAndTheClassListOnlyChooses) {
  TZuntaHarness h;
  h.BuildSchool(SampleSchool());
  std::vector<std::string> menu, mainMenu;
  TUiScript s = Statistics();
  ExpectTitle(s, "Классы (группы)");
  s.Key(kbIns);  // no new class here
  ExpectTitle(s, "Классы (группы)");
  s.Key(kbDel);  // and none deleted
  ExpectTitle(s, "Классы (группы)");
  s.Key(kbEnter);
  ExpectTitle(s, "Список");
  s.Key(kbDown).Key(kbEnter);
  ExpectTitle(s, "5А /Контрольная  2");
  s.Key(kbEsc).Check([&](const TUiScreen& screen) { menu = MenuRows(screen); });
  s.Key(kbEsc);  // Esc in the menu returns to the results
  ExpectTitle(s, "5А /Контрольная  2");
  s.Key(kbEsc).Key(kbEnd).Key(kbEnter);  // "~В~ыход"
  ExpectTitle(s, "Список");
  s.Key(kbEnter);
  ExpectTitle(s, "5А /Контрольная  1");
  Leave(s);
  s.Key(kbEsc);
  ExpectTitle(s, "Классы (группы)");
  s.Key(kbEsc).Check([&](const TUiScreen& screen) { mainMenu = MenuRows(screen); });
  // Teacher rights are back: the pupil editor's class list adds classes.
  s.Key(kbHome).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter).Key(kbIns).Check(
      [](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Укажите название класса или группы")); });
  s.Key(kbEsc).Key(kbEsc);
  Quit(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(menu, (std::vector<std::string>{"Печать", "Таблица Excel", "Выход"}));
  EXPECT_EQ(mainMenu.size(), 11u);
  EXPECT_EQ(h.Data().Read("Class.dat"), ClassRecordUtf8("5А", 1) + ClassRecordUtf8("6Б", 2));
}

TEST(StatisticsFlow, WithoutAPrinterTheNotReadyBoxComesAtOnce) {
  TZuntaHarness h;
  h.BuildSchool(SampleSchool());
  bool notReady = false;
  TUiScript s = Statistics();
  s.Key(kbEnter).Key(kbEnter).Key(kbF5).Key(kbEnter).Check(
      [&](const TUiScreen& screen) { notReady = screen.Shows("Выполните Ok для продолжения."); });
  s.Key(kbEsc);  // Cancel
  ExpectTitle(s, "5А /Контрольная  1");
  Leave(s);
  s.Key(kbEsc).Key(kbEsc);
  Quit(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_TRUE(notReady);
}

// PINs per class: the teacher switches them on in the pupil editor, sees
// them once and prints the slips; a pupil enters the right PIN, or a wrong
// one three times and is sent back to the names, noted for the teacher; a
// pupil's PIN is given anew; a damaged PIN file keeps its class shut.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "platform/cp866.h"
#include "printers/printer.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

std::string SampleSchool() {
  std::ifstream in(std::string(ZUNTA_SOURCE_DIR) + "/samples/school.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample's class 5А is class 1; its PIN file.
constexpr std::string_view kPinFile = "Clas1.pin";
const std::vector<std::string> kPupils5A = {"Иванов И.", "Петрова А.", "Сидоров К."};

// Reads the shown sheet into pupil -> PIN: rows "NAME   PIN".
std::map<std::string, std::string> SheetPins(const TUiScreen& screen) {
  std::map<std::string, std::string> pins;
  for (const std::string& row : ListEntries(screen)) {
    const std::size_t space = row.find_last_of(' ');
    const std::size_t nameEnd = row.find_last_not_of(' ', space);
    if (space != std::string::npos && nameEnd != std::string::npos)
      pins[row.substr(0, nameEnd + 1)] = row.substr(space + 1);
  }
  return pins;
}

// Teacher mode, the pupil editor, class 5А, then F7: PINs of `digits` digits
// switched on and their sheet read into `pins`; with `print` F5 prints it.
TUiScript SwitchPinsOn(std::map<std::string, std::string>& pins, char digits, bool print = false) {
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter);
  Pick(s, "5А");
  s.Key(kbF7).Check([](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Включить PIN-коды для класса 5А?")); });
  s.Key(kbEnter);  // "Включить"
  s.Char(static_cast<std::uint8_t>(digits)).Key(kbEnter);
  s.Check([&pins](const TUiScreen& screen) {
    EXPECT_EQ(screen.ModalTitle(), "PIN-коды класса 5А");
    pins = SheetPins(screen);
  });
  if (print) s.Key(kbF5).Key(kbEnter);  // the printer is ready
  return s;
}

// Leaves the sheet, the pupil list, the class list and the program.
TUiScript& LeaveEditor(TUiScript& s) { return s.Key(kbEsc).Key(kbEsc).Key(kbEsc).Key(kbEnd).Key(kbEnter); }

// A pupil of 5А picks the name and types `tries` one after the other.
TUiScript PupilTries(const std::string& pupil, const std::vector<std::string>& tries) {
  TUiScript s;
  s.Key(kbEnter);
  Pick(s, "5А");
  Pick(s, pupil);
  for (const std::string& pin : tries) s.Type(pin).Key(kbEnter);
  return s;
}

std::string Title(const TUiScreen& screen) { return screen.ModalTitle(); }

}  // namespace

TEST(PinFlow, PinsSwitchedOnAreShownOncePrintedAndStoredAsHashesOnly) {
  TZuntaHarness h;
  h.BuildSchool(SampleSchool());
  platform::TScriptedPrinter printer;
  h.UsePrinter(printer);
  std::map<std::string, std::string> pins;
  TUiScript s = SwitchPinsOn(pins, '5', true);
  LeaveEditor(s);
  const TZuntaRun run = h.Run(std::move(s), {"/T"});
  ASSERT_EQ(run.exitCode, 0) << run.failure;

  ASSERT_EQ(pins.size(), kPupils5A.size());
  const std::string file = h.Data().Read(kPinFile);
  const std::string printed = cp866::ToUtf8(printer.Printed());
  for (const std::string& pupil : kPupils5A) {
    const std::string& pin = pins[pupil];
    EXPECT_EQ(pin.size(), 5u) << pupil;
    EXPECT_EQ(pin.find_first_not_of("0123456789"), std::string::npos) << pin;
    EXPECT_NE(printed.find("Класс 5А                        " + pupil + "\r\n  Ваш PIN-код: " + pin + "\r\n"),
              std::string::npos)
        << printed;
    EXPECT_EQ(file.find("\"" + pin + "\""), std::string::npos) << "the PIN itself is never stored";
    EXPECT_NE(file.find("\"" + pupil + "\": \"$argon2id$"), std::string::npos) << file;
  }
  EXPECT_TRUE(printed.ends_with("\f\r\n")) << "the slips are one report of their own page";
  // Written beside the class list for every account to read.
  EXPECT_TRUE(h.Data().Has(kPinFile));
}

TEST(PinFlow, TheRightPinLetsThePupilInThreeWrongOnesSendBackToTheNamesAndAreNoted) {
  TZuntaHarness h;
  h.BuildSchool(SampleSchool());
  std::map<std::string, std::string> pins;
  TUiScript teacher = SwitchPinsOn(pins, '4');
  ASSERT_EQ(h.Run(std::move(LeaveEditor(teacher)), {"/T"}).exitCode, 0);
  const std::string right = pins["Петрова А."];
  ASSERT_EQ(right.size(), 4u);
  const std::string wrong = right == "0000" ? "1111" : "0000";

  TUiScript s = PupilTries("Петрова А.", {right});
  s.Check([](const TUiScreen& screen) { EXPECT_EQ(Title(screen), "Список"); });  // the tests to choose from
  s.Key(kbEsc).Key(kbEsc).Key(kbEsc).Key(kbEnd).Key(kbEnter);
  TZuntaRun run = h.Run(std::move(s));
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_FALSE(h.Data().Has("Pins.jsl"));

  s = PupilTries("Петрова А.", {wrong});
  s.Check([](const TUiScreen& screen) {
    EXPECT_EQ(Title(screen), "PIN-КОД");
    EXPECT_TRUE(screen.Shows("Неверный PIN-код. Осталось попыток: 2"));
    screen.SavePng(std::string(ZUNTA_BINARY_DIR) + "/pin_prompt.png");
  });
  s.Type(wrong).Key(kbEnter).Check(
      [](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Неверный PIN-код. Осталось попыток: 1")); });
  s.Type(wrong).Key(kbEnter).Check(
      [](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("PIN-код набран неверно три раза.")); });
  s.Key(kbEnter).Check([](const TUiScreen& screen) {
    EXPECT_EQ(Title(screen), "5А");  // the names again
  });
  s.Key(kbEsc).Key(kbEsc).Key(kbEnd).Key(kbEnter);
  run = h.Run(std::move(s));
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  const std::string noted = h.Data().Read("Pins.jsl");
  EXPECT_NE(noted.find("\"class\":\"5А\""), std::string::npos) << noted;
  EXPECT_NE(noted.find("\"pupil\":\"Петрова А.\""), std::string::npos) << noted;
  EXPECT_NE(noted.find("\"time\":\"1997-12-21 10:30:"), std::string::npos) << noted;

  // The teacher sees the note in the view of the lab.
  TUiScript watch;
  watch.Key(kbEnter).Type("Н").Check(
      [](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Петрова А.        5А    PIN-код неверен 3 раза")); });
  watch.Key(kbEsc).Key(kbEnd).Key(kbEnter);
  run = h.Run(std::move(watch), {"/T"});
  EXPECT_EQ(run.exitCode, 0) << run.failure;
}

TEST(PinFlow, AResetPinReplacesTheOldOneOfThatPupilAlone) {
  TZuntaHarness h;
  h.BuildSchool(SampleSchool());
  std::map<std::string, std::string> pins;
  TUiScript teacher = SwitchPinsOn(pins, '6');
  ASSERT_EQ(h.Run(std::move(LeaveEditor(teacher)), {"/T"}).exitCode, 0);

  std::map<std::string, std::string> reset;
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter);
  Pick(s, "5А");
  s.Key(kbDown).Key(kbF8).Check(
      [](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Выдать ученику Петрова А. новый PIN-код?")); });
  s.Key(kbLeft).Key(kbEnter).Check([&reset](const TUiScreen& screen) { reset = SheetPins(screen); });
  LeaveEditor(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  ASSERT_EQ(reset.size(), 1u);
  const std::string fresh = reset["Петрова А."];
  ASSERT_EQ(fresh.size(), 6u);

  const auto shownAfter = [&h](const std::string& pupil, const std::string& pin) {
    std::string title;
    TUiScript tries = PupilTries(pupil, {pin});
    tries.Check([&title](const TUiScreen& screen) { title = Title(screen); });
    h.AllowLeftoverSteps();
    tries.Key(kbEsc).Key(kbEsc).Key(kbEsc).Key(kbEsc).Key(kbEsc).Key(kbEnd).Key(kbEnter);
    h.Run(std::move(tries));
    return title;
  };
  if (fresh != pins["Петрова А."]) {
    EXPECT_EQ(shownAfter("Петрова А.", pins["Петрова А."]), "PIN-КОД");
  }
  EXPECT_EQ(shownAfter("Петрова А.", fresh), "Список");
  EXPECT_EQ(shownAfter("Иванов И.", pins["Иванов И."]), "Список");
}

TEST(PinFlow, ADamagedPinFileShutsItsClassAloneWithAMessage) {
  for (const std::string_view damage :
       {std::string_view("{\"format\":1,\"class\":\"5А\",\"digits\":4,\"pins\":{\"Иванов И.\":\"1234\"}}"),
        std::string_view("{\"format\":1,"), std::string_view("")}) {
    TZuntaHarness h;
    h.BuildSchool(SampleSchool());
    h.Data().Write(kPinFile, damage);
    TUiScript s;
    s.Key(kbEnter);
    Pick(s, "5А");
    Pick(s, "Иванов И.");
    s.Check([](const TUiScreen& screen) {
      EXPECT_TRUE(screen.Shows("В класс 5А сейчас войти нельзя: файл PIN-кодов Clas1.pin:"));
      EXPECT_TRUE(screen.Shows("Позовите учителя."));
    });
    s.Key(kbEnter).Check([](const TUiScreen& screen) { EXPECT_EQ(Title(screen), "Классы (группы)"); });
    // Class 6Б has no PINs and is entered as ever.
    Pick(s, "6Б");
    Pick(s, "Смирнов П.");
    s.Check([](const TUiScreen& screen) { EXPECT_EQ(Title(screen), "Список"); });
    s.Key(kbEsc).Key(kbEsc).Key(kbEsc).Key(kbEsc).Key(kbEnd).Key(kbEnter);
    h.AllowLeftoverSteps();
    const TZuntaRun run = h.Run(std::move(s));
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_EQ(h.Data().Read(kPinFile), damage) << "nothing but the teacher replaces it";
  }
}

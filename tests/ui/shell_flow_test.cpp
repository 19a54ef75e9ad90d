// The application shell as a user meets it: command line, password, main
// menus, status line, deleting the statistics, leaving.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "data/teacher_password.h"
#include "platform/cp866.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

const std::vector<std::string> kPupilMenu = {"Выполнять задания", "Выход"};
const std::vector<std::string> kTeacherMenu = {"Выполнять задания",
                                               "",
                                               "Редактор вопросов",
                                               "Упаковка вопросов",
                                               "Редактор учащихся",
                                               "",
                                               "Статистика",
                                               "Удаление статистики ",
                                               "Наблюдение",
                                               "",
                                               "Выход"};

std::string SignOff() { return cp866::ToUtf8("ZUNTA, версия 2.0: работа завершена."_cp) + "\n\n"; }

// Leaves the main menu through its last item, "Выход".
TUiScript& Leave(TUiScript& s) { return s.Key(kbEnd).Key(kbEnter); }

// `before` must end with the main menu open, since another modal view yields no rows and would
// receive the leaving keys. The data folder belongs to `h`, so repeated calls on one harness act
// as successive starts of one installation: a password stored by the first is asked for by the
// next.
std::vector<std::string> RowsSeen(TZuntaHarness& h, const std::vector<std::string>& params, TUiScript before) {
  std::vector<std::string> rows;
  before.Check([&](const TUiScreen& s) { rows = MenuRows(s); });
  Leave(before);
  const TZuntaRun run = h.Run(std::move(before), params);
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  return rows;
}

}  // namespace

TEST(ShellFlow, PupilModeShowsTwoItemsAndLeavesWithTheSignOff) {
  TZuntaHarness h;
  TUiScript s;
  s.Check([](const TUiScreen& screen) { EXPECT_EQ(MenuRows(screen), kPupilMenu); });
  const TZuntaRun run = h.Run(std::move(Leave(s)));
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_TRUE(run.scriptFinished);
  EXPECT_EQ(cp866::ToUtf8(run.console), SignOff());
}

TEST(ShellFlow, UsageErrorsPrintTwoLinesBeforeAnyScreen) {
  for (const std::vector<std::string>& params : {std::vector<std::string>{"/T", "x"}, {"T"}, {"/X"}, {"-"}}) {
    TZuntaHarness h;
    // With an empty script, a program that waited for input would exhaust it and leave exitCode at
    // -1, so 0 also shows that nothing was asked.
    const TZuntaRun run = h.Run(TUiScript(), params);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.screenOpened);
    EXPECT_EQ(cp866::ToUtf8(run.console), "Неправильно указаны параметры.\n  Формат записи: ZUNTA /T[:пароль]\n");
  }
}

TEST(ShellFlow, FreshInstallationGrantsTeacherModeOnAnEmptyPassword) {
  for (const char* param : {"/T", "/t", "-T", "-t", "/T:", "/Tx"}) {
    // A new harness for each spelling, so that no record left by one can affect the next.
    TZuntaHarness h;
    EXPECT_EQ(RowsSeen(h, {param}, TUiScript().Key(kbEnter)), kTeacherMenu) << param;
    EXPECT_FALSE(h.Data().Has(shell::TTeacherPassword::kFileName)) << param;
  }
}

TEST(ShellFlow, NewLatinPasswordIsStoredUpperCasedAndCutAndTypedInAnyCase) {
  TZuntaHarness h;
  // No record exists yet, so the empty password opens teacher mode and the new one is stored. Of
  // its fifteen letters the first ten count: abcdefghijklmno becomes ABCDEFGHIJ, which the next
  // two runs type in either case.
  EXPECT_EQ(RowsSeen(h, {"/T:abcdefghijklmno"}, TUiScript().Key(kbEnter)), kTeacherMenu);
  ASSERT_TRUE(h.Data().Has(shell::TTeacherPassword::kFileName));
  EXPECT_EQ(RowsSeen(h, {"/T"}, TUiScript().Type("abcdefghij").Key(kbEnter)), kTeacherMenu);
  EXPECT_EQ(RowsSeen(h, {"/T"}, TUiScript().Type("ABCDEFGHIJ").Key(kbEnter)), kTeacherMenu);
  EXPECT_EQ(RowsSeen(h, {"/T"}, TUiScript().Key(kbEnter)), kPupilMenu);  // the empty one no longer works
}

TEST(ShellFlow, CyrillicPasswordMustBeTypedInCapitals) {
  TZuntaHarness h;
  RowsSeen(h, {"/T:пароль"}, TUiScript().Key(kbEnter));
  EXPECT_EQ(RowsSeen(h, {"/T"}, TUiScript().Type("пароль").Key(kbEnter)), kPupilMenu);
  EXPECT_EQ(RowsSeen(h, {"/T"}, TUiScript().Type("ПАРОЛЬ").Key(kbEnter)), kTeacherMenu);
}

TEST(ShellFlow, WrongPasswordGivesPupilModeAndStoresNoNewPassword) {
  TZuntaHarness h;
  RowsSeen(h, {"/T:old"}, TUiScript().Key(kbEnter));
  const std::string record = h.Data().Read(shell::TTeacherPassword::kFileName);
  // A change of password needs the current one: after a wrong entry the bytes saved above must be
  // found unmodified.
  EXPECT_EQ(RowsSeen(h, {"/T:new"}, TUiScript().Type("wrong").Key(kbEnter)), kPupilMenu);
  EXPECT_EQ(h.Data().Read(shell::TTeacherPassword::kFileName), record);
  // Esc and the close box leave the password prompt the same way.
  EXPECT_EQ(RowsSeen(h, {"/T"}, TUiScript().Key(kbEsc)), kPupilMenu);
  EXPECT_EQ(RowsSeen(h, {"/T"}, TUiScript().Key(kbShiftF3)), kPupilMenu);
}

TEST(ShellFlow, PasswordPromptShowsOneAsteriskPerCharacter) {
  TZuntaHarness h;
  TUiScript s;
  // й takes two bytes in UTF-8 but one in cp866, so counting the bytes of the literal would give
  // five asterisks; finding four in a row and not five pins the number to four.
  s.Type("ab1й").Check([](const TUiScreen& screen) {
    EXPECT_EQ(screen.ModalTitle(), "ПАРОЛЬ");
    EXPECT_TRUE(screen.Shows("****"));
    EXPECT_FALSE(screen.Shows("*****"));
    EXPECT_FALSE(screen.Shows("AB1"));
  });
  s.Key(kbEsc);
  Leave(s);
  EXPECT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
}

TEST(ShellFlow, LeavingTheMainMenuWithoutAChoiceOpensItAgain) {
  TZuntaHarness h;
  int menusSeen = 0;
  auto seeMenu = [&](const TUiScreen& screen) {
    if (MenuRows(screen) == kPupilMenu) ++menusSeen;
  };
  TUiScript s;
  s.Key(kbEsc).Check(seeMenu);
  s.Click({5, 100}).Check(seeMenu);       // outside the menu box
  s.Key(kbF1).Key(kbEsc).Check(seeMenu);  // the help, and Esc closes it
  s.Click({100, 470}).Check(seeMenu);     // the status line's "Esc-Меню"
  s.Key(kbShiftF3).Check(seeMenu);
  s.Char(0xA2).Check(seeMenu);  // small в moves the bar, choosing nothing
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_EQ(menusSeen, 6);
}

TEST(ShellFlow, TheSharedLetterVeMovesTheBarBetweenItsTwoItemsInEitherCase) {
  TZuntaHarness h;
  std::vector<std::string> highlighted;
  std::string title;
  const auto seeBar = [&](const TUiScreen& screen) {
    const TViewInfo modal = screen.Modal();
    const TViewInfo* menu = FindView(modal, "menu");
    ASSERT_NE(menu, nullptr);
    highlighted.push_back(ItemsUtf8(*menu).at(static_cast<std::size_t>(menu->Selected)));
  };
  TUiScript s;
  s.Key(kbEnter)   // empty password
      .Char(0x82)  // capital В: on to "Выход", nothing chosen yet
      .Check(seeBar)
      .Char(0xA2)  // small в: round to "Выполнять задания"
      .Check(seeBar)
      .Key(kbEnter)
      .Check([&](const TUiScreen& screen) { title = screen.ModalTitle(); })
      .Key(kbEsc);  // leave the test chooser
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s), {"/T"});
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_EQ(highlighted, (std::vector<std::string>{"Выход", "Выполнять задания"}));
  EXPECT_EQ(title, "Список");  // teacher mode asks for no class and no pupil
}

// The teacher's menu: a letter that several items share moves the bar on
// to the next of them and round, in either case; a letter of one item alone
// opens it at once, in either case.
TEST(ShellFlow, EveryHotLetterOfTheTeachersMenuMovesTheBarOrOpensItsItem) {
  struct TCase {
    const char* Typed;
    std::vector<std::string> Bars;  // the item under the bar after each letter
    const char* Opened;             // the screen in front at the end, "" for the menu
  };
  const std::vector<TCase> cases = {
      {"ВвВ", {"Выход", "Выполнять задания", "Выход"}, ""},
      {"РрР", {"Редактор вопросов", "Редактор учащихся", "Редактор вопросов"}, ""},
      {"уУу", {"Упаковка вопросов", "Удаление статистики ", "Упаковка вопросов"}, ""},
      {"Н", {}, "Наблюдение за работой учеников"},
      {"н", {}, "Наблюдение за работой учеников"},
      {"С", {}, "Классы (группы)"},
      {"с", {}, "Классы (группы)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    TZuntaHarness h;
    std::vector<std::string> bars;
    std::string opened;
    TUiScript s;
    s.Key(kbEnter);  // empty password
    const std::string typed = c.Typed;
    for (std::size_t at = 0; at < typed.size(); at += 2) {
      s.Type(typed.substr(at, 2));
      if (c.Bars.empty()) continue;
      s.Check([&](const TUiScreen& screen) {
        const TViewInfo modal = screen.Modal();
        const TViewInfo* menu = FindView(modal, "menu");
        ASSERT_NE(menu, nullptr);
        bars.push_back(ItemsUtf8(*menu).at(static_cast<std::size_t>(menu->Selected)));
      });
    }
    s.Check([&](const TUiScreen& screen) { opened = FindView(screen.Modal(), "menu") ? "" : screen.ModalTitle(); });
    if (*c.Opened) s.Key(kbEsc);
    Leave(s);
    const TZuntaRun run = h.Run(std::move(s), {"/T"});
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_EQ(bars, c.Bars);
    EXPECT_EQ(opened, c.Opened);
  }
}

TEST(ShellFlow, DeletingTheStatisticsAsksFirst) {
  // answerKeys must close the confirmation box, since the leaving keys that follow are meant for
  // the main menu.
  auto deleteStatistics = [](TZuntaHarness& h, std::vector<std::uint16_t> answerKeys) {
    TUiScript s;
    s.Key(kbEnter);                             // empty password
    for (int i = 0; i < 5; ++i) s.Key(kbDown);  // to "Удаление статистики "
    s.Key(kbEnter).Check([](const TUiScreen& screen) {
      EXPECT_TRUE(screen.Shows("Действительно хотите удалить сведения о выполнении работ?"));
    });
    for (const auto key : answerKeys) s.Key(key);
    Leave(s);
    EXPECT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  };
  {
    TZuntaHarness h;
    h.Data().Write("Statist.prn", "\x01\x01");
    deleteStatistics(h, {kbEnter});  // "Нет", where the box opens
    EXPECT_EQ(h.Data().Read("Statist.prn"), "\x01\x01");
  }
  {
    TZuntaHarness h;
    h.Data().Write("Statist.prn", "\x01\x01");
    deleteStatistics(h, {kbLeft, kbEnter});  // "Да"
    // Deleting empties the log but keeps the file, hence separate checks for presence and for
    // content.
    ASSERT_TRUE(h.Data().Has("Statist.prn"));
    EXPECT_EQ(h.Data().Read("Statist.prn"), "");
  }
  {
    TZuntaHarness h;  // no log yet: afterwards an empty one exists
    deleteStatistics(h, {kbLeft, kbEnter});
    EXPECT_TRUE(h.Data().Has("Statist.prn"));
  }
}

TEST(ShellFlow, ClosingTheWindowInTheMainMenuLeavesLikeTheExitItem) {
  TZuntaHarness h;
  // No leaving keys follow: if the close were ignored, the script would run out and exitCode would
  // stay -1.
  const TZuntaRun run = h.Run(TUiScript().CloseWindow());
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_EQ(cp866::ToUtf8(run.console), SignOff());
}

TEST(ShellFlow, ClosingTheWindowDuringAnActivityIsIgnored) {
  TZuntaHarness h;
  std::string title;
  TUiScript s;
  s.Key(kbEnter)
      .Key(kbEnter)  // teacher mode, then the test chooser
      .CloseWindow()
      .Check([&](const TUiScreen& screen) { title = screen.ModalTitle(); })
      .Key(kbEsc);
  Leave(s);
  EXPECT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(title, "Список");
}

// "printf x > Teacher.pwd; zunta /T:PUPIL" and Enter must not give teacher
// mode: a record that is there but cannot be used is explained, teacher mode
// stays closed, and the record is never overwritten.
TEST(ShellFlow, AnUnusableRecordExplainsItselfAndKeepsPupilMode) {
  const struct {
    const char* what;
    std::function<void(TempFolder&)> make;
    const char* shown;
  } cases[] = {
      {"damaged", [](TempFolder& d) { d.Write(shell::TTeacherPassword::kFileName, "x"); }, "повреждён"},
      {"a folder", [](TempFolder& d) { std::filesystem::create_directory(d / shell::TTeacherPassword::kFileName); },
       "не файл"},
      {"a FIFO",
       [](TempFolder& d) { ASSERT_EQ(::mkfifo(d.PathOf(shell::TTeacherPassword::kFileName).c_str(), 0600), 0); },
       "не файл"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TZuntaHarness h;
    c.make(h.Data());
    TUiScript s;
    // The explanation has to come in place of the password prompt, so Пароль must be absent; Enter
    // then closes it and the pupil menu follows.
    s.Check([&](const TUiScreen& screen) {
       EXPECT_TRUE(screen.Shows(c.shown));
       EXPECT_TRUE(screen.Shows("удалите этот файл."));
       EXPECT_FALSE(screen.Shows("Пароль"));
     })
        .Key(kbEnter)
        .Check([](const TUiScreen& screen) { EXPECT_EQ(MenuRows(screen), kPupilMenu); });
    const TZuntaRun run = h.Run(std::move(Leave(s)), {"/T:PUPIL"});
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    // Just the damaged record is a regular file whose bytes can be compared; a plain read of the
    // FIFO could block for want of a writer. The string_view makes == compare characters instead
    // of pointers.
    if (std::string_view(c.what) == "damaged") {
      EXPECT_EQ(h.Data().Read(shell::TTeacherPassword::kFileName), "x");
    }
  }
}

// Odd entries in place of the data files neither hang nor abort start-up.
TEST(ShellFlow, StartsOverAFifoOrAHugeSparseIndex) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "100 GiB");
    TZuntaHarness h;
    const std::string index = h.Data().PathOf("Indexes.Dat");
    if (fifo) {
      // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so
      // a plain open at start-up would hang.
      ASSERT_EQ(::mkfifo(index.c_str(), 0644), 0);
    } else {
      const int fd = ::open(index.c_str(), O_WRONLY | O_CREAT, 0644);
      ASSERT_GE(fd, 0);
      // 100 × 2^30 is 107374182400 bytes; the off_t operand keeps the shift out of int, where it
      // would overflow. ftruncate extends the file without writing data, so where sparse files are
      // supported it takes hardly any disk space, whatever length it reports.
      ASSERT_EQ(::ftruncate(fd, off_t{100} << 30), 0);
      ::close(fd);
    }
    TUiScript s;
    s.Check([](const TUiScreen& screen) { EXPECT_EQ(MenuRows(screen), kPupilMenu); });
    const TZuntaRun run = h.Run(std::move(Leave(s)));
    EXPECT_EQ(run.exitCode, 0) << run.failure;
  }
}

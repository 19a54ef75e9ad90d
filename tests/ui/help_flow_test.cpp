// F1 on every screen of the program, through the real event loop: the help
// of that screen opens over it (what the screen is for, then its keys), Esc
// closes it, and the screen beneath is as it was. The status line shows
// each screen's own keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "help/screen_help.h"
#include "platform/cp866.h"
#include "support/layout_bytes.h"
#include "toolkit/headless/ui_screen.h"
#include "ui/kinds_school.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

std::string SampleSchool() {
  std::ifstream in(std::string(ZUNTA_SOURCE_DIR) + "/samples/school.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Иванов И. of 5А took the sample's test 1 and got a 5.
std::string LogOfOneSession() {
  return StartRecordUtf8("Иванов И.", "5А", 1, LogStamp(21, 12, 1997)) + RightRecord() +
         MarkRecord('5', LogStamp(21, 12, 1997, 10, 40));
}

using TSteps = std::function<void(TUiScript&)>;

struct TScreenCase {
  const char* title;  // the screen's help title, after "Помощь: "
  const char* about;  // words at the start of what the help says the screen is for
  bool teacher;       // started with /T (the empty password of a fresh folder)
  TSteps reach;       // from the start of the program to the screen
  TSteps leave;       // from the screen out of the program
  std::vector<std::string> status = {"F1-Помощь", "Esc-Меню"};
  std::map<std::string, std::string> files = {};  // put in the data folder before the start
  bool kindsSchool = false;  // the school of the new kinds of items (kinds_school.h) instead of the sample
};

const std::vector<std::string> kEditorStatus = {"F1-Помощь", "Esc-Меню", "F2-Сохранить", "F4-Рисунок", "F9-Настройки"};
const std::vector<std::string> kListEditingStatus = {"F1-Помощь", "Esc-Меню", "Ins-Добавить", "Del-Удалить"};
const std::vector<std::string> kPupilListEditingStatus = {"F1-Помощь",   "Esc-Меню",    "Ins-Добавить",
                                                          "Del-Удалить", "F7-PIN-коды", "F8-Новый PIN"};

TSteps Keys(std::vector<std::uint16_t> keys) {
  return [keys](TUiScript& s) {
    for (const std::uint16_t key : keys) s.Key(key);
  };
}

// Runs one step function after another.
TSteps Then(TSteps first, TSteps second) {
  return [first, second](TUiScript& s) {
    first(s);
    second(s);
  };
}

TSteps Typed(std::string utf8) {
  return [utf8](TUiScript& s) { s.Type(utf8); };
}

// The main menu's last item, "~В~ыход".
const TSteps kQuit = Keys({kbEnd, kbEnter});
// Teacher mode, then the main menu's items by their letters.
const TSteps kTeacher = Keys({kbEnter});
const TSteps kTeacherItemEditor = Then(kTeacher, Typed("Р"));  // the bar on "Редактор вопросов"
const TSteps kTestOne = Then(Then(kTeacherItemEditor, Keys({kbEnter})), Then(Typed("1"), Keys({kbEnter})));
// From an item editor: the editor menu's "~В~ыход", then the main menu's.
const TSteps kLeaveEditor = Then(Keys({kbEsc}), Then(Typed("В"), kQuit));
// From an item view: the session menu's "Прервать выполнение", "Да".
const TSteps kAbandon = Then(Keys({kbEsc, kbDown, kbEnter, kbEnter}), kQuit);
// Teacher mode's statistics of 5А, test 1.
const TSteps kResults = Then(kTeacher, Then(Typed("С"), Keys({kbEnter, kbEnter})));
const TSteps kLeaveResults = Then(Keys({kbEsc, kbEnd, kbEnter, kbEsc, kbEsc}), kQuit);
// Teacher mode's pupil editor, the pupils of 5А, F7: "Включить" PINs.
const TSteps kSwitchPinsOn = Then(kTeacher, Then(Typed("Рр"), Keys({kbEnter, kbEnter, kbF7, kbEnter})));

// The PINs of the sample's class 5А (class 1), each "1234" (its Argon2id
// hash string at the PINs' cost, made once with libsodium).
std::map<std::string, std::string> PinsOf5A() {
  const std::string hash =
      "$argon2id$v=19$m=4096,t=2,p=1$IqrsRB812omno7njX3U1iw$aJTmO94GmMVyBghgVJAHiT0WSrzotmtcwZw7scTj8H4";
  return {{"Clas1.pin", R"({"format":1,"class":"5А","digits":4,"pins":{"Иванов И.":")" + hash + R"(","Петрова А.":")" +
                            hash + R"(","Сидоров К.":")" + hash + "\"}}\n"}};
}

std::vector<TScreenCase> Screens() {
  return {
      {"Главное меню", "Отсюда начинается работа.", false, Keys({}), kQuit},
      {"Список классов", "Выберите класс (группу).", false, Keys({kbEnter}), Then(Keys({kbEsc}), kQuit)},
      {"Список учеников", "Выберите свою фамилию; класс - в заголовке.", false, Keys({kbEnter, kbEnter}),
       Then(Keys({kbEsc, kbEsc}), kQuit)},
      {"Список контрольных", "Выберите контрольную.", false, Keys({kbEnter, kbEnter, kbEnter}),
       Then(Keys({kbEsc}), kQuit)},
      {"PIN-код",
       "У учеников этого класса есть PIN-коды",
       false,
       Keys({kbEnter, kbEnter, kbEnter}),
       Then(Keys({kbEsc, kbEsc, kbEsc}), kQuit),
       {"F1-Помощь", "Esc-Меню"},
       PinsOf5A()},
      {"Пароль учителя", "Программа запущена в режиме учителя.", true, Keys({}), Then(kTeacher, kQuit)},
      {"Главное меню (режим учителя)", "\"Выполнять задания\" - пробное выполнение", true, kTeacher, kQuit},
      {"Текст-сообщение", "Текст, который нужно прочитать", true, Then(kTeacher, Keys({kbEnter, kbEnter})), kAbandon},
      {"Вопрос с выбором ответа", "Прочитайте вопрос и выберите один из вариантов", true,
       Then(kTeacher, Keys({kbEnter, kbEnter, kbEnter})), kAbandon},
      // The first variant is wrong: its box, then the fixed-answer item.
      {"Вопрос с набираемым ответом", "Наберите ответ (до 74 знаков)", true,
       Then(kTeacher, Keys({kbEnter, kbEnter, kbEnter, kbEnter, kbEnter})), kAbandon},
      // The items of the new kinds, one after another, each answered to reach the next.
      {"Вопрос с несколькими верными ответами",
       "Отметьте все верные варианты",
       true,
       Then(kTeacher, Keys({kbEnter, kbEnter})),
       kAbandon,
       {"F1-Помощь", "Esc-Меню"},
       {},
       true},
      {"Вопрос с ответом-числом",
       "Наберите число и нажмите Enter",
       true,
       Then(Then(kTeacher, Keys({kbEnter, kbEnter})), Then(Typed(" "), Keys({kbEnter, kbEnter}))),
       kAbandon,
       {"F1-Помощь", "Esc-Меню"},
       {},
       true},
      {"Вопрос на порядок",
       "Расставьте варианты в верном порядке",
       true,
       Then(Then(Then(kTeacher, Keys({kbEnter, kbEnter})), Then(Typed(" "), Keys({kbEnter, kbEnter}))),
            Then(Then(Typed("1"), Keys({kbEnter, kbEnter})), Then(Typed("x"), Keys({kbEnter, kbEnter})))),
       kAbandon,
       {"F1-Помощь", "Esc-Меню"},
       {},
       true},
      {"Вопрос на соответствие",
       "Каждому левому элементу подберите пару",
       true,
       Then(Then(Then(kTeacher, Keys({kbEnter, kbEnter})), Then(Typed(" "), Keys({kbEnter, kbEnter}))),
            Then(Then(Typed("1"), Keys({kbEnter, kbEnter})),
                 Then(Typed("x"), Keys({kbEnter, kbEnter, kbEnter, kbEnter})))),
       kAbandon,
       {"F1-Помощь", "Esc-Меню"},
       {},
       true},
      {"Меню контрольной", "\"Вернуться к заданию\" - продолжить работу.", true,
       Then(kTeacher, Keys({kbEnter, kbEnter, kbEsc})), Then(Keys({kbDown, kbEnter, kbEnter}), kQuit)},
      {"Список классов (редактор учащихся)", "Здесь учитель ведёт список классов", true,
       Then(kTeacher, Then(Typed("Рр"), Keys({kbEnter}))), Then(Keys({kbEsc}), kQuit), kListEditingStatus},
      {"Список учеников (редактор учащихся)", "Ученики класса, названного в заголовке", true,
       Then(kTeacher, Then(Typed("Рр"), Keys({kbEnter, kbEnter}))), Then(Keys({kbEsc, kbEsc}), kQuit),
       kPupilListEditingStatus},
      {"Новый класс или ученик", "Наберите название класса (группы)", true,
       Then(kTeacher, Then(Typed("Рр"), Keys({kbEnter, kbIns}))), Then(Keys({kbEsc, kbEsc}), kQuit)},
      {"Номер контрольной", "Наберите номер контрольной, от 1 до 99", true, Then(kTeacherItemEditor, Keys({kbEnter})),
       Then(Keys({kbEsc}), kQuit)},
      {"Тип вопроса", "Выберите тип нового вопроса.", true,
       Then(Then(kTeacherItemEditor, Keys({kbEnter})), Then(Typed("42"), Keys({kbEnter}))),
       Then(Keys({kbEnter}), kLeaveEditor)},
      {"Редактор сообщения", "Текст-сообщение: его читают", true, kTestOne, kLeaveEditor, kEditorStatus},
      {"Редактор вопроса с выбором ответа", "Вверху - текст вопроса, внизу - варианты ответа", true,
       Then(kTestOne, Keys({kbPgDn})), kLeaveEditor, kEditorStatus},
      {"Редактор вопроса с набираемым ответом", "Вверху - текст вопроса, внизу - ответ (до 74 знаков)", true,
       Then(kTestOne, Keys({kbPgDn, kbPgDn})), kLeaveEditor, kEditorStatus},
      {"Редактор вопроса нового вида",
       "Вверху - текст вопроса, под ним - части ответа",
       true,
       kTestOne,
       kLeaveEditor,
       kEditorStatus,
       {},
       true},
      {"Меню редактора", "\"Сохранить задание\" (F2);", true, Then(kTestOne, Keys({kbEsc})), Then(Typed("В"), kQuit)},
      {"Баллы сложности", "Сколько баллов стоит вопрос: от 1 до 99.", true, Then(kTestOne, Keys({kbPgDn, kbF2})),
       Then(Keys({kbEnter}), Then(Typed("В"), kQuit))},
      {"Настройки контрольной", "Название; время на работу в минутах", true, Then(kTestOne, Keys({kbF9})),
       Then(Keys({kbEsc}), kLeaveEditor)},
      {"Рисунок вопроса", "Вверху - какой рисунок у вопроса сейчас.", true, Then(kTestOne, Keys({kbF4})),
       Then(Keys({kbEsc}), kLeaveEditor)},
      {"Упаковка вопросов", "Каждое сохранение вопроса дописывает", true,
       Then(kTeacher, Then(Typed("У"), Keys({kbEnter}))), Then(Keys({kbEnter}), kQuit)},
      {"Удаление статистики", "Очищает журнал результатов Statist.prn", true,
       Then(kTeacher, Then(Typed("Уу"), Keys({kbEnter}))), Then(Keys({kbEsc}), kQuit)},
      {"Наблюдение", "Сеансы, которые идут сейчас на этой папке данных", true, Then(kTeacher, Typed("Н")),
       Then(Keys({kbEsc}), kQuit)},
      {"Длина PIN-кодов", "Сколько цифр в PIN-кодах класса", true, kSwitchPinsOn,
       Then(Keys({kbEsc, kbEsc, kbEsc}), kQuit)},
      {"PIN-коды класса", "PIN-коды, только что выданные ученикам.", true, Then(kSwitchPinsOn, Keys({kbEnter})),
       Then(Keys({kbEsc, kbEsc, kbEsc}), kQuit)},
      {"Результаты класса", "Каждый ученик класса с каждым своим", true, kResults, kLeaveResults},
      {"Меню статистики", "\"Печать\" (F5) печатает то, что показано", true, Then(kResults, Keys({kbEsc})),
       Then(Keys({kbEnd, kbEnter, kbEsc, kbEsc}), kQuit)},
      {"Ответы сеанса", "Начало и конец работы, её результат", true, Then(kResults, Keys({kbEnter})),
       Then(Keys({kbEsc, kbEnd, kbEnter}), kLeaveResults)},
  };
}

std::vector<std::string> StatusEntries(const TUiScreen& screen) {
  const TViewInfo tree = screen.Tree();
  const TViewInfo* status = FindView(tree, "status");
  return status ? ItemsUtf8(*status) : std::vector<std::string>{};
}

}  // namespace

TEST(HelpFlow, F1OnEveryScreenShowsItsHelpAndEscLeavesTheScreenAsItWas) {
  std::set<std::string> titles;
  for (const TScreenCase& c : Screens()) {
    SCOPED_TRACE(c.title);
    TZuntaHarness h;
    if (c.kindsSchool) {
      BuildKindsSchool(h);
    } else {
      h.BuildSchool(SampleSchool());
      h.Data().Write("Statist.prn", LogOfOneSession());
    }
    for (const auto& [name, bytes] : c.files) h.Data().Write(name, bytes);
    std::vector<std::string> before, after, statusBefore;
    std::string titleBefore, titleAfter;
    std::string helpTitle;
    bool showsAbout = false, showsKeys = false;
    TUiScript s;
    c.reach(s);
    s.Check([&](const TUiScreen& screen) {
      before = screen.TextLines();
      titleBefore = screen.ModalTitle();
      statusBefore = StatusEntries(screen);
    });
    s.Key(kbF1).Check([&](const TUiScreen& screen) {
      helpTitle = screen.ModalTitle();
      showsAbout = screen.Shows(c.about);
      showsKeys = screen.Shows("Клавиши:");
    });
    s.Key(kbEsc).Check([&](const TUiScreen& screen) {
      after = screen.TextLines();
      titleAfter = screen.ModalTitle();
    });
    c.leave(s);
    const TZuntaRun run = h.Run(std::move(s), c.teacher ? std::vector<std::string>{"/T"} : std::vector<std::string>{});
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_EQ(helpTitle, std::string("Помощь: ") + c.title);
    EXPECT_TRUE(showsAbout) << c.about;
    EXPECT_TRUE(showsKeys);
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(after, before);
    EXPECT_EQ(titleAfter, titleBefore);
    EXPECT_EQ(statusBefore, c.status);
    titles.insert(c.title);
  }
  // Every screen that has a help is among the cases.
  for (const help::TScreenHelp& screen : help::Screens()) {
    if (screen.Topic == help::TTopic::kEveryScreen || screen.Topic == help::TTopic::kHelp) continue;
    EXPECT_TRUE(titles.contains(cp866::ToUtf8(screen.Title))) << cp866::ToUtf8(screen.Title);
  }
}

// The help scrolls with the keys its bottom line names and the keys of
// every screen come last; F1 in the help opens no second one.
TEST(HelpFlow, TheHelpScrollsToItsEndAndF1ThereOpensNoOther) {
  TZuntaHarness h;
  bool firstShown = false, lastHiddenAtFirst = false, lastShownAtEnd = false, firstBackAtHome = false;
  bool keysLine = false;
  std::string titleAfterEsc;
  constexpr const char* kFirst = "Название; время на работу в минутах";
  constexpr const char* kLast = "во весь экран или снова в окне";
  TUiScript s;
  kTestOne(s);
  s.Key(kbEnter)  // the kind of the first item of the empty test 1: a choice item
      .Key(kbF9)
      .Key(kbF1)
      .Check([&](const TUiScreen& screen) {
        firstShown = screen.Shows(kFirst);
        lastHiddenAtFirst = !screen.Shows(kLast);
        keysLine = screen.Shows("<ESC> - Закрыть;  <PAGE UP>, <PAGE DOWN>, стрелки - Листать");
        EXPECT_TRUE(screen.SavePng(std::filesystem::path(ZUNTA_BINARY_DIR) / "help_test_settings.png"));
      })
      .Key(kbF1)
      .Key(kbPgDn)
      .Key(kbEnd)
      .Check([&](const TUiScreen& screen) { lastShownAtEnd = screen.Shows(kLast) && !screen.Shows(kFirst); })
      .Key(kbHome)
      .Check([&](const TUiScreen& screen) { firstBackAtHome = screen.Shows(kFirst); })
      .Key(kbEsc)
      .Check([&](const TUiScreen& screen) { titleAfterEsc = screen.ModalTitle(); })
      .Key(kbEsc);
  kLeaveEditor(s);
  const TZuntaRun run = h.Run(std::move(s), {"/T"});
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_TRUE(firstShown);
  EXPECT_TRUE(lastHiddenAtFirst);
  EXPECT_TRUE(keysLine);
  EXPECT_TRUE(lastShownAtEnd);
  EXPECT_TRUE(firstBackAtHome);
  EXPECT_EQ(titleAfterEsc, "Настройки контрольной 1");
}

// A pupil who finds no class, or no pupil in a class, is told who adds
// them; the teacher's own lists show no such note.
TEST(HelpFlow, AnEmptyListTellsAPupilThatTheTeacherAddsItsNames) {
  struct TCase {
    const char* name;
    std::string school;
    bool teacher;
    TSteps reach, leave;
    const char* note;  // none: no note shown
  };
  const TCase cases[] = {
      {"no class, a pupil", "", false, Keys({kbEnter}), Then(Keys({kbEsc}), kQuit), "Классов пока нет."},
      {"no pupil, a pupil", "class 5А\n", false, Keys({kbEnter, kbEnter}), Then(Keys({kbEsc, kbEsc}), kQuit),
       "В этом классе пока"},
      {"no class, the teacher", "", true, Then(kTeacher, Then(Typed("Рр"), Keys({kbEnter}))),
       Then(Keys({kbEsc}), kQuit), nullptr},
      {"no pupil, the teacher", "class 5А\n", true, Then(kTeacher, Then(Typed("Рр"), Keys({kbEnter, kbEnter}))),
       Then(Keys({kbEsc, kbEsc}), kQuit), nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TZuntaHarness h;
    h.BuildSchool(c.school);
    bool noteShown = false, teacherNoteShown = false, listShown = false;
    TUiScript s;
    c.reach(s);
    s.Check([&](const TUiScreen& screen) {
      listShown = screen.Modal().Role == "dialog";
      noteShown = c.note && screen.Shows(c.note) && screen.Shows("учителя.");
      teacherNoteShown = screen.Shows("пока");
    });
    c.leave(s);
    const TZuntaRun run = h.Run(std::move(s), c.teacher ? std::vector<std::string>{"/T"} : std::vector<std::string>{});
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_TRUE(listShown);
    if (c.note)
      EXPECT_TRUE(noteShown);
    else
      EXPECT_FALSE(teacherNoteShown);
  }
}

// The status line's "Ins-Добавить" and "Del-Удалить" do what the keys do.
TEST(HelpFlow, TheStatusLineKeysOfTheListsWorkWhenClicked) {
  TZuntaHarness h;
  h.BuildSchool("class 5А\n");
  std::vector<std::string> status;
  bool prompted = false, asked = false;
  // The entries stand from x = 8, 8 pixels a character and 16 between
  // them: "F1-Помощь", "Esc-Меню", then these two.
  constexpr TPoint kIns{180, 470}, kDel{292, 470};
  TUiScript s;
  kTeacher(s);
  s.Type("Рр")
      .Key(kbEnter)
      .Check([&](const TUiScreen& screen) { status = StatusEntries(screen); })
      .Click(kIns)
      .Check([&](const TUiScreen& screen) { prompted = screen.Shows("Укажите название класса или группы"); })
      .Key(kbEsc)
      .Click(kDel)
      .Check([&](const TUiScreen& screen) { asked = screen.Shows("Действительно хотите удалить"); })
      .Key(kbEsc)
      .Key(kbEsc);
  kQuit(s);
  const TZuntaRun run = h.Run(std::move(s), {"/T"});
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_EQ(status, kListEditingStatus);
  EXPECT_TRUE(prompted);
  EXPECT_TRUE(asked);
  EXPECT_EQ(h.Data().Read("Class.dat"), ClassRecordUtf8("5А", 1));
}

// The pupil list's "F7-PIN-коды" and "F8-Новый PIN" do what the keys do.
TEST(HelpFlow, ThePupilListsPinEntriesWorkWhenClicked) {
  TZuntaHarness h;
  h.BuildSchool("class 5А\npupil Петрова А.\n");
  std::vector<std::string> status;
  bool switchAsked = false, resetAsked = false;  // the class has no PINs yet
  // From x = 8, 8 pixels a character and 16 between the entries: F7's
  // entry follows "F1-Помощь", "Esc-Меню", "Ins-Добавить" and "Del-Удалить".
  constexpr TPoint kF7{396, 470}, kF8{500, 470};
  TUiScript s;
  kTeacher(s);
  s.Type("Рр")
      .Key(kbEnter)
      .Key(kbEnter)
      .Check([&](const TUiScreen& screen) { status = StatusEntries(screen); })
      .Click(kF7)
      .Check([&](const TUiScreen& screen) { switchAsked = screen.Shows("Включить PIN-коды для класса 5А?"); })
      .Key(kbEsc)
      .Click(kF8)
      .Check([&](const TUiScreen& screen) {
        resetAsked = screen.Shows("У класса нет PIN-кодов: включите их клавишей F7.");
      })
      .Key(kbEsc)
      .Key(kbEsc)
      .Key(kbEsc);
  kQuit(s);
  const TZuntaRun run = h.Run(std::move(s), {"/T"});
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_EQ(status, kPupilListEditingStatus);
  EXPECT_TRUE(switchAsked);
  EXPECT_TRUE(resetAsked);
}

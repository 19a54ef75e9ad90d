/*
 * Holds the help texts of the screens, in Russian for the F1 window and in both languages for the
 * manual page, and finds one by its topic. MakeScreens writes the entries out one after the other
 * and takes keys that several screens share from small tables, which Join copies together. Screens
 * builds the list at its first call and keeps it; ScreenHelpOf searches it. Russian texts carry
 * the _cp suffix and are cp866, English ones are plain literals even where they quote a Russian
 * caption. The two must say the same, and nothing here compares them.
 */
#include "help/screen_help.h"

#include <algorithm>
#include <initializer_list>

#include "platform/cp866.h"

namespace help {
namespace {

using TKeys = std::vector<TKeyHelp>;

// Puts the blocks one behind the other in the order given, which is the order the keys are shown
// in. Nothing is merged: a key named in two blocks gets two lines, so a screen must not combine
// blocks that explain the same key differently.
TKeys Join(std::initializer_list<TKeys> blocks) {
  TKeys keys;
  // The blocks are copies made for the initializer list, so the shared static tables that go in
  // stay as they are.
  for (const TKeys& block : blocks) keys.insert(keys.end(), block.begin(), block.end());
  return keys;
}

// Moving in a list of lines: the class and pupil lists, the tests, the results.
const TKeys& ListKeys() {
  // Nine screens take this table, among them the answers of a session, the watch screen and the
  // PIN sheet, so a changed line shows on all of them. Enter and Esc are left out because they do
  // different things from list to list; each screen adds its own.
  static const TKeys keys = {
      {"Вверх, Вниз"_cp, "к соседней строке"_cp, "Up, Down", "to the line above or below"},
      {"PgUp, PgDn"_cp, "на страницу вверх или вниз"_cp, "PgUp, PgDn", "a page up or down"},
      {"Home, End"_cp, "к первой или последней строке (также Ctrl+PgUp, Ctrl+PgDn)"_cp, "Home, End",
       "to the first or the last line (Ctrl+PgUp, Ctrl+PgDn alike)"},
      {"Щелчок мышью"_cp, "поставить полосу на строку"_cp, "Click", "puts the bar on a line"},
      {"Колесо мыши"_cp, "прокрутить список"_cp, "Mouse wheel", "scrolls the list"},
  };
  return keys;
}

// Editing a line of text, beside the arrows (the name prompt takes those
// for itself).
const TKeys& LineEditingKeys() {
  // In the F1 window a key text shorter than the key column stands beside its action, a longer one
  // above it. With the full 23 columns "Ctrl+X, Ctrl+C, Ctrl+V" has 22 characters and just fits,
  // while "Shift+Влево, Shift+Вправо" has 25 and gets a line of its own.
  static const TKeys keys = {
      {"Backspace, Del"_cp, "стереть знак перед курсором или под ним (или выделенный текст)"_cp, "Backspace, Del",
       "delete the character before or at the cursor (or the selected text)"},
      {"Home, End"_cp, "в начало или в конец строки; Ctrl+Влево, Ctrl+Вправо - на слово"_cp, "Home, End",
       "to the start or the end of the line; Ctrl+Left, Ctrl+Right by a word"},
      {"Shift+Влево, Shift+Вправо"_cp, "выделить текст (также с Home, End, Ctrl или протяжкой мыши)"_cp,
       "Shift+Left, Shift+Right", "select text (with Home, End, Ctrl too, or by dragging the mouse)"},
      {"Ctrl+X, Ctrl+C, Ctrl+V"_cp,
       "вырезать, копировать, вставить через буфер обмена (также Shift+Del, Ctrl+Ins, Shift+Ins)"_cp,
       "Ctrl+X, Ctrl+C, Ctrl+V", "cut, copy, paste through the clipboard (Shift+Del, Ctrl+Ins, Shift+Ins alike)"},
  };
  return keys;
}

// Kept apart from LineEditingKeys so that a screen can take one without the other: the name prompt
// takes the editing keys and writes its own line for the arrows, the PIN prompt takes the arrows
// and writes its own line for deleting.
const TKeys& LineArrowKeys() {
  static const TKeys keys = {
      {"Влево, Вправо"_cp, "передвинуть курсор на знак"_cp, "Left, Right", "move the cursor by a character"},
  };
  return keys;
}

// Scrolling the text of an item while it is answered.
const TKeys& ItemTextKeys(bool plainArrows) {
  // For views where Up and Down have no other work: messages and answers typed on a line. The
  // wheel line speaks of the text alone, as there is no list of answers beside it.
  static const TKeys both = {
      {"Вверх, Вниз"_cp, "прокрутить текст вопроса (также Ctrl+Вверх, Ctrl+Вниз)"_cp, "Up, Down",
       "scroll the item's text (Ctrl+Up, Ctrl+Down alike)"},
      {"Колесо мыши"_cp, "над текстом - прокрутить его"_cp, "Mouse wheel", "over the text: scrolls it"},
  };
  // For views where Up and Down move among answers or entries, so the text needs Ctrl. With the
  // other table such a view would list "Вверх, Вниз" twice with two meanings.
  static const TKeys ctrlOnly = {
      {"Ctrl+Вверх, Ctrl+Вниз"_cp, "прокрутить текст вопроса"_cp, "Ctrl+Up, Ctrl+Down", "scroll the item's text"},
      {"Колесо мыши"_cp, "над текстом - прокрутить текст, над вариантами - варианты"_cp, "Mouse wheel",
       "scrolls the text, or the answers, under the pointer"},
  };
  return plainArrows ? both : ctrlOnly;
}

// What every item view does with Page Up and Esc.
const TKeys& ItemViewKeys() {
  // PgUp goes back a page here, which limits what the list of answers can promise:
  // kAnswerListArrows names PgDn, Home and End but not PgUp. A view that joins this table must not
  // explain PgUp or Esc a second time.
  static const TKeys keys = {
      {"PgUp"_cp, "назад, к предыдущей странице текста, когда перед этим вопросом шло сообщение"_cp, "PgUp",
       "back to the page of text before, when a message came before this item"},
      {"Esc"_cp, "меню: вернуться к заданию или прервать выполнение"_cp, "Esc",
       "the menu: back to the item, or stop the test"},
  };
  return keys;
}

// The keys of an item answered on a line: a fixed answer, typed answers, a number.
TKeys TypedAnswerKeys() {
  // The inner braces are a block with a single key of four texts: Russian key, Russian action,
  // English key, English action. ItemTextKeys(true) fits because an answer of one line leaves Up
  // and Down free for scrolling.
  return Join(
      {{{"Enter"_cp, "ответить (пустой ответ не принимается)"_cp, "Enter", "answer (an empty answer is not taken)"}},
       LineArrowKeys(),
       LineEditingKeys(),
       ItemTextKeys(true),
       ItemViewKeys()});
}

// Moving the bar among the answers of a list.
const TKeyHelp kAnswerListArrows{"Вверх, Вниз"_cp, "к соседнему варианту (также PgDn, Home, End)"_cp, "Up, Down",
                                 "to the answer above or below (PgDn, Home, End too)"};

// Editing the texts of an item: the memos of the item editors.
const TKeys& TextEditingKeys() {
  // Enter makes a new line in these texts, so saving has to be on another key: the editors join
  // this table behind EditorKeys, where F2 saves.
  static const TKeys keys = {
      {"Enter"_cp, "новая строка"_cp, "Enter", "a new line"},
      {"Стрелки"_cp, "передвинуть курсор; Ctrl+Влево, Ctrl+Вправо - на слово"_cp, "Arrows",
       "move the cursor; Ctrl+Left, Ctrl+Right by a word"},
      {"Home, End"_cp, "в начало или в конец строки"_cp, "Home, End", "to the start or the end of the line"},
      {"Ctrl+Home, Ctrl+End"_cp, "в начало или в конец всего текста (также Ctrl+PgUp, Ctrl+PgDn)"_cp,
       "Ctrl+Home, Ctrl+End", "to the start or the end of the whole text (Ctrl+PgUp, Ctrl+PgDn alike)"},
      {"Backspace, Del"_cp, "стереть знак перед курсором или под ним (или выделенный текст)"_cp, "Backspace, Del",
       "delete the character before or at the cursor (or the selected text)"},
      {"Shift+стрелки"_cp, "выделить текст (также с Home, End, Ctrl или протяжкой мыши)"_cp, "Shift+arrows",
       "select text (with Home, End, Ctrl too, or by dragging the mouse)"},
      {"Ctrl+X, Ctrl+C, Ctrl+V"_cp,
       "вырезать, копировать, вставить через буфер обмена (также Shift+Del, Ctrl+Ins, Shift+Ins)"_cp,
       "Ctrl+X, Ctrl+C, Ctrl+V", "cut, copy, paste through the clipboard (Shift+Del, Ctrl+Ins, Shift+Ins alike)"},
      {"Щелчок мышью"_cp, "поставить курсор; колесо мыши прокручивает текст"_cp, "Click",
       "puts the cursor there; the mouse wheel scrolls the text"},
  };
  return keys;
}

// The keys of the three item editors beside the editing of their texts.
TKeys EditorKeys(bool points, std::string_view tabRussian, std::string_view tabEnglish) {
  // Four screens take these lines: the choice, fixed-answer, new-kind and message editors.
  // `points` chooses the wording of F2 alone: an item that scores is asked for its difficulty
  // points first, a message has none to ask for. The text of kEditorMenu names the same keys, so a
  // key that changes here has to change there as well.
  TKeys keys = {
      points ? TKeyHelp{"F2"_cp,
                        "сохранить вопрос: сначала спрашиваются баллы сложности (в поле - прежние, Enter оставляет "
                        "их), потом открывается меню редактора"_cp,
                        "F2",
                        "save the item: the difficulty points are asked first (the field holds the stored ones, "
                        "Enter keeps them), then the editor menu opens"}
             : TKeyHelp{"F2"_cp, "сохранить сообщение и открыть меню редактора"_cp, "F2",
                        "save the message and open the editor menu"},
      {"PgDn"_cp, "к следующему вопросу контрольной; за последним - новый вопрос"_cp, "PgDn",
       "to the next item of the test; after the last one, a new item"},
      {"PgUp"_cp, "к предыдущему вопросу"_cp, "PgUp", "to the item before"},
      {"F8"_cp, "удалить вопрос, после вопроса (он открывается на \"Нет\")"_cp, "F8",
       "delete the item, after a question that opens on \"Нет\" (no)"},
      {"F4"_cp,
       "рисунок вопроса: прикрепить из папки \"Рисунки\" папки данных или по пути, заменить, убрать; заголовок "
       "редактора называет рисунок вопроса"_cp,
       "F4",
       "the item's picture: attach one from the folder \"Рисунки\" of the data folder or by a path, replace or "
       "remove it; the editor's title names the item's picture"},
      {"F9"_cp, "настройки контрольной"_cp, "F9", "the settings of the test"},
      {"Esc"_cp, "меню редактора"_cp, "Esc", "the editor menu"},
  };
  // Only the Russian text is tested, so the two have to be given together or left out together.
  // The message editor passes both empty and shows no Tab line.
  if (!tabRussian.empty()) keys.push_back({"Tab, Shift+Tab"_cp, tabRussian, "Tab, Shift+Tab", tabEnglish});
  return keys;
}

// What the editors ask before they leave an item with changes not saved.
constexpr std::string_view kSaveQuestion =
    "Уходя с вопроса, изменённого после сохранения (PgUp, PgDn, \"Новое задание\", \"Выход\"), редактор "
    "спрашивает \"Сохранить изменения?\": Да - сохранить и идти дальше, Нет - идти дальше без них, Отмена - "
    "остаться в редакторе."_cp;
// Captions stay in Russian because the reader has to find them on the screen. The literal has no
// _cp suffix: AppendScreen writes English texts into the UTF-8 page unconverted, and cp866 bytes
// would be unreadable there.
constexpr std::string_view kSaveQuestionEnglish =
    "Leaving an item changed since it was saved (PgUp, PgDn, \"Новое задание\", \"Выход\"), the editor asks "
    "\"Сохранить изменения?\" (save the changes?): Да (yes) saves them and goes on, Нет (no) goes on without "
    "them, Отмена (cancel) stays in the editor.";

// The '\n' makes the question a paragraph of its own: it starts a new line in the F1 window and
// gets a .br in the manual page. It is the same byte in cp866 and UTF-8, so one function does for
// both languages, as long as both arguments are in the same one.
std::string WithSaveQuestion(std::string_view about, std::string_view question) {
  return std::string(about) + "\n" + std::string(question);
}

// The menus: moving the bar and choosing.
TKeys MenuKeys(std::string_view lettersRussian, std::string_view lettersEnglish, std::string_view escRussian,
               std::string_view escEnglish) {
  // Five menus share these lines and differ in what a letter and Esc do, so only those texts are
  // passed in. Russian and English alternate in the parameters and all are string views: a swapped
  // pair still compiles, but puts English into the F1 window and cp866 bytes into the manual page.
  return {
      {"Вверх, Вниз"_cp, "передвинуть полосу по пунктам"_cp, "Up, Down", "move the bar over the items"},
      {"Home, End"_cp, "к первому или последнему пункту"_cp, "Home, End", "to the first or the last item"},
      {"Enter"_cp, "выбрать пункт под полосой"_cp, "Enter", "choose the item under the bar"},
      {"Буква пункта"_cp, lettersRussian, "An item's letter", lettersEnglish},
      {"Щелчок мышью"_cp, "выбрать пункт"_cp, "Click", "chooses an item"},
      {"Esc"_cp, escRussian, "Esc", escEnglish},
  };
}

// Taken by the teacher's main menu and the editor menu; the other menus name their letters
// outright. The first half covers a letter that one item has, the second a letter that several
// share, where the bar moves and nothing is chosen yet.
constexpr std::string_view kLetters =
    "красная буква пункта, строчная или заглавная, выбирает его сразу; буква нескольких пунктов переводит полосу "
    "к следующему из них, а Enter выбирает"_cp;
constexpr std::string_view kLettersEnglish =
    "the red letter of an item, small or capital, chooses it at once; a letter several items share moves the "
    "bar on to the next of them, and Enter chooses";

// The about texts become strings because WithSaveQuestion hands over temporaries that are gone
// once the push_back ends; a stored view of them would dangle. The keys are taken by value and
// moved on, so a list made by Join is not copied again.
TScreenHelp Screen(TTopic topic, std::string_view title, std::string_view titleEnglish, std::string_view about,
                   std::string_view aboutEnglish, TKeys keys) {
  return {topic, title, titleEnglish, std::string(about), std::string(aboutEnglish), std::move(keys)};
}

// The order of the entries is the order of the manual page's subsections, because ManKeysSection
// walks the list from front to back; F1 looks up by topic and does not depend on it. Every topic
// of TTopic but kNone has an entry. A new topic needs one too, or ScreenHelpOf gives null for it;
// a topic entered twice would show twice in the manual page, while F1 finds the first.
std::vector<TScreenHelp> MakeScreens() {
  std::vector<TScreenHelp> screens;
  // Used in two ways: as a subsection of the manual page, and by HelpLines, which adds these keys
  // below those of any other screen under the title with a colon, "На любом экране:". Both about
  // texts are empty, so in the manual page the keys follow the heading directly. A key that works
  // on some screens only does not belong here.
  screens.push_back(Screen(
      TTopic::kEveryScreen, "На любом экране"_cp, "On every screen", {}, {},
      {
          {"F1"_cp, "помощь по экрану, на котором нажата; Esc закрывает её"_cp, "F1",
           "help on the screen it is pressed on; Esc closes it"},
          {"Alt+Enter"_cp, "во весь экран или снова в окне"_cp, "Alt+Enter", "full screen, or back into a window"},
      }));
  // The text tells what cannot be seen while typing: asterisks stand for the characters, and small
  // Latin letters count as capitals. By the Enter line a wrong password gives no second try but
  // pupil mode, the same end as Esc.
  screens.push_back(
      Screen(TTopic::kPassword, "Пароль учителя"_cp, "Teacher password",
             "Программа запущена в режиме учителя. Наберите пароль учителя: вместо букв видны "
             "звёздочки, латинские строчные буквы читаются как заглавные. В новой папке данных пароль "
             "пуст, его подтверждает Enter."_cp,
             "zunta was started in teacher mode. Type the teacher password: the screen shows an asterisk "
             "for each character, and small Latin letters count as capitals. A new data folder has an empty "
             "password, confirmed with Enter.",
             Join({{
                       {"Enter"_cp, "проверить пароль: верный открывает режим учителя, неверный - режим ученика"_cp,
                        "Enter", "check the password: the right one opens teacher mode, a wrong one pupil mode"},
                       {"Esc, Shift+F3"_cp, "без пароля: режим ученика"_cp, "Esc, Shift+F3", "no password: pupil mode"},
                   },
                   LineArrowKeys(),
                   LineEditingKeys()})));
  // Each '\n' starts a paragraph, so both menu items get lines of their own under the opening
  // sentence. The items share the letter В, so a letter can only move the bar; this menu therefore
  // brings its own letter texts. Join adds the line on closing the window behind the six of
  // MenuKeys.
  screens.push_back(Screen(
      TTopic::kMainMenuPupil, "Главное меню"_cp, "Main menu",
      "Отсюда начинается работа.\n\"Выполнять задания\" - выбрать свой класс, свою фамилию и контрольную и "
      "отвечать на её вопросы по одному.\n\"Выход\" - закончить работу программы."_cp,
      "The work starts here.\n\"Выполнять задания\" (take tests): pick your class, your name and a test, and answer "
      "its items one by one.\n\"Выход\" (exit): end the program.",
      Join({MenuKeys("оба пункта начинаются с В: В или в переводит полосу на другой, Enter выбирает"_cp,
                     "both items begin with В: В or в moves the bar to the other one, Enter chooses",
                     "меню остаётся открытым"_cp, "the menu stays open"),
            {{"Закрыть окно"_cp, "то же, что \"Выход\""_cp, "Closing the window", "as \"Выход\" (exit)"}}})));
  // Eight paragraphs, one per menu item, in both languages; an item added to the menu needs one in
  // each. kPacking, kDeletingStatistics and kMonitor explain their items at length further down,
  // and the short words here have to agree with them, for example that the log is kept as
  // Statist.bak.
  screens.push_back(
      Screen(TTopic::kMainMenuTeacher, "Главное меню (режим учителя)"_cp, "Main menu (teacher mode)",
             "\"Выполнять задания\" - пробное выполнение контрольной: ничего не записывается.\n\"Редактор вопросов\" - "
             "вопросы контрольной и её настройки.\n\"Упаковка вопросов\" - убрать из файла вопросов старые копии "
             "текстов.\n\"Редактор учащихся\" - классы и ученики.\n\"Статистика\" - результаты учеников, их "
             "печать.\n\"Удаление статистики\" - очистить журнал результатов (он остаётся копией Statist.bak).\n"
             "\"Наблюдение\" - кто из учеников сейчас выполняет задания и как идёт их работа.\n\"Выход\" - закончить "
             "работу программы."_cp,
             "\"Выполнять задания\" (take tests): try a test out; nothing is written.\n\"Редактор вопросов\" (item "
             "editor): the items of a test and its settings.\n\"Упаковка вопросов\" (pack the items): remove the old "
             "copies of the texts from the item file.\n\"Редактор учащихся\" (pupil editor): the classes and their "
             "pupils.\n\"Статистика\" (statistics): the pupils' results, and printing them.\n\"Удаление статистики\" "
             "(delete the statistics): empty the session log (kept as the copy Statist.bak).\n\"Наблюдение\" (watch): "
             "which pupils are taking tests now, and how their work goes.\n\"Выход\" (exit): end the program.",
             Join({MenuKeys(kLetters, kLettersEnglish, "меню остаётся открытым"_cp, "the menu stays open"),
                   {{"Закрыть окно"_cp, "то же, что \"Выход\""_cp, "Closing the window", "as \"Выход\" (exit)"}}})));
  // The same list is met on the way to a test and on the way to the results, so the text names
  // what follows in either case. Adding and deleting are left to kClassListEditing, which has a
  // topic of its own.
  screens.push_back(Screen(
      TTopic::kClassList, "Список классов"_cp, "Class list",
      "Выберите класс (группу). Перед контрольной за ним следует список учеников класса, в статистике - "
      "список контрольных. Если список пуст, классы ещё не заведены: их добавляет учитель в режиме учителя."_cp,
      "Pick a class (group). Before a test the list of the class's pupils follows, in the statistics the list of "
      "tests. An empty list has no classes yet: the teacher adds them in teacher mode.",
      Join({ListKeys(),
            {
                {"Enter"_cp, "выбрать класс под полосой (также двойной щелчок)"_cp, "Enter",
                 "pick the class under the bar (a double click alike)"},
                {"Esc"_cp, "в главное меню"_cp, "Esc", "back to the main menu"},
            }})));
  // The limit of 25 characters is plain text and stands again in kPupilListEditing and
  // kNamePrompt, so a new limit means changing all three in both languages. The Del line tells
  // what matters before pressing it: the list of pupils goes with the class, the results in the
  // log do not.
  screens.push_back(
      Screen(TTopic::kClassListEditing, "Список классов (редактор учащихся)"_cp, "Class list (pupil editor)",
             "Здесь учитель ведёт список классов (групп). Enter открывает список учеников класса, чтобы добавлять и "
             "удалять учеников."_cp,
             "Here the teacher keeps the list of classes (groups). Enter opens the list of the class's pupils, to add "
             "and delete pupils.",
             Join({ListKeys(),
                   {
                       {"Ins"_cp, "добавить класс: набрать его название (до 25 знаков) и нажать Enter"_cp, "Ins",
                        "add a class: type its name (up to 25 characters) and press Enter"},
                       {"Del"_cp,
                        "удалить класс под полосой вместе со списком его учеников, после вопроса (он открывается на "
                        "\"Отмена\"); результаты в журнале остаются"_cp,
                        "Del",
                        "delete the class under the bar with its list of pupils, after a question that opens on "
                        "\"Отмена\" (cancel); the results stay in the log"},
                       {"Enter"_cp, "список учеников класса под полосой (также двойной щелчок)"_cp, "Enter",
                        "the pupils of the class under the bar (a double click alike)"},
                       {"Esc"_cp, "в главное меню"_cp, "Esc", "back to the main menu"},
                   }})));
  // The PIN step is told in the about text because it depends on the class: with PINs it comes
  // between Enter and the list of tests, without them Enter leads there directly, as the key line
  // says. Esc goes one step back, to the classes.
  screens.push_back(Screen(
      TTopic::kPupilList, "Список учеников"_cp, "Pupil list",
      "Выберите свою фамилию; класс - в заголовке. Если у класса есть PIN-коды, затем спрашивается свой PIN-код. "
      "Если список пуст, учеников этого класса ещё нет: их добавляет учитель в режиме учителя."_cp,
      "Pick your name; the class is in the title. When the class has PINs, your PIN is asked for next. An empty "
      "list has no pupils of the class yet: the teacher adds them in teacher mode.",
      Join({ListKeys(),
            {
                {"Enter"_cp, "выбрать фамилию под полосой и перейти к списку контрольных (также двойной щелчок)"_cp,
                 "Enter", "pick the name under the bar and go on to the list of tests (a double click alike)"},
                {"Esc"_cp, "назад к списку классов"_cp, "Esc", "back to the class list"},
            }})));
  // Enter picks nothing on this screen: it shares a line with Esc and both go back, unlike Enter
  // in kPupilList. F7 acts on the whole class, F8 on the pupil under the bar and only when the
  // class has PINs. The text of kPinSheet sends the reader to F8 here.
  screens.push_back(Screen(
      TTopic::kPupilListEditing, "Список учеников (редактор учащихся)"_cp, "Pupil list (pupil editor)",
      "Ученики класса, названного в заголовке: учитель добавляет и удаляет их и даёт им PIN-коды, которые "
      "ученик набирает после своей фамилии."_cp,
      "The pupils of the class named in the title: the teacher adds and deletes them and gives them PINs, "
      "which a pupil types after picking the name.",
      Join({ListKeys(),
            {
                {"Ins"_cp, "добавить ученика: набрать фамилию и инициалы (до 25 знаков) и нажать Enter"_cp, "Ins",
                 "add a pupil: type the surname and initials (up to 25 characters) and press Enter"},
                {"Del"_cp,
                 "удалить ученика под полосой, после вопроса (он открывается на \"Отмена\"); его результаты в "
                 "журнале остаются"_cp,
                 "Del",
                 "delete the pupil under the bar, after a question that opens on \"Отмена\" (cancel); the "
                 "pupil's results stay in the log"},
                {"F7"_cp, "PIN-коды класса: включить (каждый ученик получит свой), выдать всем новые или выключить"_cp,
                 "F7",
                 "the class's PINs: switch them on (each pupil gets one), give all new ones, or switch "
                 "them off"},
                {"F8"_cp, "выдать ученику под полосой новый PIN-код, когда у класса есть PIN-коды"_cp, "F8",
                 "give the pupil under the bar a new PIN, when the class has PINs"},
                {"Enter, Esc"_cp, "назад к списку классов"_cp, "Enter, Esc", "back to the class list"},
            }})));
  // LineArrowKeys must stay out of this list: it says that the arrows move the cursor, while the
  // screen's own line says that they do not. Moving by a word with Ctrl and to the ends with Home
  // and End still comes from LineEditingKeys.
  screens.push_back(
      Screen(TTopic::kNamePrompt, "Новый класс или ученик"_cp, "A new class or pupil",
             "Наберите название класса (группы) или фамилию и инициалы ученика, до 25 знаков. Название, которое в "
             "списке уже есть, не добавляется: полоса встаёт на него."_cp,
             "Type the name of the class (group), or the pupil's surname and initials, up to 25 characters. A name the "
             "list holds already is not added: the bar moves to it.",
             Join({{
                       {"Enter"_cp, "добавить"_cp, "Enter", "add it"},
                       {"Esc"_cp, "не добавлять"_cp, "Esc", "add nothing"},
                       {"Влево, Вправо"_cp, "здесь не двигают курсор"_cp, "Left, Right", "do not move the cursor here"},
                   },
                   LineEditingKeys()})));
  // LineEditingKeys is not joined, since it speaks of selecting, cutting and pasting; the screen
  // has its own line for deleting a digit. The length of 4 to 6 digits has to agree with
  // kPinLength, where the teacher chooses it.
  screens.push_back(Screen(
      TTopic::kPinEntry, "PIN-код"_cp, "PIN",
      "У учеников этого класса есть PIN-коды: наберите свой, который дал учитель (от 4 до 6 цифр; вместо цифр "
      "видны звёздочки). После трёх неверных PIN-кодов программа возвращается к списку учеников, и учитель видит "
      "это в \"Наблюдении\". Забытый PIN-код учитель выдаёт заново."_cp,
      "The pupils of this class have PINs: type yours, the one the teacher gave you (4 to 6 digits; the screen "
      "shows an asterisk for each). After three wrong PINs the program goes back to the list of pupils, and the "
      "teacher sees it in \"Наблюдение\" (watch). The teacher gives a forgotten PIN anew.",
      Join({{
                {"Цифры"_cp, "набрать PIN-код; другие знаки не набираются"_cp, "Digits",
                 "type the PIN; other characters are not taken"},
                {"Enter"_cp, "проверить PIN-код: верный ведёт к списку контрольных"_cp, "Enter",
                 "check the PIN: the right one leads on to the list of tests"},
                {"Esc"_cp, "назад к списку учеников"_cp, "Esc", "back to the list of pupils"},
                {"Backspace, Del"_cp, "стереть цифру перед курсором или под ним"_cp, "Backspace, Del",
                 "delete the digit before or at the cursor"},
            },
            LineArrowKeys()})));
  // Tests that cannot be taken are still listed, so the text explains their marks, and the Enter
  // line says that picking one brings a box instead of the test. Esc names two places, because the
  // list is opened both before a test and in the statistics.
  screens.push_back(Screen(
      TTopic::kTestChooser, "Список контрольных"_cp, "List of tests",
      "Выберите контрольную. В списке - контрольные, в которых есть вопросы, с их названиями. Контрольная, "
      "которую сейчас выполнить нельзя, помечена причиной; строка под списком говорит подробнее."_cp,
      "Pick a test. The list holds the tests that have items, with their titles. A test that cannot be taken now "
      "is marked with the reason; the line under the list says more.",
      Join({ListKeys(),
            {
                {"Enter"_cp,
                 "выбрать контрольную под полосой (также двойной щелчок); если её выполнить нельзя, окно скажет "
                 "почему"_cp,
                 "Enter",
                 "pick the test under the bar (a double click alike); one that cannot be taken says why in a box"},
                {"Esc"_cp, "назад: в главное меню, а в статистике - к списку классов"_cp, "Esc",
                 "back: to the main menu, in the statistics to the class list"},
            }})));
  // Nothing is answered here, so Enter and PgDn both go on, and ItemTextKeys(true) can give the
  // plain arrows to the text. PgUp and Esc come from ItemViewKeys, as in the views that take an
  // answer.
  screens.push_back(
      Screen(TTopic::kMessageView, "Текст-сообщение"_cp, "A message",
             "Текст, который нужно прочитать; отвечать на него не надо. Стрелка в правом столбце текста показывает, "
             "что текст продолжается выше или ниже."_cp,
             "A text to read, with nothing to answer. An arrow in the text's right column shows that more of it lies "
             "above or below.",
             Join({{{"Enter, PgDn"_cp, "дальше, к следующему вопросу"_cp, "Enter, PgDn", "on to the next item"}},
                   ItemTextKeys(true),
                   ItemViewKeys()})));
  // The arrows move the bar, so the scrolling table is the one with Ctrl. A single click puts the
  // bar on an answer and a double click answers; the key lines must keep the two apart, because an
  // answer is final.
  screens.push_back(
      Screen(TTopic::kChoiceView, "Вопрос с выбором ответа"_cp, "A choice item",
             "Прочитайте вопрос и выберите один из вариантов ответа; ответ потом не изменить. Варианты каждый раз идут "
             "в новом порядке. Длинный вариант занимает несколько строк."_cp,
             "Read the item and choose one of the answers; an answer cannot be changed afterwards. The answers come in "
             "a new order every time. A long answer takes several rows.",
             Join({{
                       kAnswerListArrows,
                       {"Enter"_cp, "ответить вариантом под полосой (также двойной щелчок)"_cp, "Enter",
                        "answer with the answer under the bar (a double click alike)"},
                       {"Щелчок мышью"_cp, "поставить полосу на вариант"_cp, "Click", "puts the bar on an answer"},
                   },
                   ItemTextKeys(false),
                   ItemViewKeys()})));
  // The whole key list comes from TypedAnswerKeys, shared with kNumberView. The limit of 74
  // characters and the rule on capitals and blanks stand again in kFixedAnswerEditor, so that the
  // teacher who writes the answer and the pupil who types it read the same rule.
  screens.push_back(
      Screen(TTopic::kFixedAnswerView, "Вопрос с набираемым ответом"_cp, "A fixed-answer item",
             "Наберите ответ (до 74 знаков) и нажмите Enter; ответ потом не изменить. Большие и маленькие буквы и "
             "лишние пробелы не важны, остальные знаки должны совпасть."_cp,
             "Type the answer (up to 74 characters) and press Enter; an answer cannot be changed afterwards. Capitals, "
             "small letters and extra blanks do not matter; every other character must match.",
             TypedAnswerKeys()));
  // A click marks an answer here instead of only moving the bar, so it stands beside Space and not
  // on a line of its own as in kChoiceView. Enter sends all marks together and is refused while
  // there are none. The sign √ can stand in the Russian text because cp866 has it.
  screens.push_back(
      Screen(TTopic::kSeveralView, "Вопрос с несколькими верными ответами"_cp, "An item with several right answers",
             "Отметьте все верные варианты (их может быть несколько) и нажмите Enter; ответ потом не изменить. "
             "Отмеченный вариант помечен [√]. Варианты каждый раз идут в новом порядке."_cp,
             "Mark every right answer (there may be several) and press Enter; an answer cannot be changed afterwards. "
             "A marked answer shows [x]. The answers come in a new order every time.",
             Join({{
                       kAnswerListArrows,
                       {"Пробел, щелчок"_cp, "отметить вариант или снять отметку"_cp, "Space, click",
                        "marks the answer or takes the mark away"},
                       {"Enter"_cp, "ответить отмеченными вариантами (без отметок не принимается)"_cp, "Enter",
                        "answer with the marked answers (not taken with none marked)"},
                   },
                   ItemTextKeys(false),
                   ItemViewKeys()})));
  // What is no number brings a box and can be mended, so a slip of typing does not use up the
  // answer. kFixedAnswerView has no such step, although both show the keys of TypedAnswerKeys.
  screens.push_back(
      Screen(TTopic::kNumberView, "Вопрос с ответом-числом"_cp, "An item answered with a number",
             "Наберите число и нажмите Enter; дробную часть отделяйте запятой или точкой (3,14). Если набрано не "
             "число, окно скажет об этом, и ответ можно исправить."_cp,
             "Type a number and press Enter, with a decimal comma or point (3,14). What is not a number is said so in "
             "a box, and the answer can be mended.",
             TypedAnswerKeys()));
  // "Shift+Вверх, Shift+Вниз" has 23 characters, exactly kKeyColumn, and AppendKeys wants fewer,
  // so the F1 window puts it on a line of its own with the action below. The plain arrows get
  // their own line too, without the PgDn, Home and End that kAnswerListArrows promises.
  screens.push_back(
      Screen(TTopic::kOrderingView, "Вопрос на порядок"_cp, "An ordering item",
             "Расставьте варианты в верном порядке и нажмите Enter; ответ потом не изменить."_cp,
             "Put the entries into the right order and press Enter; an answer cannot be changed afterwards.",
             Join({{
                       {"Вверх, Вниз"_cp, "к соседнему варианту"_cp, "Up, Down", "to the entry above or below"},
                       {"Shift+Вверх, Shift+Вниз"_cp, "передвинуть вариант под полосой (также кнопки Выше и Ниже)"_cp,
                        "Shift+Up, Shift+Down", "move the entry under the bar (the buttons Выше and Ниже alike)"},
                       {"Enter"_cp, "ответить этим порядком"_cp, "Enter", "answer with this order"},
                   },
                   ItemTextKeys(false),
                   ItemViewKeys()})));
  // "Пробел, Вправо, щелчок" has 22 characters and still fits beside its action, with one blank
  // between. Up and Down change the entry, Right and Left its partner, so the two pairs of arrows
  // need separate lines.
  screens.push_back(
      Screen(TTopic::kMatchingView, "Вопрос на соответствие"_cp, "A matching item",
             "Каждому левому элементу подберите пару из правых и нажмите Enter; ответ потом не изменить. \"?\" - "
             "пара ещё не выбрана."_cp,
             "Give each left entry its partner from the right ones and press Enter; an answer cannot be changed "
             "afterwards. \"?\" stands where no partner is given yet.",
             Join({{
                       {"Вверх, Вниз"_cp, "к соседнему элементу"_cp, "Up, Down", "to the entry above or below"},
                       {"Пробел, Вправо, щелчок"_cp, "следующая пара"_cp, "Space, Right, click", "the next partner"},
                       {"Влево"_cp, "предыдущая пара"_cp, "Left", "the partner before"},
                       {"Enter"_cp, "ответить этими парами"_cp, "Enter", "answer with these pairs"},
                   },
                   ItemTextKeys(false),
                   ItemViewKeys()})));
  // The two items begin with different letters, В and П, so a letter chooses at once and the text
  // can name both. Stopping is told with what it leaves behind: no mark, but a record in the log.
  // The menu is no pause either, since a time limit runs on.
  screens.push_back(Screen(
      TTopic::kSessionMenu, "Меню контрольной"_cp, "Session menu",
      "\"Вернуться к заданию\" - продолжить работу.\n\"Прервать выполнение\" - закончить контрольную без "
      "отметки, после вопроса; в журнале останется, что работа прервана. Время контрольной, если оно "
      "ограничено, идёт и здесь."_cp,
      "\"Вернуться к заданию\" (back to the item): go on working.\n\"Прервать выполнение\" (stop): end the test "
      "without a mark, after a question; the log keeps that the work was stopped. A time limit runs on here too.",
      MenuKeys("В - вернуться к заданию, П - прервать выполнение (строчные тоже)"_cp,
               "В goes back to the item, П stops the test (small letters too)", "назад к заданию"_cp,
               "back to the item")));
  // П, Н and "-" stand where a mark would, so the text has to explain them; П is what stopping
  // through kSessionMenu leaves. F5 and F2 do directly what the menu offers, and Esc opens that
  // menu first instead of leaving at once.
  screens.push_back(Screen(
      TTopic::kResults, "Результаты класса"_cp, "Results of a class",
      "Каждый ученик класса с каждым своим сеансом этой контрольной: отметка (П - работа прервана, Н - не "
      "закончена, \"-\" - в контрольной нет баллов) и дата. Ученик без сеансов показан одной фамилией."_cp,
      "Every pupil of the class with each of the pupil's sessions of this test: the mark (П: stopped, Н: never "
      "finished, \"-\": a test without points) and the date. A pupil without sessions shows the name alone.",
      Join({ListKeys(),
            {
                {"Enter"_cp, "ответы этого сеанса по одному"_cp, "Enter", "the answers of that session one by one"},
                {"F5"_cp, "напечатать список"_cp, "F5", "print the list"},
                {"F2"_cp, "сохранить список таблицей Excel; окно скажет, в какой файл и папку"_cp, "F2",
                 "save the list as an Excel workbook; a box says which file and folder"},
                {"Esc"_cp, "меню: \"Печать\", \"Таблица Excel\" или \"Выход\" (к списку контрольных)"_cp, "Esc",
                 "the menu: \"Печать\" (print), \"Таблица Excel\" (Excel workbook) or \"Выход\" (back to the list "
                 "of tests)"},
            }})));
  // Reached with Enter from kResults and from kMonitor. There is no F2 line and no Excel item in
  // the menu text, in keeping with kStatisticsMenu, which gives the workbook to the results of a
  // class alone.
  screens.push_back(
      Screen(TTopic::kSessionAnswers, "Ответы сеанса"_cp, "Answers of a session",
             "Начало и конец работы, её результат и ответы по порядку, верные и неверные. Внизу - что ученик ввёл или "
             "выбрал в ответе под полосой."_cp,
             "The start and the end of the work, its result and the answers in order, right or wrong. Below: what the "
             "pupil typed or chose in the answer under the bar.",
             Join({ListKeys(),
                   {
                       {"F5"_cp, "напечатать ответы"_cp, "F5", "print the answers"},
                       {"Esc"_cp, "меню: \"Печать\" или \"Выход\" (к результатам класса)"_cp, "Esc",
                        "the menu: \"Печать\" (print) or \"Выход\" (back to the class's results)"},
                   }})));
  // One text serves the menu of two screens, kResults and kSessionAnswers, so it says where the
  // Excel item is found. П, Т and В are different letters and are named outright. Esc closes the
  // menu without a choice, while "Выход" leaves the screen behind it.
  screens.push_back(
      Screen(TTopic::kStatisticsMenu, "Меню статистики"_cp, "Statistics menu",
             "\"Печать\" (F5) печатает то, что показано; если принтер не готов, окно просит подготовить его, "
             "\"Отмена\" прекращает печать.\n\"Таблица Excel\" (F2, в результатах класса) сохраняет список в файл "
             ".xlsx в папке таблиц (обычно \"Таблицы\" в папке данных).\n\"Выход\" - назад."_cp,
             "\"Печать\" (print, F5) prints what is shown; a printer that is not ready is asked for in a box, and "
             "\"Отмена\" (cancel) ends the report.\n\"Таблица Excel\" (Excel workbook, F2, in the results of a "
             "class) saves the list as an .xlsx file in the workbooks' folder (\"Таблицы\" in the data folder "
             "unless set otherwise).\n\"Выход\" (exit): back.",
             MenuKeys("П - печать, Т - таблица Excel, В - выход (строчные тоже)"_cp,
                      "П prints, Т saves the workbook, В goes back (small letters too)", "назад, ничего не выбирая"_cp,
                      "back, choosing nothing")));
  // Shown for TTestNumberDialog, which sets this topic. Two digits reach from 0 to 99 and 0 is
  // refused, which leaves the 1 to 99 of the text. A number that has no test yet is no mistake: it
  // begins a new one.
  screens.push_back(
      Screen(TTopic::kTestNumber, "Номер контрольной"_cp, "Test number",
             "Наберите номер контрольной, от 1 до 99, вопросы которой будете изменять; для новой контрольной - "
             "свободный номер."_cp,
             "Type the number, 1 to 99, of the test whose items you edit; for a new test, a free number.",
             Join({{
                       {"Цифры"_cp, "номер, не больше двух цифр"_cp, "Digits", "the number, at most two digits"},
                       {"Enter"_cp, "открыть контрольную (пустое поле и 0 не принимаются)"_cp, "Enter",
                        "open the test (an empty field and 0 are not taken)"},
                       {"Esc, Shift+F3"_cp, "в главное меню"_cp, "Esc, Shift+F3", "back to the main menu"},
                   },
                   LineArrowKeys(),
                   LineEditingKeys()})));
  // The keys are written out without Join: nothing is typed here, and the shared tables do not
  // fit. Esc has a special case to tell, because a test without items has no item before to go
  // back to, so the kind is asked for again.
  screens.push_back(Screen(
      TTopic::kItemKind, "Тип вопроса"_cp, "Item kind",
      "Выберите тип нового вопроса. \"Сообщение\" - текст без ответа; \"Выбор ответа\" - варианты, один из "
      "которых правильный; \"Фиксированный ответ\" - ответ, который ученик набирает."_cp,
      "Choose the kind of the new item: \"Сообщение\" (message), a text without an answer; \"Выбор ответа\" "
      "(choice), answers of which one is right; \"Фиксированный ответ\" (fixed answer), an answer the pupil types.",
      {
          {"Вверх, Вниз"_cp, "выбрать тип (также Влево, Вправо, щелчок мышью)"_cp, "Up, Down",
           "choose the kind (Left, Right or a click alike)"},
          {"Enter"_cp, "открыть редактор вопроса этого типа"_cp, "Enter", "open the editor of that kind"},
          {"Esc, Shift+F3"_cp, "назад к предыдущему вопросу; в контрольной без вопросов - спросить снова"_cp,
           "Esc, Shift+F3", "back to the item before; in a test without items, ask again"},
      }));
  // The rule of the "+" is told with its exceptions, since saving asks about them and does not
  // simply refuse: no line with "+", or more than one. EditorKeys comes first in the list, so the
  // keys that save and move between items stand above those that edit the text.
  screens.push_back(Screen(
      TTopic::kChoiceEditor, "Редактор вопроса с выбором ответа"_cp, "Choice item editor",
      WithSaveQuestion("Вверху - текст вопроса, внизу - варианты ответа, по одному в строке; правильный "
                       "начинается со знака \"+\". Если ни одна строка не начинается с \"+\" или таких строк "
                       "несколько, сохранение спрашивает, сохранить ли так."_cp,
                       kSaveQuestion),
      WithSaveQuestion("Above, the item's text; below, the answers, one per line, the right one beginning with "
                       "\"+\". When no line begins with \"+\", or several do, saving asks whether to save it so.",
                       kSaveQuestionEnglish),
      Join(
          {EditorKeys(true, "перейти между текстом вопроса и вариантами"_cp, "between the item's text and the answers"),
           TextEditingKeys()})));
  // The limit of 74 characters is the one a pupil reads in kFixedAnswerView. The key list differs
  // from the choice editor's in the Tab line alone; F2 asks for points in both.
  screens.push_back(Screen(
      TTopic::kFixedAnswerEditor, "Редактор вопроса с набираемым ответом"_cp, "Fixed-answer item editor",
      WithSaveQuestion("Вверху - текст вопроса, внизу - ответ (до 74 знаков), который должен набрать ученик; "
                       "большие и маленькие буквы и лишние пробелы при проверке не важны."_cp,
                       kSaveQuestion),
      WithSaveQuestion("Above, the item's text; below, the answer (up to 74 characters) the pupil must type; "
                       "capitals, small letters and extra blanks do not matter when it is checked.",
                       kSaveQuestionEnglish),
      Join({EditorKeys(true, "перейти между текстом вопроса и ответом"_cp, "between the item's text and the answer"),
            TextEditingKeys()})));
  // One screen edits several kinds of item, so the text shows what a line of the answer part looks
  // like for them: "+" before a right answer, a number such as 3,14 or 1..5, a pair written with
  // "->". TTopic has this topic last, but the entry stands with the other editors, which keeps
  // them together in the manual page.
  screens.push_back(Screen(
      TTopic::kKindEditor, "Редактор вопроса нового вида"_cp, "Editor of an item of a new kind",
      WithSaveQuestion("Вверху - текст вопроса, под ним - части ответа, по одной в строке, как говорит надпись "
                       "над ними: несколько вариантов (верные начинаются с \"+\"), несколько верных ответов, "
                       "число (3,14, 3,14:0,01 или 1..5), варианты в верном порядке или пары \"левое -> правое\"; "
                       "внизу - как считать баллы. Старая программа видит такой вопрос как обычный вопрос с "
                       "выбором или с набираемым ответом."_cp,
                       kSaveQuestion),
      WithSaveQuestion("Above, the item's text; under it the parts of the answer, one per line, as the label over "
                       "them says: several answers (the right ones beginning with \"+\"), several right typed "
                       "answers, a number (3,14, 3,14:0,01 or 1..5), the entries in the right order, or pairs "
                       "\"left -> right\"; at the bottom how the points are counted. The old program sees such an "
                       "item as an ordinary choice or fixed-answer item.",
                       kSaveQuestionEnglish),
      Join({EditorKeys(true, "перейти между текстом вопроса, частями ответа и настройками"_cp,
                       "between the item's text, the parts of the answer and the options"),
            TextEditingKeys()})));
  // False and the two empty texts choose the short forms in EditorKeys: F2 without points, and no
  // Tab line. The save question is joined all the same, as a changed message can be left unsaved
  // like an item.
  screens.push_back(Screen(
      TTopic::kMessageEditor, "Редактор сообщения"_cp, "Message editor",
      WithSaveQuestion("Текст-сообщение: его читают, отвечать на него не нужно, баллов у него нет."_cp, kSaveQuestion),
      WithSaveQuestion("A message: a text to read, with nothing to answer and no points.", kSaveQuestionEnglish),
      Join({EditorKeys(false, {}, {}), TextEditingKeys()})));
  // The keys in brackets, F2, PgDn, PgUp, F8, F4 and F9, are those of EditorKeys and do the same
  // without the menu; the new item and the exit have none. The text has no '\n', so the F1 window
  // wraps it as a single paragraph, unlike the main menu's.
  screens.push_back(
      Screen(TTopic::kEditorMenu, "Меню редактора"_cp, "Editor menu",
             "\"Сохранить задание\" (F2); \"Новое задание\" - новый вопрос перед показанным; \"Следующее задание\" "
             "(PgDn); \"Предыдущее задание\" (PgUp); \"Удалить задание\" (F8); \"Рисунок вопроса\" (F4); "
             "\"Настройки контрольной\" (F9); "
             "\"Выход\" - в главное меню."_cp,
             "\"Сохранить задание\" (save, F2); \"Новое задание\" (new item), in front of the one shown; \"Следующее "
             "задание\" (next, PgDn); \"Предыдущее задание\" (previous, PgUp); \"Удалить задание\" (delete, F8); "
             "\"Рисунок вопроса\" (the item's picture, F4); \"Настройки контрольной\" (settings, F9); \"Выход\" (exit) "
             "to the main menu.",
             MenuKeys(kLetters, kLettersEnglish, "назад к вопросу"_cp, "back to the item")));
  // Esc is listed although it does nothing, because on the other prompts it leaves. The range
  // comes about as for the test number: two digits without 0. Enter alone keeps the stored points,
  // so saving an item again does not mean typing them again.
  screens.push_back(Screen(
      TTopic::kDifficulty, "Баллы сложности"_cp, "Difficulty points",
      "Сколько баллов стоит вопрос: от 1 до 99. В поле - баллы, сохранённые раньше; Enter оставляет их, "
      "набранное число заменяет."_cp,
      "How many points the item is worth: 1 to 99. The field holds the points stored before; Enter keeps them, "
      "a number typed replaces them.",
      Join({{
                {"Цифры"_cp, "баллы, не больше двух цифр"_cp, "Digits", "the points, at most two digits"},
                {"Enter"_cp, "принять (пустое поле и 0 не принимаются)"_cp, "Enter",
                 "take them (an empty field and 0 are not taken)"},
                {"Esc"_cp, "не действует: баллы нужно задать"_cp, "Esc", "does nothing: the points must be given"},
            },
            LineArrowKeys(),
            LineEditingKeys()})));
  // Goes through the settings in the order of the fields of TTestSettingsDialog, from the title to
  // the feedback, and gives 0 and an empty field the same meanings as the hints there. A field
  // added to the dialog needs its words here in both languages. That Enter keeps the dialog open
  // after a wrong value is what OnEnter does when Collected gives no settings.
  screens.push_back(
      Screen(TTopic::kTestSettings, "Настройки контрольной"_cp, "Test settings",
             "Название; время на работу в минутах (0 - без ограничения); сколько вопросов показать в сеансе (0 - все); "
             "сколько попыток у ученика (0 - сколько угодно); наименьшая доля баллов для 5, 4 и 3 (все три или ни "
             "одной); классы, которым дана контрольная (пусто - всем); порядок вопросов; говорить ли \"Правильно\" "
             "после каждого ответа."_cp,
             "The title; the minutes a session has (0: no limit); how many items a session shows (0: all); how many "
             "sessions each pupil may start (0: any number); the least share of the points for a 5, a 4 and a 3 (all "
             "three or none); the classes the test is given to (empty: all); the order of the items; whether "
             "\"Правильно\" (right) follows each answer.",
             Join({{
                       {"Tab, Shift+Tab"_cp, "к следующему или предыдущему полю"_cp, "Tab, Shift+Tab",
                        "to the next or the previous field"},
                       {"Вверх, Вниз"_cp, "в группе кнопок - выбрать (также Влево, Вправо, щелчок)"_cp, "Up, Down",
                        "in a group of buttons: choose (Left, Right or a click alike)"},
                       {"Enter"_cp, "сохранить; неверное значение называется в окне, и настройки остаются открытыми"_cp,
                        "Enter", "save; a wrong value is named in a box, and the settings stay open"},
                       {"Esc"_cp, "выйти, не сохраняя"_cp, "Esc", "leave without saving"},
                   },
                   LineArrowKeys(),
                   LineEditingKeys()})));
  // The limits are plain text, to be changed by hand in both languages. Area and side limit
  // separately: 12000 by 12000 would be 144 million points, so with 24 million a picture 12000
  // wide can be 2000 high at most. Enter depends on where the focus is, so its line names the path
  // field, the list and the button.
  screens.push_back(Screen(
      TTopic::kItemPicture, "Рисунок вопроса"_cp, "The item's picture",
      "Вверху - какой рисунок у вопроса сейчас. Рисунок - файл PNG или JPEG: выберите его в списке файлов папки "
      "\"Рисунки\" папки данных или наберите путь к нему (от папки данных или от корня). Новый рисунок заменяет "
      "прежний. Файл, который не рисунок, повреждён, обрезан или больше допустимого (16 МБ, 24 миллиона точек, "
      "12000 точек по стороне), не прикрепляется: окно говорит почему, и ничего не меняется."_cp,
      "At the top, which picture the item has now. A picture is a PNG or JPEG file: choose it in the list of the "
      "files in the folder \"Рисунки\" of the data folder or type its path (from the data folder or from the "
      "root). A new picture replaces the one before. A file that is no picture, is damaged, cut short or larger "
      "than allowed (16 MiB, 24 million pixels, 12000 pixels along a side) is not attached: a box says why, and "
      "nothing changes.",
      Join({{
                {"Вверх, Вниз"_cp, "выбрать файл в списке (также PgUp, PgDn, Home, End, щелчок)"_cp, "Up, Down",
                 "choose a file in the list (PgUp, PgDn, Home, End or a click alike)"},
                {"Tab, Shift+Tab"_cp, "к следующему или предыдущему полю или кнопке"_cp, "Tab, Shift+Tab",
                 "to the next or the previous field or button"},
                {"Enter"_cp,
                 "прикрепить набранный путь (в поле пути) или выбранный файл; на кнопке - нажать её: "
                 "\"Убрать рисунок\" оставляет вопрос без рисунка"_cp,
                 "Enter",
                 "attach the path typed (in the path field) or the file chosen; on a button, press it: \"Убрать "
                 "рисунок\" (remove) leaves the item without a picture"},
                {"Esc"_cp, "выйти, ничего не меняя"_cp, "Esc", "leave, changing nothing"},
            },
            LineEditingKeys()})));
  // The screen is a message to close, so one line with two keys is the whole list. The text begins
  // with why the file grows, since without knowing that a save only appends, packing and the two
  // sizes it reports make no sense.
  screens.push_back(
      Screen(TTopic::kPacking, "Упаковка вопросов"_cp, "Packing the items",
             "Каждое сохранение вопроса дописывает его тексты в конец файла вопросов VOData.Dat, а старые копии "
             "остаются. Упаковка переписывает файл без них и сообщает его размер до и после. Пока на каком-нибудь "
             "компьютере идёт тестирование, упаковать нельзя."_cp,
             "Every save of an item appends its texts to the item file VOData.Dat, and the old copies stay. Packing "
             "writes the file anew without them and tells its size before and after. While a test runs on some PC, "
             "nothing is packed.",
             {{"Enter, Esc"_cp, "закрыть сообщение"_cp, "Enter, Esc", "close the message"}}));
  // Д and Н stay Cyrillic in the English key text too, because those are the keys to press. The
  // question opens on "Нет", so a hasty Enter deletes nothing. There is one copy: a second
  // deletion replaces Statist.bak, and the log kept by the first is gone.
  screens.push_back(
      Screen(TTopic::kDeletingStatistics, "Удаление статистики"_cp, "Deleting the statistics",
             "Очищает журнал результатов Statist.prn; прежний журнал остаётся копией Statist.bak (одна копия, она "
             "заменяется при следующем удалении). Пока идёт тестирование, удалить нельзя."_cp,
             "Empties the session log Statist.prn; the log as it was stays as the copy Statist.bak (one copy, replaced "
             "at the next deletion). While a test runs, nothing is deleted.",
             {
                 {"Влево, Вправо"_cp, "к другой кнопке (также Tab); вопрос открывается на \"Нет\""_cp, "Left, Right",
                  "to the other button (Tab alike); the question opens on \"Нет\" (no)"},
                 {"Enter"_cp, "нажать кнопку под рамкой: \"Да\" - удалить, \"Нет\" - оставить"_cp, "Enter",
                  "press the framed button: \"Да\" (yes) deletes, \"Нет\" (no) keeps the log"},
                 {"Д, Н"_cp, "\"Да\" или \"Нет\" сразу (строчные тоже)"_cp, "Д, Н",
                  "\"Да\" or \"Нет\" at once (small letters too)"},
                 {"Esc"_cp, "не удалять"_cp, "Esc", "delete nothing"},
             }));
  // The '\n' parts the running sessions from those that ended, as the screen has two lists and Tab
  // goes between them. "стоп" is told with what becomes of such a session, and the English text
  // keeps the word because the list shows it. The wrong PINs are the ones kPinEntry warns the
  // pupil about.
  screens.push_back(Screen(
      TTopic::kMonitor, "Наблюдение"_cp, "Watching the lab",
      "Сеансы, которые идут сейчас на этой папке данных: компьютер, ученик, класс, контрольная, вопрос, на котором "
      "ученик (из скольких), сколько ответов верно, время работы и сколько его осталось, если время ограничено. "
      "\"стоп\" - программа ученика остановилась (компьютер выключен или программа закрыта аварийно); такой сеанс "
      "примет следующий запуск zunta.\nНиже - сеансы, закончившиеся за последний час, с отметками, и неверные "
      "PIN-коды. Списки обновляются каждую секунду; наблюдение ничего не записывает и учеников не задерживает."_cp,
      "The sessions running on this data folder now: the PC, pupil, class, test, the item the pupil is at (of how "
      "many), how many answers are right, the time used and, with a time limit, the time left. \"стоп\" (stopped): "
      "the pupil's program stopped (the PC switched off, the program crashed); the next start of zunta takes such "
      "a session in.\nBelow: the sessions that ended in the last hour, with their marks, and the wrong PINs. The "
      "lists are looked at again every second; watching writes nothing and keeps no pupil waiting.",
      Join({ListKeys(),
            {
                {"Tab, Shift+Tab"_cp, "к другому списку"_cp, "Tab, Shift+Tab", "to the other list"},
                {"Enter"_cp, "ответы сеанса под полосой, как в статистике (также двойной щелчок)"_cp, "Enter",
                 "the answers of the session under the bar, as the statistics show them (a double click alike)"},
                {"Esc"_cp, "в главное меню"_cp, "Esc", "back to the main menu"},
            }})));
  // Join gets a single block and returns a copy of it; the shared line tables stay out, since a
  // length is one digit. An empty line is not refused, as it is for the test number, but gives 4.
  // Esc matters here because Enter replaces the PINs of the whole class.
  screens.push_back(Screen(
      TTopic::kPinLength, "Длина PIN-кодов"_cp, "Length of the PINs",
      "Сколько цифр в PIN-кодах класса: от 4 до 6; пустая строка - 4. Каждый ученик класса получит новый случайный "
      "PIN-код, а их список покажут один раз."_cp,
      "How many digits the class's PINs have: 4 to 6; an empty line gives 4. Every pupil of the class gets a new "
      "random PIN, and their list is shown once.",
      Join({{
          {"Цифра"_cp, "набрать длину; другие знаки не набираются"_cp, "A digit",
           "type the length; other characters are not taken"},
          {"Enter"_cp, "выдать PIN-коды такой длины"_cp, "Enter", "give PINs of that length"},
          {"Esc"_cp, "не выдавать: PIN-коды класса остаются как были"_cp, "Esc",
           "give none: the class's PINs stay as they were"},
          {"Backspace, Del"_cp, "стереть цифру"_cp, "Backspace, Del", "delete the digit"},
      }})));
  // The sheet is the one chance to read the PINs, as only hashes are kept, so the text says first
  // what to do before closing it. F8 is the key of kPupilListEditing that gives one pupil a new
  // PIN.
  screens.push_back(Screen(
      TTopic::kPinSheet, "PIN-коды класса"_cp, "The class's PINs",
      "PIN-коды, только что выданные ученикам. Больше их не покажут: программа хранит только их хеши. Напечатайте "
      "листки для учеников или перепишите коды; забытый PIN-код выдаётся заново клавишей F8 в списке учеников."_cp,
      "The PINs just given to the pupils. They are not shown again: the program keeps only their hashes. Print "
      "the slips for the pupils or write the PINs down; a forgotten PIN is given anew with F8 in the pupil list.",
      Join({ListKeys(),
            {
                {"F5"_cp, "напечатать листки, по одному на ученика"_cp, "F5", "print the slips, one per pupil"},
                {"Esc"_cp, "закрыть"_cp, "Esc", "close it"},
            }})));
  // The help window has a topic as well, so its own keys can be looked up. ListKeys does not fit,
  // since it speaks of a bar on a line and this window only scrolls. HelpLines still adds the keys
  // of kEveryScreen, as it leaves them out for that topic alone.
  screens.push_back(Screen(TTopic::kHelp, "Помощь"_cp, "Help",
                           "Помощь по экрану, на котором нажата F1. Экран под ней не меняется."_cp,
                           "The help on the screen F1 was pressed on. The screen beneath stays as it was.",
                           {
                               {"Вверх, Вниз"_cp, "прокрутить на строку"_cp, "Up, Down", "scroll by a line"},
                               {"PgUp, PgDn"_cp, "прокрутить на страницу"_cp, "PgUp, PgDn", "scroll by a page"},
                               {"Home, End"_cp, "в начало или в конец"_cp, "Home, End", "to the start or the end"},
                               {"Колесо мыши"_cp, "прокрутить текст"_cp, "Mouse wheel", "scrolls the text"},
                               {"Esc, Enter"_cp, "закрыть помощь"_cp, "Esc, Enter", "close the help"},
                           }));
  return screens;
}

}  // namespace

// Made at the first call and kept until the program ends; C++ lets only one thread build a local
// static. Callers get it const and nothing changes it later, so the pointers ScreenHelpOf returns
// into it stay good.
const std::vector<TScreenHelp>& Screens() {
  static const std::vector<TScreenHelp> screens = MakeScreens();
  return screens;
}

// Gives null for kNone and for a number that is no topic, which TopicOf lets through because it
// only casts; a caller has to check, as HelpLines does. The entry belongs to the list and must not
// be deleted.
const TScreenHelp* ScreenHelpOf(TTopic topic) {
  const std::vector<TScreenHelp>& screens = Screens();
  const auto it =
      std::find_if(screens.begin(), screens.end(), [topic](const TScreenHelp& s) { return s.Topic == topic; });
  return it == screens.end() ? nullptr : &*it;
}

}  // namespace help

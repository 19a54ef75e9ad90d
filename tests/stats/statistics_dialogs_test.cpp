// The results dialog, the session view and their printed reports, on the
// headless screen with a scripted printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "kit/commands.h"
#include "platform/cp866.h"
#include "stats/print_reports.h"
#include "stats/results_dialog.h"
#include "stats/session_dialog.h"
#include "stats/stats_world.h"
#include "support/layout_bytes.h"
#include "ui/ui_checks.h"

using namespace testing_support;
using namespace platform::printer_status;

namespace {

const std::string kStart = LogStamp(21, 12, 1997, 10, 30, 5);
const std::string kEnd = LogStamp(21, 12, 1997, 10, 41, 0);

// Петров: right, wrong 12, right, mark 3; then a second session, abandoned
// at the first item. Сидоров: abandoned. Иванов: no session.
void WriteClass(TStatsWorld& w) {
  // The pupil file is not in the list's order. The list sorts by name and puts Иванов first, so
  // one Down reaches Петров's first session and End reaches Сидоров.
  w.data.Write("Clas3.dat", PupilFileUtf8({"Петров", "Сидоров", "Иванов"}));
  // Петров's second session comes after Сидоров's in the log, yet the list has to show it under
  // his first. An abort record in place of a mark record is what gives П in the mark column.
  w.data.Write("Statist.prn",
               StartRecordUtf8("Петров", "5А", 7, kStart) + RightRecord() + WrongRecordUtf8("12") + RightRecord() +
                   MarkRecord('3', kEnd) + StartRecordUtf8("Сидоров", "5А", 7, LogStamp(22, 12, 1997)) +
                   AbortRecord(LogStamp(22, 12, 1997, 11)) + StartRecordUtf8("Петров", "5А", 7, LogStamp(5, 3, 1998)) +
                   AbortRecord(LogStamp(5, 3, 1998, 9)));
}

// The lines as the results list shows them, each padded to 54 characters.
std::string Padded(std::string utf8) {
  // The padding is done in CP866, where a letter is one byte: Иванов is 6 bytes and gets 48
  // spaces. In UTF-8 it is 12 bytes, so the same resize would stop at 48 columns. A text longer
  // than 54 would be cut.
  std::string text = cp866::FromUtf8(utf8);
  text.resize(54, ' ');
  return cp866::ToUtf8(text);
}
// The first session of a pupil has an empty second column, and the next one bears " 1▒". A pupil
// without sessions still has a line, the bare name.
const std::vector<std::string> kShownLines{
    Padded("Иванов"),
    ResultLine("Петров", "", "3", "21.12.97"),
    ResultLine("Петров", " 1▒", "П", "05.03.98"),
    ResultLine("Сидоров", "", "П", "22.12.97"),
};

std::filesystem::path Picture(std::string_view name) {
  return std::filesystem::path(ZUNTA_BINARY_DIR) / std::string(name);
}

// The text the session view shows for the answer in focus: its last view.
std::string EnteredShown(const TUiScreen& screen) {
  // The entered text is found by position, so a view inserted after it in the dialog would be read
  // instead. "?" means the modal view has no children, to tell that from an entered text that is
  // empty.
  const TViewInfo modal = screen.Modal();
  return modal.Children.empty() ? "?" : TextUtf8(modal.Children.back());
}

// Touching edges count as inside, so a rectangle contains itself.
bool Contains(const TRect& outer, const TRect& inner) {
  return inner.A.X >= outer.A.X && inner.A.Y >= outer.A.Y && inner.B.X <= outer.B.X && inner.B.Y <= outer.B.Y;
}

// Leaves a statistics dialog through its menu's "~В~ыход".
TUiScript& Leave(TUiScript& s) { return s.Key(kbEsc).Key(kbEnd).Key(kbEnter); }

}  // namespace

TEST(ResultsDialog, ListsTheClassWithEachLineDrawnWhole) {
  std::string title;
  std::vector<std::string> items, drawn, menu;
  TViewInfo tree;
  bool boxShown = false, saved = false;
  TUiScript s;
  // The script is only recorded here and runs inside Exec. The checks write to the locals by
  // reference, so these must outlive the run and are read only after it.
  s.Check([&](const TUiScreen& screen) {
     title = screen.ModalTitle();
     items = ListEntries(screen);
     drawn = screen.TextLines();
     tree = screen.Modal();
     saved = screen.SavePng(Picture("results_dialog.png"));
   })
      .Key(kbEnter)  // Иванов: no session
      .Check([&](const TUiScreen& screen) {
        boxShown = screen.ModalRole() == "dialog" && screen.Shows("Информации о выпол- нении работы НЕТ.");
      })
      .Key(kbEnter)
      .Key(kbEsc)
      .Check([&](const TUiScreen& screen) { menu = MenuRows(screen); })
      .Key(kbEnd)
      .Key(kbEnter);
  TStatsWorld w(std::move(s));
  WriteClass(w);
  TResultsDialog dialog(w.context, 7);
  EXPECT_EQ(w.harness.Exec(dialog), cmLeave);

  EXPECT_EQ(title, "5А /Контрольная  7");
  EXPECT_EQ(items, kShownLines);
  // The entries come from the list and the drawn lines from the screen. A line clipped in drawing
  // would pass the check above and fail here, because the match is on the whole padded text.
  for (const std::string& line : kShownLines)
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), line), drawn.end()) << line;
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(menu, (std::vector<std::string>{"Печать", "Таблица Excel", "Выход"}));
  // 465 x 420, the list of 433 x 380 centred in it.
  EXPECT_EQ(tree.Bounds.Width(), 465);
  EXPECT_EQ(tree.Bounds.Height(), 420);
  const TViewInfo* list = FindView(tree, "list");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Bounds.Width(), 433);
  EXPECT_EQ(list->Bounds.Height(), 380);
  EXPECT_TRUE(Contains(tree.Bounds, list->Bounds));
  EXPECT_TRUE(saved);
}

TEST(ResultsDialog, ADamagedLogIsReportedOnceAndWhatWasReadIsListed) {
  int boxes = 0;
  std::vector<std::string> items;
  TUiScript s;
  // Adds 1 for each look that finds the message, once before Enter and once after. A box that came
  // up a second time would make the sum 2.
  s.Check([&](const TUiScreen& screen) { boxes += screen.Shows("Произошло разрушение данных!"); })
      .Key(kbEnter)
      .Check([&](const TUiScreen& screen) {
        boxes += screen.Shows("Произошло разрушение данных!");
        items = ListEntries(screen);
      });
  Leave(s);
  TStatsWorld w(std::move(s));
  w.data.Write("Clas3.dat", PupilFileUtf8({"Петров"}));
  // The second session is cut inside its wrong answer.
  const std::string cut = WrongRecordUtf8("Москва").substr(0, 4);
  // The first session is whole. The second has its start record and only four bytes of the next
  // one, where the log ends.
  w.data.Write("Statist.prn", StartRecordUtf8("Петров", "5А", 7, kStart) + MarkRecord('4', kEnd) +
                                  StartRecordUtf8("Петров", "5А", 7, kEnd) + cut);
  TResultsDialog dialog(w.context, 7);
  w.harness.Exec(dialog);
  EXPECT_EQ(boxes, 1);
  // The cut session is still listed, since its start was read. Its mark is a blank and not П,
  // because neither a mark record nor an abort record was found.
  EXPECT_EQ(items, (std::vector<std::string>{ResultLine("Петров", "", "4", "21.12.97"),
                                             ResultLine("Петров", " 1▒", " ", "21.12.97")}));
}

TEST(ResultsDialog, NoPupilFileGivesAnEmptyListWhereEnterDoesNothing) {
  // Starts with an entry that cannot be in the list, so a check that never ran is not taken for an
  // empty list.
  std::vector<std::string> items{"?"};
  std::string role;
  TUiScript s;
  // Enter comes first, so the title read afterwards shows whether it opened anything: it must
  // still be that of the results.
  s.Key(kbEnter).Check([&](const TUiScreen& screen) {
    items = ListEntries(screen);
    role = screen.ModalTitle();
  });
  Leave(s);
  TStatsWorld w(std::move(s));
  TResultsDialog dialog(w.context, 7);
  w.harness.Exec(dialog);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(role, "5А /Контрольная  7");
}

TEST(SessionDialog, TheAnswersWithTheEnteredTextFollowingTheFocus) {
  std::vector<std::string> answers, entered, drawn;
  std::string title;
  TViewInfo tree;
  bool saved = false;
  const auto note = [&](const TUiScreen& screen) { entered.push_back(EnteredShown(screen)); };
  TUiScript s;
  s.Key(kbDown)  // Петров's first session
      .Key(kbEnter)
      .Check([&](const TUiScreen& screen) {
        title = screen.ModalTitle();
        answers = ListEntries(screen);
        drawn = screen.TextLines();
        tree = screen.Modal();
        saved = screen.SavePng(Picture("session_dialog.png"));
      })
      .Check(note)
      .Key(kbDown)
      .Check(note)
      .Check([&](const TUiScreen& screen) { saved = saved && screen.SavePng(Picture("session_dialog_wrong.png")); })
      .Key(kbDown)
      .Check(note)
      .Key(kbUp)
      .Check(note)
      .Key(kbHome)
      .Check(note);
  Leave(s);  // the session view
  Leave(s);  // the results
  TStatsWorld w(std::move(s));
  WriteClass(w);
  TResultsDialog dialog(w.context, 7);
  EXPECT_EQ(w.harness.Exec(dialog), cmLeave);

  EXPECT_EQ(title, "Петров                     5А");
  EXPECT_EQ(answers, (std::vector<std::string>{"Вопрос  1    выполнен  ПРАВИЛЬНО", "Вопрос  2    выполнен НЕПРАВИЛЬНО",
                                               "Вопрос  3    выполнен  ПРАВИЛЬНО"}));
  // Opening stands on question 1, which was right, so the text is empty. Down shows the 12 entered
  // for question 2, Down again the empty text of question 3, Up the 12 once more, and Home the
  // empty text of question 1.
  EXPECT_EQ(entered, (std::vector<std::string>{"", "12", "", "12", ""}));
  // These lines were read with question 1 in focus, so the label of the wrong answer is drawn even
  // when there is none to show. The times lose their seconds: 10:30:05 shows as 10:30.
  for (const char* text : {"Контрольная  7", "Начало работы: 21.12.97  в 10:30", "Конец работы:  21.12.97  в 10:41",
                           "Отметка за работу: 3", "Неправильно было введено:", "Вопрос  2    выполнен НЕПРАВИЛЬНО"})
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), text), drawn.end()) << text;
  EXPECT_TRUE(saved);

  // 600 x 440; every text a whole row tall inside the frame before it, and
  // everything inside the dialog.
  EXPECT_EQ(tree.Bounds.Width(), 600);
  EXPECT_EQ(tree.Bounds.Height(), 440);
  // The loop leans on the order of the children: a text belongs to the frame that comes directly
  // before it. A text after anything else is checked for its height and for lying inside the
  // dialog, but not against a frame.
  const TViewInfo* previous = nullptr;
  int framedTexts = 0;
  for (const TViewInfo& child : tree.Children) {
    EXPECT_TRUE(Contains(tree.Bounds, child.Bounds)) << child.Role << " " << TextUtf8(child);
    if (child.Role == "text" || child.Role == "memo") {
      EXPECT_GE(child.Bounds.Height(), kCellHeight) << TextUtf8(child);
      if (previous && previous->Role == "frame") {
        EXPECT_TRUE(Contains(previous->Bounds, child.Bounds)) << TextUtf8(child);
        ++framedTexts;
      }
    }
    previous = &child;
  }
  // Without this count the loop would also pass if no text followed a frame at all.
  EXPECT_EQ(framedTexts, 5);
}

TEST(SessionDialog, TheEnteredTextFollowsAClickOnAnAnswer) {
  std::vector<std::string> entered;
  std::string title, wholeTitle;
  const auto note = [&](const TUiScreen& screen) { entered.push_back(EnteredShown(screen)); };
  // A click in the middle of the answer list's row `row`, wherever the
  // dialog stands.
  const auto onRow = [](int row, bool twice) {
    // The point is worked out when the script reaches this step, from the dialog as it then stands
    // on the screen; while the script is being written there is no list to measure.
    return [row, twice](const TUiScreen& screen) {
      const TViewInfo modal = screen.Modal();
      const TViewInfo* list = FindView(modal, "list");
      // Rows count from 0 and the list must not be scrolled. Row 1 is hit one and a half cells
      // below the top margin, 20 in from the left edge. Without a list the click goes to a default
      // point, and the comparisons below fail instead of a null pointer being read.
      const TPoint where =
          list ? list->Bounds.A + TPoint{20, TListBox::kTopMargin + row * kCellHeight + kCellHeight / 2} : TPoint{};
      return twice ? TUiScript().DoubleClick(where) : TUiScript().Click(where);
    };
  };
  TUiScript s;
  s.Key(kbDown)  // Петров's first session
      .Key(kbEnter)
      .Check(note)
      .Decide(onRow(1, false))
      .Check(note)
      .Decide(onRow(2, true))  // a double click shows the answer whole
      .Check([&](const TUiScreen& screen) { wholeTitle = screen.ModalTitle(); })
      .Key(kbEnter)  // and Enter closes it
      .Check(note)
      .Decide(onRow(1, false))
      .Check(note)
      .Check([&](const TUiScreen& screen) { title = screen.ModalTitle(); });
  Leave(s);
  Leave(s);
  TStatsWorld w(std::move(s));
  WriteClass(w);
  TResultsDialog dialog(w.context, 7);
  EXPECT_EQ(w.harness.Exec(dialog), cmLeave);
  // Row 1 is question 2 and gives 12. The double click on row 2 moves the focus to question 3 as
  // well as opening it, so the text is empty once its box is closed; the last click brings 12
  // back.
  EXPECT_EQ(entered, (std::vector<std::string>{"", "12", "", "12"}));
  // Read after the last single click: the session view is still in front, so one click only moves
  // the focus.
  EXPECT_EQ(title, "Петров                     5А");
  EXPECT_EQ(wholeTitle, "Вопрос 3");
}

TEST(SessionDialog, ASessionWithoutAnswers) {
  std::vector<std::string> answers{"?"}, entered;
  bool interrupted = false;
  TUiScript s;
  s.Key(kbEnd)  // Сидоров: abandoned at the first item
      .Key(kbEnter)
      .Check([&](const TUiScreen& screen) {
        answers = ListEntries(screen);
        entered.push_back(EnteredShown(screen));
        interrupted = screen.Shows("Работа ПРЕРВАНА !");
      })
      .Key(kbDown)
      .Check([&](const TUiScreen& screen) { entered.push_back(EnteredShown(screen)); });
  Leave(s);
  Leave(s);
  TStatsWorld w(std::move(s));
  WriteClass(w);
  TResultsDialog dialog(w.context, 7);
  w.harness.Exec(dialog);
  EXPECT_TRUE(answers.empty());
  // Empty strings and not "?": the view for the entered text is there even without answers, and
  // Down in an empty list changes nothing.
  EXPECT_EQ(entered, (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(interrupted);
}

TEST(PrintedReports, TheResultsListByteForByte) {
  TUiScript s;
  bool warned = false;
  s.Key(kbF5)
      .Check([&](const TUiScreen& screen) { warned = screen.Shows("Подготовьте принтер к работе."); })
      .Key(kbEnter);
  Leave(s);
  TStatsWorld w(std::move(s));
  // Петров has one session here, unlike in WriteClass, so no line with " 1▒" is printed.
  w.data.Write("Clas3.dat", PupilFileUtf8({"Петров", "Сидоров", "Иванов"}));
  w.data.Write("Statist.prn", StartRecordUtf8("Петров", "5А", 7, kStart) + RightRecord() + MarkRecord('3', kEnd) +
                                  StartRecordUtf8("Сидоров", "5А", 7, LogStamp(22, 12, 1997)) +
                                  AbortRecord(LogStamp(22, 12, 1997, 11)));
  TResultsDialog dialog(w.context, 7);
  w.harness.Exec(dialog);
  EXPECT_TRUE(warned);
  // The literals are split after \x1B because a hex escape takes in every hex digit that follows,
  // and E and F are such digits. Иванов is printed without the spaces that pad him on the screen.
  // The form feed has a line end of its own.
  const std::string expected =
      "\x1B"
      "E" +
      cp866::FromUtf8("5А /Контрольная  7") +
      "\x1B"
      "F"
      "\r\n\r\n" +
      cp866::FromUtf8("Иванов") + "\r\n" + cp866::FromUtf8(ResultLine("Петров", "", "3", "21.12.97")) + "\r\n" +
      cp866::FromUtf8(ResultLine("Сидоров", "", "П", "22.12.97")) + "\r\n" + "\x0C\r\n";
  EXPECT_EQ(w.scripted.Printed(), expected);
  EXPECT_EQ(w.printer.events, (std::vector<std::string>{"begin " + cp866::FromUtf8("5А") + " 7", "end completed"}));
}

TEST(PrintedReports, AnEmptyListPrintsOnlyTheFormFeedThroughTheMenu) {
  TUiScript s;
  // Esc opens the menu on its first row, the first Enter takes it, and the second answers the
  // warning about the printer.
  s.Key(kbEsc).Key(kbEnter).Key(kbEnter);  // "~П~ечать", the printer is ready
  Leave(s);
  TStatsWorld w(std::move(s));
  TResultsDialog dialog(w.context, 7);
  w.harness.Exec(dialog);
  // With no pupils the title is left out too, not just the lines.
  EXPECT_EQ(w.scripted.Printed(), std::string("\x0C\x0D\x0A"));
}

TEST(PrintedReports, ASessionWithAWrongAnswerThroughTheMenu) {
  TUiScript s;
  s.Key(kbDown)
      .Key(kbEnter)  // Петров's first session
      .Key(kbEsc)
      .Key(kbEnter)   // "~П~ечать"
      .Key(kbEnter);  // the printer is ready
  Leave(s);
  Leave(s);
  TStatsWorld w(std::move(s));
  w.data.Write("Clas3.dat", PupilFileUtf8({"Петров"}));
  w.data.Write("Statist.prn", StartRecordUtf8("Петров", "5А", 7, kStart) + RightRecord() + WrongRecordUtf8("12") +
                                  MarkRecord('3', kEnd));
  TResultsDialog dialog(w.context, 7);
  w.harness.Exec(dialog);
  const auto cp = [](std::string_view utf8) { return cp866::FromUtf8(utf8); };
  // Unlike the list, this report begins with an empty line and ends without a form feed. Its
  // answer lines are those of the dialog moved in by one space, and only a wrong answer is
  // followed by the text that was entered.
  const std::string expected =
      "\r\n\x1B"
      "E" +
      cp("Петров                     5А") + "\r\n" +  //
      cp("Контрольная  7") +
      "\x1B"
      "F"
      "\r\n" +  //
      cp("Начало работы: 21.12.97  в 10:30") +
      "\r\n\r\n" +                                                //
      cp("Ход выполнения работы:") + "\r\n" +                     //
      cp(" Вопрос  1    выполнен  ПРАВИЛЬНО") + "\r\n" +          //
      cp(" Вопрос  2    выполнен НЕПРАВИЛЬНО") + "\r\n" +         //
      cp("   Неправильный ответ: 12") + "\r\n" +                  //
      "\r\n" + cp("Конец работы:  21.12.97  в 10:41") + "\r\n" +  //
      cp("Отметка за работу: 3") + "\r\n\r\n";
  EXPECT_EQ(w.scripted.Printed(), expected);
  EXPECT_EQ(w.printer.events.size(), 2u);
}

TEST(PrintedReports, EscInTheFirstWarningPrintsNothing) {
  TUiScript s;
  s.Key(kbF5).Key(kbEsc);
  Leave(s);
  TStatsWorld w(std::move(s));
  WriteClass(w);
  TResultsDialog dialog(w.context, 7);
  w.harness.Exec(dialog);
  EXPECT_EQ(w.scripted.Printed(), "");
  // No events at all: the refusal comes before the report is begun, so there is no "end cancelled"
  // either.
  EXPECT_TRUE(w.printer.events.empty());
}

TEST(PrintedReports, TheStatusWindowStaysWhileTheReportIsSentAndGoesAfterwards) {
  int linesSeen = 0, linesWithWindow = 0;
  // Starts as true so that a check that never ran fails the test.
  bool windowAfter = true, saved = false;
  std::size_t desktopChildren = 99;
  TUiScript s;
  s.Key(kbF5).Key(kbEnter).Check(
      [&](const TUiScreen& screen) { windowAfter = screen.Shows("Информация выводится на принтер."); });
  Leave(s);
  TStatsWorld w(std::move(s));
  WriteClass(w);
  // The hook looks at the screen during the sending itself, which the script's check after Enter
  // would see only when it is over. It has to be set before Exec.
  w.printer.onSend = [&] {
    const TUiScreen screen(w.harness.program.Screen(), w.harness.program);
    ++linesSeen;
    if (screen.Shows("Информация выводится на принтер.") && screen.Shows("Для прекращения вывода")) ++linesWithWindow;
    if (linesSeen == 1) saved = screen.SavePng(Picture("print_status_window.png"));
  };
  TResultsDialog dialog(w.context, 7);
  w.harness.Exec(dialog);
  desktopChildren = w.harness.program.Desktop().Children().size();
  // More than one send is required, or the equality below would hold for 0 and 0.
  EXPECT_GT(linesSeen, 1);
  EXPECT_EQ(linesWithWindow, linesSeen);
  EXPECT_FALSE(windowAfter);
  // Counted after the dialog has been left, so a status window that was hidden but not removed
  // would show up here.
  EXPECT_EQ(desktopChildren, 0u);
  EXPECT_TRUE(saved);
}

TEST(PrintedReports, APrinterThatGoesOffLineBetweenTwoLines) {
  struct Case {
    const char* name;
    std::uint16_t answer;  // to the not-ready box
    bool whole;
    std::string end;
  };
  const Case cases[] = {
      {"OK goes on with the same line", kbEnter, true, "end completed"},
      {"Cancel ends the report at once", kbEsc, false, "end cancelled"},
  };
  for (const Case& c : cases) {
    bool boxShown = false, windowUnderBox = false, buttonsAsNamed = false;
    TUiScript s;
    s.Key(kbF5).Key(kbEnter).Check([&](const TUiScreen& screen) {
      boxShown = screen.Shows("Выполните Ok для продолжения.") && screen.Shows("Cancel - для отмены.");
      // The buttons bear the names the text gives them.
      buttonsAsNamed = FindView(screen.Modal(), "button", "OK") && FindView(screen.Modal(), "button", "Cancel");
      // Searches the whole tree and not the modal view, because the status window lies beneath the
      // box in front.
      windowUnderBox = FindView(screen.Tree(), "text", "Информация выводится на принтер.") != nullptr;
    });
    s.Key(c.answer);
    Leave(s);
    // The first line goes out; the status before the second (the form feed) is off line.
    TStatsWorld w(std::move(s), {kReady, kReady, kOffLine, kReady});
    // One pupil without sessions makes a report of two sends, the title with the name and then the
    // form feed, so the third status falls between them. The fourth lets the report go on after
    // OK.
    w.data.Write("Clas3.dat", PupilFileUtf8({"Я"}));
    TResultsDialog dialog(w.context, 7);
    w.harness.Exec(dialog);
    const std::string firstLine =
        "\x1B"
        "E" +
        cp866::FromUtf8("5А /Контрольная  7") +
        "\x1B"
        "F\r\n\r\n" +
        cp866::FromUtf8("Я") + "\r\n";
    // After OK only the form feed is added, and the first line is not sent again. After Cancel
    // nothing follows it, not even the form feed.
    EXPECT_EQ(w.scripted.Printed(), c.whole ? firstLine + "\x0C\r\n" : firstLine) << c.name;
    EXPECT_TRUE(boxShown) << c.name;
    EXPECT_TRUE(windowUnderBox) << c.name;
    EXPECT_TRUE(buttonsAsNamed) << c.name;
    // back() on an empty vector is undefined, so the test stops here if nothing was noted.
    ASSERT_FALSE(w.printer.events.empty()) << c.name;
    EXPECT_EQ(w.printer.events.back(), c.end) << c.name;
  }
}

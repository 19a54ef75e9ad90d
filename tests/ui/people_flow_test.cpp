// The class list and the pupil lists, as the teacher's pupil editor and as
// the pupil's choosers, with the file bytes every change leaves.
#include <gtest/gtest.h>

#include "platform/cp866.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

// Teacher mode with the empty password, then "~Р~едактор учащихся".
TUiScript PupilEditor() {
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter);
  return s;
}

// Leaves the class list and the main menu.
TUiScript& Finish(TUiScript& s) { return s.Key(kbEsc).Key(kbEnd).Key(kbEnter); }

// Returns the script, so that a check can be chained to the moment right after Enter.
TUiScript& AddName(TUiScript& s, std::string_view utf8Name) { return s.Key(kbIns).Type(utf8Name).Key(kbEnter); }

// Only queues the check: it runs later, inside the harness's Run, so the lambda holds its own
// copies of the entries and the focus. The focus counts from 0 and is -1 for an empty list.
void ExpectList(TUiScript& s, std::vector<std::string> entries, int focus) {
  s.Check([entries, focus](const TUiScreen& screen) {
    EXPECT_EQ(ListEntries(screen), entries);
    EXPECT_EQ(ListFocus(screen), focus);
  });
}

}  // namespace

TEST(PeopleFlow, NewClassesAreSortedBytewiseAndGetTheSmallestFreeNumber) {
  TZuntaHarness h;
  // Numbers 1, 2 and 4 are taken, so the first class added gets 3 and the second one 5.
  h.Data().Write("Class.dat", ClassRecord("5А"_cp, 1) + ClassRecord("5Б"_cp, 2) + ClassRecord("7В"_cp, 4));
  TUiScript s = PupilEditor();
  ExpectList(s, {"5А", "5Б", "7В"}, 0);
  AddName(s, "10А");
  ExpectList(s, {"10А", "5А", "5Б", "7В"}, 0);
  // Moves the focus to the last entry, index 3, so that the jump to the listed 5Б at index 2 can
  // be seen.
  s.Key(kbEnd);
  AddName(s, "5Б");  // already listed: only the focus moves
  ExpectList(s, {"10А", "5А", "5Б", "7В"}, 2);
  AddName(s, "   ");  // blanks only: stored as typed
  ExpectList(s, {"   ", "10А", "5А", "5Б", "7В"}, 0);
  Finish(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  // The screen is sorted, but the file keeps its old records in place and takes new ones at the
  // end. The repeated 5Б left no record.
  EXPECT_EQ(h.Data().Read("Class.dat"), ClassRecord("5А"_cp, 1) + ClassRecord("5Б"_cp, 2) + ClassRecord("7В"_cp, 4) +
                                            ClassRecord("10А"_cp, 3) + ClassRecord("   "_cp, 5));
  // A pupil file carries its class's number in its name: 3 for 10А, 5 for the blanks.
  EXPECT_EQ(h.Data().Read("Clas3.dat"), "");
  EXPECT_EQ(h.Data().Read("Clas5.dat"), "");
}

TEST(PeopleFlow, DeletingClassesAsksAndRemovesTheirPupilFiles) {
  TZuntaHarness h;
  // Stored out of order on purpose: the list shows 6Б last, so End reaches it, though its record
  // comes first in the file.
  h.Data().Write("Class.dat", ClassRecord("6Б"_cp, 2) + ClassRecord("5А"_cp, 1));
  h.Data().Write("Clas1.dat", PupilRecord("Иванов"_cp));
  h.Data().Write("Clas2.dat", PupilRecord("Петров"_cp));
  TUiScript s = PupilEditor();
  s.Key(kbEnd).Key(kbDel).Check(
      [](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Действительно хотите удалить 6Б?")); });
  s.Key(kbEnter);  // "Отмена", where the box opens
  ExpectList(s, {"5А", "6Б"}, 1);
  s.Key(kbDel).Key(kbLeft).Key(kbEnter);  // "Да": the last entry goes, the focus follows
  ExpectList(s, {"5А"}, 0);
  // The letter alone answers "Да"; no Enter is needed.
  s.Key(kbDel).Type("Д");
  ExpectList(s, {}, -1);
  s.Key(kbDel).Key(kbEnter);  // nothing to delete, nothing asked
  ExpectList(s, {}, -1);
  Finish(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  // Deleting the last class leaves an empty class file, not a missing one, while the pupil files
  // are removed.
  ASSERT_TRUE(h.Data().Has("Class.dat"));
  EXPECT_EQ(h.Data().Read("Class.dat"), "");
  EXPECT_FALSE(h.Data().Has("Clas1.dat"));
  EXPECT_FALSE(h.Data().Has("Clas2.dat"));
}

TEST(PeopleFlow, PupilsAreListedInOrderWhileTheFileKeepsTheAddedOrderUntilADeletion) {
  TZuntaHarness h;
  h.Data().Write("Class.dat", ClassRecord("5А"_cp, 1));
  h.Data().Write("Clas1.dat", "");
  TUiScript s = PupilEditor();
  s.Key(kbEnter).Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalTitle(), "5А"); });
  AddName(s, "Сидоров");
  AddName(s, "Иванов");
  AddName(s, "Петров");
  // The focus is on the name just added: Петров sorts between the other two, at index 1.
  ExpectList(s, {"Иванов", "Петров", "Сидоров"}, 1);
  // A repeated name only moves the focus, here from 1 to 0; the file checked below still has three
  // records.
  AddName(s, "Иванов");
  ExpectList(s, {"Иванов", "Петров", "Сидоров"}, 0);
  s.Key(kbEsc).Key(kbEnter);  // back to the classes and into the class again: the file is read afresh
  ExpectList(s, {"Иванов", "Петров", "Сидоров"}, 0);
  s.Key(kbEsc);
  Finish(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Clas1.dat"),
            PupilRecord("Сидоров"_cp) + PupilRecord("Иванов"_cp) + PupilRecord("Петров"_cp));

  // A second run on the same folder, starting from the file the first one left. End picks Сидоров,
  // the last on screen but the first in the file.
  TUiScript del = PupilEditor();
  del.Key(kbEnter).Key(kbEnd).Key(kbDel).Key(kbLeft).Key(kbEnter);
  // The deleted entry was the last, so the focus drops from 2 to 1.
  ExpectList(del, {"Иванов", "Петров"}, 1);
  del.Key(kbEsc);
  Finish(del);
  ASSERT_EQ(h.Run(std::move(del), {"/T"}).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Clas1.dat"), PupilRecord("Иванов"_cp) + PupilRecord("Петров"_cp));
}

TEST(PeopleFlow, NameEditorTakesTwentyFiveCharactersAndCancelsWithEsc) {
  TZuntaHarness h;
  TUiScript s = PupilEditor();
  s.Key(kbIns)
      .Check([](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Укажите название класса или группы")); })
      .Type("abc")
      .Key(kbEsc);
  ExpectList(s, {}, -1);
  // Of the 30 characters typed the first 25 stay. Moving the cursor left and right in the full
  // field must not change the text.
  s.Key(kbIns).Type(std::string(30, 'x')).Key(kbLeft).Key(kbRight).Key(kbEnter);
  ExpectList(s, {std::string(25, 'x')}, 0);
  s.Key(kbIns).Key(kbEnter);  // an empty name adds nothing
  ExpectList(s, {std::string(25, 'x')}, 0);
  Finish(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Class.dat"), ClassRecord(std::string(25, 'x'), 1));
}

TEST(PeopleFlow, PupilModeIgnoresInsAndDel) {
  TZuntaHarness h;
  h.Data().Write("Class.dat", ClassRecord("5А"_cp, 1));
  h.Data().Write("Clas1.dat", PupilRecord("Иванов"_cp));
  TUiScript s;
  // Without /T the first Enter opens the class list directly, with no password. Ins and Del are
  // sent while a class is in focus, so a Del that worked would have something to delete.
  s.Key(kbEnter).Key(kbIns).Key(kbDel);
  ExpectList(s, {"5А"}, 0);
  // The title shows that neither key opened a box over the list.
  s.Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalTitle(), "Классы (группы)"); });
  s.Key(kbEnter).Key(kbIns).Key(kbDel);
  ExpectList(s, {"Иванов"}, 0);
  s.Key(kbEsc).Key(kbEsc).Key(kbEnd).Key(kbEnter);
  ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Class.dat"), ClassRecord("5А"_cp, 1));
  EXPECT_EQ(h.Data().Read("Clas1.dat"), PupilRecord("Иванов"_cp));
}

TEST(PeopleFlow, DamagedFilesReadAsFarAsTheyAreWhole) {
  TZuntaHarness h;
  // An empty name, a long name, a duplicate, a whole name whose number is cut off.
  h.Data().Write("Class.dat", Hex("00") + ClassRecord("5А"_cp, 1) + ClassRecord(std::string(30, 'L'), 2) +
                                  ClassRecord("5А"_cp, 3) + Hex("02") + "9Z" + Hex("01"));
  // The last record announces 9 characters but only 3 follow, so it is dropped.
  h.Data().Write("Clas1.dat", PupilRecord(std::string(30, 'P')) + PupilRecord("Иванов"_cp) + Hex("09") + "Cut");
  TUiScript s;
  s.Key(kbEnter);
  // The empty name and the second 5А are left out, and the 30 letters are cut to 25. 9Z is kept
  // because its name is whole, though its number is not.
  ExpectList(s, {"5А", "9Z", std::string(25, 'L')}, 0);
  s.Key(kbEnter);
  // Unlike a class name, a pupil's name of 30 characters is shown uncut.
  ExpectList(s, {std::string(30, 'P'), "Иванов"}, 0);  // Latin before Cyrillic
  s.Key(kbEsc).Key(kbEsc).Key(kbEnd).Key(kbEnter);
  ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
}

TEST(PeopleFlow, AChangeThatCannotBeSavedIsReportedAndChangesNothing) {
  TZuntaHarness h;
  h.Data().Write("Class.dat", ClassRecord("5А"_cp, 1));
  FailingFolder full(h.Folder());
  // Refusing both ways of writing stops the addition and the deletion alike, whichever of the two
  // each one uses.
  full.Refuse(FailingFolder::Operation::Replace);
  full.Refuse(FailingFolder::Operation::Append);
  h.UseFolder(full);
  // Each box seen adds 1, so the final 2 needs both the failed addition and the failed deletion to
  // be reported.
  int reports = 0;
  TUiScript s = PupilEditor();
  AddName(s, "6Б").Check([&](const TUiScreen& screen) { reports += screen.Shows("Изменение не сохранено"); });
  s.Key(kbEnter);
  // The new class must not stay on screen either: the list has to match the file, which still
  // holds only 5А.
  ExpectList(s, {"5А"}, 0);
  s.Key(kbDel).Key(kbLeft).Key(kbEnter).Check(
      [&](const TUiScreen& screen) { reports += screen.Shows("Изменение не сохранено"); });
  s.Key(kbEnter);
  ExpectList(s, {"5А"}, 0);
  Finish(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(h.Data().Read("Class.dat"), ClassRecord("5А"_cp, 1));
}

TEST(PeopleFlow, AddingAClassWhenEveryNumberIsTakenSaysSo) {
  TZuntaHarness h;
  std::string classes;
  // The counter is an int because a 16-bit one would wrap from 65535 to 0 and the loop would never
  // end.
  for (int number = 1; number <= 0xFFFF; ++number)
    classes += ClassRecord(std::string("К"_cp) + std::to_string(number), static_cast<std::uint16_t>(number));
  h.Data().Write("Class.dat", classes);
  TUiScript s = PupilEditor();
  // The name is not in the list yet, so it needs a number of its own; a listed one would only move
  // the focus.
  AddName(s, "Новый");
  s.Check([](const TUiScreen& screen) {
     EXPECT_TRUE(screen.Shows("Класс не добавлен: заняты все 65535 номеров классов."));
   }).Key(kbEnter);
  Finish(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Class.dat"), classes);
}

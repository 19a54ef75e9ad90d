// The class list and the pupil lists, as the teacher's pupil editor and as
// the pupil's choosers, with the file bytes every change leaves.
#include <gtest/gtest.h>

#include "platform/cp866.h"
#include "support/failing_folder.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

std::string ClassRecord(std::string_view utf8Name, int number) {
  const std::string name = cp866::FromUtf8(utf8Name);
  return static_cast<char>(name.size()) + name + static_cast<char>(number & 0xFF) + static_cast<char>(number >> 8);
}

std::string PupilRecord(std::string_view utf8Name) {
  const std::string name = cp866::FromUtf8(utf8Name);
  return static_cast<char>(name.size()) + name;
}

// Teacher mode with the empty password, then "~Р~едактор учащихся".
TUiScript PupilEditor() {
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter);
  return s;
}

// Leaves the class list and the main menu.
TUiScript& Finish(TUiScript& s) { return s.Key(kbEsc).Key(kbEnd).Key(kbEnter); }

TUiScript& AddName(TUiScript& s, std::string_view utf8Name) { return s.Key(kbIns).Type(utf8Name).Key(kbEnter); }

void ExpectList(TUiScript& s, std::vector<std::string> entries, int focus) {
  s.Check([entries, focus](const TUiScreen& screen) {
    EXPECT_EQ(ListEntries(screen), entries);
    EXPECT_EQ(ListFocus(screen), focus);
  });
}

}  // namespace

TEST(PeopleFlow, NewClassesAreSortedBytewiseAndGetTheSmallestFreeNumber) {
  TZuntaHarness h;
  h.Data().Write("Class.dat", ClassRecord("5А", 1) + ClassRecord("5Б", 2) + ClassRecord("7В", 4));
  TUiScript s = PupilEditor();
  ExpectList(s, {"5А", "5Б", "7В"}, 0);
  AddName(s, "10А");
  ExpectList(s, {"10А", "5А", "5Б", "7В"}, 0);
  s.Key(kbEnd);
  AddName(s, "5Б");  // already listed: only the focus moves
  ExpectList(s, {"10А", "5А", "5Б", "7В"}, 2);
  AddName(s, "   ");  // blanks only: stored as typed
  ExpectList(s, {"   ", "10А", "5А", "5Б", "7В"}, 0);
  Finish(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Class.dat"), ClassRecord("5А", 1) + ClassRecord("5Б", 2) + ClassRecord("7В", 4) +
                                            ClassRecord("10А", 3) + ClassRecord("   ", 5));
  EXPECT_EQ(h.Data().Read("Clas3.dat"), "");
  EXPECT_EQ(h.Data().Read("Clas5.dat"), "");
}

TEST(PeopleFlow, DeletingClassesAsksAndRemovesTheirPupilFiles) {
  TZuntaHarness h;
  h.Data().Write("Class.dat", ClassRecord("6Б", 2) + ClassRecord("5А", 1));
  h.Data().Write("Clas1.dat", PupilRecord("Иванов"));
  h.Data().Write("Clas2.dat", PupilRecord("Петров"));
  TUiScript s = PupilEditor();
  s.Key(kbEnd).Key(kbDel).Check([](const TUiScreen& screen) {
    EXPECT_TRUE(screen.Shows("Действительно хотите удалить 6Б?"));
  });
  s.Key(kbRight).Key(kbEnter);  // "Отмена"
  ExpectList(s, {"5А", "6Б"}, 1);
  s.Key(kbDel).Key(kbEnter);    // "Да": the last entry goes, the focus follows
  ExpectList(s, {"5А"}, 0);
  s.Key(kbDel).Key(kbEnter);
  ExpectList(s, {}, -1);
  s.Key(kbDel).Key(kbEnter);    // nothing to delete, nothing asked
  ExpectList(s, {}, -1);
  Finish(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  ASSERT_TRUE(h.Data().Has("Class.dat"));
  EXPECT_EQ(h.Data().Read("Class.dat"), "");
  EXPECT_FALSE(h.Data().Has("Clas1.dat"));
  EXPECT_FALSE(h.Data().Has("Clas2.dat"));
}

TEST(PeopleFlow, PupilsAreListedInOrderWhileTheFileKeepsTheAddedOrderUntilADeletion) {
  TZuntaHarness h;
  h.Data().Write("Class.dat", ClassRecord("5А", 1));
  h.Data().Write("Clas1.dat", "");
  TUiScript s = PupilEditor();
  s.Key(kbEnter).Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalTitle(), "5А"); });
  AddName(s, "Сидоров");
  AddName(s, "Иванов");
  AddName(s, "Петров");
  ExpectList(s, {"Иванов", "Петров", "Сидоров"}, 1);
  AddName(s, "Иванов");
  ExpectList(s, {"Иванов", "Петров", "Сидоров"}, 0);
  s.Key(kbEsc).Key(kbEnter);  // back to the classes and into the class again: the file is read afresh
  ExpectList(s, {"Иванов", "Петров", "Сидоров"}, 0);
  s.Key(kbEsc);
  Finish(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Clas1.dat"), PupilRecord("Сидоров") + PupilRecord("Иванов") + PupilRecord("Петров"));

  TUiScript del = PupilEditor();
  del.Key(kbEnter).Key(kbEnd).Key(kbDel).Key(kbEnter);
  ExpectList(del, {"Иванов", "Петров"}, 1);
  del.Key(kbEsc);
  Finish(del);
  ASSERT_EQ(h.Run(std::move(del), {"/T"}).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Clas1.dat"), PupilRecord("Иванов") + PupilRecord("Петров"));
}

TEST(PeopleFlow, NameEditorTakesTwentyFiveCharactersAndCancelsWithEsc) {
  TZuntaHarness h;
  TUiScript s = PupilEditor();
  s.Key(kbIns)
      .Check([](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Укажите название класса или группы")); })
      .Type("abc")
      .Key(kbEsc);
  ExpectList(s, {}, -1);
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
  h.Data().Write("Class.dat", ClassRecord("5А", 1));
  h.Data().Write("Clas1.dat", PupilRecord("Иванов"));
  TUiScript s;
  s.Key(kbEnter).Key(kbIns).Key(kbDel);
  ExpectList(s, {"5А"}, 0);
  s.Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalTitle(), "Классы (группы)"); });
  s.Key(kbEnter).Key(kbIns).Key(kbDel);
  ExpectList(s, {"Иванов"}, 0);
  s.Key(kbEsc).Key(kbEsc).Key(kbEnd).Key(kbEnter);
  ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Class.dat"), ClassRecord("5А", 1));
  EXPECT_EQ(h.Data().Read("Clas1.dat"), PupilRecord("Иванов"));
}

TEST(PeopleFlow, DamagedFilesReadAsFarAsTheyAreWhole) {
  TZuntaHarness h;
  // An empty name, a long name, a duplicate, a whole name whose number is cut off.
  h.Data().Write("Class.dat", std::string("\x00", 1) + ClassRecord("5А", 1) + ClassRecord(std::string(30, 'L'), 2) +
                                  ClassRecord("5А", 3) + "\x02" "9Z\x01");
  h.Data().Write("Clas1.dat", PupilRecord(std::string(30, 'P')) + PupilRecord("Иванов") + "\x09" "Cut");
  TUiScript s;
  s.Key(kbEnter);
  ExpectList(s, {"5А", "9Z", std::string(25, 'L')}, 0);
  s.Key(kbEnter);
  ExpectList(s, {std::string(30, 'P'), "Иванов"}, 0);  // Latin before Cyrillic
  s.Key(kbEsc).Key(kbEsc).Key(kbEnd).Key(kbEnter);
  ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
}

TEST(PeopleFlow, AChangeThatCannotBeSavedIsReportedAndChangesNothing) {
  TZuntaHarness h;
  h.Data().Write("Class.dat", ClassRecord("5А", 1));
  FailingFolder full(h.Folder());
  full.Refuse(FailingFolder::Operation::Replace);
  full.Refuse(FailingFolder::Operation::Append);
  h.UseFolder(full);
  int reports = 0;
  TUiScript s = PupilEditor();
  AddName(s, "6Б").Check([&](const TUiScreen& screen) { reports += screen.Shows("Изменение не сохранено"); });
  s.Key(kbEnter);
  ExpectList(s, {"5А"}, 0);
  s.Key(kbDel).Key(kbEnter).Check([&](const TUiScreen& screen) { reports += screen.Shows("Изменение не сохранено"); });
  s.Key(kbEnter);
  ExpectList(s, {"5А"}, 0);
  Finish(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(h.Data().Read("Class.dat"), ClassRecord("5А", 1));
}

TEST(PeopleFlow, AddingAClassWhenEveryNumberIsTakenSaysSo) {
  TZuntaHarness h;
  std::string classes;
  for (int number = 1; number <= 0xFFFF; ++number) classes += ClassRecord("К" + std::to_string(number), number);
  h.Data().Write("Class.dat", classes);
  TUiScript s = PupilEditor();
  AddName(s, "Новый");
  s.Check([](const TUiScreen& screen) {
     EXPECT_TRUE(screen.Shows("Класс не добавлен: заняты все 65535 номеров классов."));
   }).Key(kbEnter);
  Finish(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Class.dat"), classes);
}

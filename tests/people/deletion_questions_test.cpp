/*
 * Checks the wording of the questions asked before a pupil or a class is deleted, built in CP866
 * and turned into UTF-8 so that they compare with ordinary literals.
 */
#include "people/deletion_questions.h"

#include <gtest/gtest.h>

#include "platform/cp866.h"

namespace {

TEST(DeletionQuestions, APupilIsAskedForByName) {
  EXPECT_EQ(cp866::ToUtf8(people::DeleteNameQuestion("Иванов И."_cp)), "Действительно хотите удалить Иванов И.?");
}

TEST(DeletionQuestions, AClassSaysHowManyPupilsGoWithIt) {
  struct Case {
    std::optional<std::size_t> pupils;
    const char* secondLine;
  };
  // The last two digits pick the form: 11 to 14 go with 5, otherwise a final 1 is singular, 2 to 4
  // take the second form and the rest the third. So 21 goes with 1 and 22 with 2, while 111 goes
  // with 5 although it ends in 1.
  const Case cases[] = {
      {0, "Учеников в классе нет."},
      {1, "Вместе с классом будет удалён 1 ученик."},
      {2, "Вместе с классом будут удалены 2 ученика."},
      {4, "Вместе с классом будут удалены 4 ученика."},
      {5, "Вместе с классом будут удалены 5 учеников."},
      {11, "Вместе с классом будут удалены 11 учеников."},
      {12, "Вместе с классом будут удалены 12 учеников."},
      {14, "Вместе с классом будут удалены 14 учеников."},
      {21, "Вместе с классом будет удалён 21 ученик."},
      {22, "Вместе с классом будут удалены 22 ученика."},
      {111, "Вместе с классом будут удалены 111 учеников."},
      {101, "Вместе с классом будет удалён 101 ученик."},
      {std::nullopt, "Список учеников класса прочитать нельзя;\rон будет удалён вместе с классом."},
  };
  for (const auto& c : cases) {
    const std::string expected = std::string("Действительно хотите удалить 5А?\r") + c.secondLine;
    EXPECT_EQ(cp866::ToUtf8(people::DeleteClassQuestion("5А"_cp, c.pupils)), expected)
        << (c.pupils ? std::to_string(*c.pupils) : "unreadable");
  }
}

}  // namespace

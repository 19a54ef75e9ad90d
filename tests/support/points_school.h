// The small school of points the results' tests read: test 7 of three
// fixed-answer items of 1, 2 and 3 points (the answer "4"); in class 5А,
// Петров answered right, wrong, right (4 of 6, mark 3), then left a second
// session after one wrong answer; Сидоров never finished his session;
// Иванов took none.
#pragma once

#include <cstdint>
#include <string>

#include "support/layout_bytes.h"

namespace testing_support {

struct TPointsSchool {
  std::string ItemTexts;  // VOData.Dat
  std::string Index;      // Indexes.Dat
  std::string Pupils5A;   // the pupil file of 5А
  std::string PetrovSessions;
  std::string SidorovSession;
};

inline TPointsSchool PointsSchool() {
  TPointsSchool school;
  for (std::uint8_t points = 1; points <= 3; ++points) {
    const auto textPos = static_cast<std::uint32_t>(school.ItemTexts.size());
    school.ItemTexts += TextBlock("Item");
    const auto answerPos = static_cast<std::uint32_t>(school.ItemTexts.size());
    school.ItemTexts += AnswerString("4");
    school.Index += IndexRecord(7, 2, points, textPos, answerPos);
  }
  school.Pupils5A = PupilFileUtf8({"Петров", "Сидоров", "Иванов"});
  school.PetrovSessions = StartRecordUtf8("Петров", "5А", 7, LogStamp(21, 12, 1997, 10, 30, 5)) + RightRecord() +
                          WrongRecordUtf8("=1+1") + RightRecord() + MarkRecord('3', LogStamp(21, 12, 1997, 10, 41, 0)) +
                          StartRecordUtf8("Петров", "5А", 7, LogStamp(5, 3, 1998, 9, 0, 0)) + WrongRecordUtf8("5") +
                          AbortRecord(LogStamp(5, 3, 1998, 9, 5, 0));
  school.SidorovSession = StartRecordUtf8("Сидоров", "5А", 7, LogStamp(22, 12, 1997, 8, 1, 2)) + RightRecord();
  return school;
}

}  // namespace testing_support

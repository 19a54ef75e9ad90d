// What `check` says of the side data, on folders built from the layouts.
#include "datatool/side_data_check.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "datatool/folder_check.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"
#include "tool_runs.h"

namespace datatool {
namespace {

using namespace testing_support;
using testing_support::TempFolder;

// Builds an id from its lowest byte, which Indexes.Dat stores first. Id(0xA1) is therefore the
// item that Test001.jsn keys as "00000000000000a1", where the same number is written highest digit
// first.
std::array<std::uint8_t, 8> Id(std::uint8_t low) { return {low, 0, 0, 0, 0, 0, 0, 0}; }

// Test 1 of two items with ids 0xA1 and 0xA2, a class 5A, and side data
// that all belong.
void WriteSoundFolder(const TempFolder& temp) {
  // The positions in the index records follow from these sizes: a one-letter text block takes 3
  // bytes and a one-letter answer 2. The first item has its text at 0 and its answer at 3, the
  // second at 5 and 8.
  temp.Write("VOData.Dat", TextBlock("Q") + AnswerString("x") + TextBlock("R") + AnswerString("y"));
  temp.Write("Indexes.Dat", IndexRecord(1, 2, 1, 0, 3, Id(0xA1)) + IndexRecord(1, 2, 1, 5, 8, Id(0xA2)));
  temp.Write("Class.dat", ClassRecord("5A", 1));
  temp.Write("Clas1.dat", PupilRecord("Ivanov"));
  temp.Write("Test001.jsn", R"({"format": 1, "settings": {"classes": ["5A"]},
                                "items": {"00000000000000a1": {"x": 1}}})");
}

// The baseline for the tests below: they start from the same folder, so what they expect to be
// found comes from what they write over it. The entry for item a1 has no "kind", and that alone is
// not reported.
TEST(SideDataCheck, SideDataThatAllBelongIsClean) {
  TempFolder temp;
  WriteSoundFolder(temp);
  EXPECT_EQ(Findings(temp), std::vector<std::string>{});
}

TEST(SideDataCheck, NamesDamagedFilesGoneItemsUnknownClassesAndSharedIds) {
  TempFolder temp;
  WriteSoundFolder(temp);
  // Records 2 and 3 share id a2 across tests 1 and 2, so the side data can be given to neither. Id
  // b1 exists, but only in test 2, so for test 1 it counts as gone.
  temp.Write("Indexes.Dat", IndexRecord(1, 2, 1, 0, 3, Id(0xA1)) + IndexRecord(1, 2, 1, 5, 8, Id(0xA2)) +
                                IndexRecord(2, 2, 1, 0, 3, Id(0xA2)) + IndexRecord(2, 2, 1, 5, 8, Id(0xB1)));
  // Only a1 can be matched here. Id c1 is in no index record at all, and class 9Z has no record in
  // Class.dat, while 5A does.
  temp.Write("Test001.jsn", R"({"format": 1, "settings": {"classes": ["5A", "9Z"]},
      "items": {"00000000000000a1": {}, "00000000000000a2": {}, "00000000000000b1": {}, "00000000000000c1": {}}})");
  // The text breaks off after 13 characters, so the error is placed at character 14, just past the
  // end. Test 3 has no items in Indexes.Dat, yet its settings file is still examined.
  temp.Write("Test003.jsn", "{\"format\": 1,");
  temp.Write("Statist.jsl", "garbage\n\n{\"format\": 1}\n");
  EXPECT_EQ(Findings(temp),
            (std::vector<std::string>{
                "Indexes.Dat: у записей 2, 3 один номер вопроса 00000000000000a2 (скопированы другой программой?): "
                "его данные не применяются ни к одной из них",
                "Test001.jsn: данные вопроса 00000000000000a2: этот номер у нескольких записей Indexes.Dat; данные не "
                "применяются",
                "Test001.jsn: данные вопроса 00000000000000b1: такого вопроса в контрольной 1 больше нет; данные не "
                "применяются",
                "Test001.jsn: данные вопроса 00000000000000c1: такого вопроса в контрольной 1 больше нет; данные не "
                "применяются",
                "Test001.jsn: класса \"9Z\", которому дана контрольная, нет в Class.dat: его ученики её не увидят",
                "Test003.jsn: строка 1, знак 14: не разбирается как JSON; контрольная не проводится, пока файл не "
                "исправят или не удалят (без файла - прежние настройки)",
                "Statist.jsl: строк, которые не являются записью сеанса: 2 (первая - строка 1); они не учитываются",
            }));
}

TEST(SideDataCheck, TwoFilesOfOneTestInDifferentCaseAreNamed) {
  TempFolder temp;
  WriteSoundFolder(temp);
  // Needs a file system that tells names apart by case. Where case is ignored, this write lands on
  // Test001.jsn and there is only one file left to find.
  temp.Write("TEST001.JSN", R"({"format": 1})");
  const std::vector<std::string> findings = Findings(temp);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0],
            "TEST001.JSN, Test001.jsn: у контрольной 1 несколько файлов настроек, имена которых отличаются только "
            "регистром букв; оставьте один");
}

// Item 0xA1 is a fixed-answer item "x", item 0xA2 one of "y": a number 5
// fits neither (it stores "5"), typed answers starting with "y" fit the
// second, and a broken definition is named with its fault.
TEST(SideDataCheck, NamesKindsThatNoLongerFitTheirItemOrAreBroken) {
  TempFolder temp;
  WriteSoundFolder(temp);
  temp.Write("Test001.jsn", R"({"format": 1, "items": {
      "00000000000000a1": {"kind": "number", "value": "5"},
      "00000000000000a2": {"kind": "answers", "answers": ["y", "yes"]}}})");
  EXPECT_EQ(Findings(temp), (std::vector<std::string>{
                                "Test001.jsn: данные вопроса 00000000000000a1: вопрос изменён другой программой и "
                                "больше не совпадает со своим описанием; он показывается как обычный вопрос с "
                                "набираемым ответом, пока его не сохранят в редакторе заново",
                            }));
  // Rewriting the file drops the definition of a1, so only the empty answer list remains to be
  // reported. A broken definition has its own message: the item is shown as VOData.Dat records it,
  // not as a typed-answer question.
  temp.Write("Test001.jsn", R"({"format": 1, "items": {"00000000000000a2": {"kind": "answers", "answers": []}}})");
  EXPECT_EQ(Findings(temp), (std::vector<std::string>{
                                "Test001.jsn: данные вопроса 00000000000000a2: вид вопроса описан с ошибкой (нет ни "
                                "одного ответа); вопрос показывается как записан в VOData.Dat",
                            }));
}

}  // namespace
}  // namespace datatool

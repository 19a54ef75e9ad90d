/*
 * Looks through the side data of a folder for things that will not take effect and returns one
 * cp866 line for each finding. It compares the item numbers in the index with each test's side
 * file, the classes named there with the class list, and item definitions with the items as
 * stored, and then looks at the side log. It only reads, and a problem in one test's file does not
 * stop the checks of the others.
 */
#include "datatool/side_data_check.h"

#include <map>

#include "data/bank/bank_files.h"
#include "data/bank/item_index.h"
#include "data/people/class_list.h"
#include "data/side/item_ids.h"
#include "data/side/item_kind_fit.h"
#include "data/side/item_side.h"
#include "data/side/side_file_names.h"
#include "data/side/side_log.h"
#include "data/side/test_side_file.h"
#include "datatool/join.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// Records 3, 7 and 12 become "3, 7, 12".
std::string NumberList(const std::vector<std::size_t>& numbers) {
  std::string list;
  for (const std::size_t number : numbers) list.append(list.empty() ? "" : ", ").append(std::to_string(number));
  return list;
}

// Any kind other than a message or a choice is named as one with a typed answer.
std::string_view OldKindName(std::uint8_t kind) {
  switch (kind) {
    case bank::kMessageItem: return "(сообщение)"_cp;
    case bank::kChoiceItem: return "с выбором ответа"_cp;
    default: return "с набираемым ответом"_cp;
  }
}

// Holds references to the folder and the names, so both must outlive it. The findings are moved
// out at the end of Run, so an object is good for one run.
class TSideChecker {
 public:
  TSideChecker(const platform::TDataFolder& folder, const std::vector<std::string>& names)
      : folder_(folder), names_(names) {
    index_.LoadIndex(folder);
  }

  std::vector<std::string> Run() {
    // One census of the whole index serves every test, as an item number may be shared by records
    // of different tests.
    const side::TItemIdCensus census(index_);
    const std::string_view indexName = bank::CurrentIndexFileName(folder_);
    for (const side::TItemIdCensus::TDuplicate& duplicate : census.Duplicates())
      Find(Join(indexName, ": у записей "_cp, NumberList(duplicate.Records), " один номер вопроса "_cp,
                side::ItemIdText(duplicate.Id),
                " (скопированы другой программой?): его данные не применяются ни к одной из них"_cp));

    // Grouping by test number brings together names that differ only in the case of letters. Such
    // a test gets one finding for its names, and its settings are still checked just once, through
    // the usual reading of its side file. The map also puts the findings in order of test number.
    std::map<std::uint8_t, std::vector<std::string>> files;
    for (const std::string& name : names_)
      if (const auto test = side::TestOfSideFileName(name)) files[*test].push_back(name);
    for (const auto& [test, names] : files) {
      if (names.size() > 1)
        Find(Join(names.front(), ", ", names.back(), ": у контрольной "_cp, test,
                  " несколько файлов настроек, имена которых отличаются только регистром букв; оставьте один"_cp));
      CheckTestFile(test, census);
    }
    CheckSideLog();
    return std::move(findings_);
  }

 private:
  void Find(std::string line) { findings_.push_back(std::move(line)); }

  void CheckTestFile(std::uint8_t test, const side::TItemIdCensus& census) {
    const side::TSideFileRead read = side::ReadTestSideFile(folder_, test);
    // Without a usable file there are no items or classes to compare, so its message is the one
    // finding for the test.
    if (!read.Usable()) return Find(read.Message);
    const std::string name = side::TestSideFileName(test);
    for (const side::TItemSide& item : read.File.Items) {
      const std::string where = Join(name, ": данные вопроса "_cp, side::ItemIdText(item.Id), ": ");
      // The record is looked up only for kApplies, where the number leads to a single item of this
      // test; in the other states there is no one record to compare with.
      switch (side::ItemSideState(census, item.Id, test)) {
        case side::TItemSideState::kApplies: CheckItemKind(where, *census.RecordOf(item.Id), item); break;
        case side::TItemSideState::kIdShared:
          Find(Join(where, "этот номер у нескольких записей "_cp, bank::CurrentIndexFileName(folder_),
                    "; данные не применяются"_cp));
          break;
        case side::TItemSideState::kItemGone:
          Find(Join(where, "такого вопроса в контрольной "_cp, test, " больше нет; данные не применяются"_cp));
          break;
      }
    }
    // An empty list gives the test to every class, so the class list need not be loaded.
    if (read.File.Settings.Classes.empty()) return;
    const people::TClassCollection classes = people::LoadClassList(folder_);
    for (const std::string& className : read.File.Settings.Classes)
      if (!classes.IndexOf(className))
        Find(Join(name, ": класса \""_cp, className,
                  "\", которому дана контрольная, нет в Class.dat: его ученики её не увидят"_cp));
  }

  // An item of a new kind whose definition is broken, or no longer fits the
  // item the old files hold (the old program changed it), is shown as the
  // old kind it is stored as.
  void CheckItemKind(const std::string& where, const bank::TIndexRecord& record, const side::TItemSide& item) {
    // The definition in the side file is set against the form in which the old files store the
    // item. A fit that is neither broken nor outdated gives no finding.
    const side::TItemKindNow now = side::KindNow(item.Json, side::StoredFormIn(folder_, record));
    if (now.Fit == side::TKindFit::kBroken)
      Find(Join(where, "вид вопроса описан с ошибкой ("_cp, now.Fault,
                "); вопрос показывается как записан в VOData.Dat"_cp));
    if (now.Fit == side::TKindFit::kNoLongerFits)
      Find(Join(where,
                "вопрос изменён другой программой и больше не совпадает со своим описанием; он показывается как "
                "обычный вопрос "_cp,
                OldKindName(record.Kind), ", пока его не сохранят в редакторе заново"_cp));
  }

  void CheckSideLog() {
    const side::TSideLog log = side::ReadSideLog(folder_);
    const std::string name(side::kSideLogName);
    // A missing side log is normal, as a folder may have no side records at all. A log that is too
    // large or unreadable ends the check here, since its lines were not read.
    switch (log.Status) {
      case platform::TReadStatus::kRead:
      case platform::TReadStatus::kMissing: break;
      case platform::TReadStatus::kTooLarge:
        return Find(Join(name, ": файл больше 1 ГБ; дополнения сеансов не читаются"_cp));
      default: return Find(Join(name, ": файл есть, но прочитать его нельзя; дополнения сеансов не читаются"_cp));
    }
    // One finding covers all the bad lines, giving their count and the first one's number as a
    // place to start looking.
    if (log.DamagedLines > 0)
      Find(Join(name, ": строк, которые не являются записью сеанса: "_cp, log.DamagedLines, " (первая - строка "_cp,
                log.FirstDamagedLine, "); они не учитываются"_cp));
  }

  const platform::TDataFolder& folder_;
  const std::vector<std::string>& names_;
  bank::TItemIndex index_;
  std::vector<std::string> findings_;
};

}  // namespace

std::vector<std::string> CheckSideData(const platform::TDataFolder& folder, const std::vector<std::string>& names) {
  return TSideChecker(folder, names).Run();
}

}  // namespace datatool

#include "datatool/test_import.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "data/bank/answer_parsing.h"
#include "data/bank/bank_files.h"
#include "data/bank/item_data.h"
#include "data/bank/text_blocks.h"
#include "datatool/gift_reader.h"
#include "datatool/join.h"
#include "datatool/text_encoding.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// One question as an item, ready to be stored.
struct TNewItem {
  std::uint8_t Kind = bank::kMessageItem;
  std::uint8_t Points = 0;
  bank::ItemData Data;
};

std::string Where(std::size_t line, std::size_t question) {
  std::string where("строка "_cp);
  where.append(std::to_string(line));
  if (question > 0) where.append(", вопрос "_cp).append(std::to_string(question));
  return where.append(": ");
}

class TItemMaker {
 public:
  explicit TItemMaker(const TGiftQuestion& question) : question_(question) {}

  std::optional<TNewItem> Make() {
    TNewItem item;
    const std::optional<std::string> text = Cp866(question_.Text, "текст вопроса"_cp);
    if (!text) return std::nullopt;
    item.Data.Text = *text;
    if (item.Data.Text.size() > bank::kMaxTextLength)
      return Refuse(Join("текст вопроса длиннее "_cp, std::to_string(bank::kMaxTextLength), " байт ("_cp,
                         std::to_string(item.Data.Text.size()), ")"));
    switch (question_.Kind) {
      case TGiftKind::kDescription: item.Kind = bank::kMessageItem; return item;
      case TGiftKind::kMultipleChoice:
        item.Kind = bank::kChoiceItem;
        if (!MakeAnswers(item.Data.Answers)) return std::nullopt;
        break;
      case TGiftKind::kShortAnswer: {
        item.Kind = bank::kFixedAnswerItem;
        const std::optional<std::string> answer = Cp866(question_.Answers.front().Text, "ответ"_cp);
        if (!answer) return std::nullopt;
        if (answer->find_first_of("\r\n") != std::string::npos)
          return Refuse("ответ должен умещаться в одну строку"_cp);
        if (answer->size() > bank::kMaxAnswerLength)
          return Refuse(Join("ответ длиннее "_cp, std::to_string(bank::kMaxAnswerLength), " символов ("_cp,
                             std::to_string(answer->size()), ")"));
        item.Data.Answer = *answer;
        break;
      }
    }
    item.Points = static_cast<std::uint8_t>(question_.Points.value_or(kDefaultPoints));
    return item;
  }

  const std::string& Error() const { return error_; }

 private:
  std::nullopt_t Refuse(std::string_view why) {
    error_ = Where(question_.Line, question_.Number) + std::string(why);
    return std::nullopt;
  }
  // The same, for the checks that answer whether all is well.
  bool Refused(std::string_view why) {
    Refuse(why);
    return false;
  }

  // The cp866 form of `utf8`, its line breaks as CR LF.
  std::optional<std::string> Cp866(std::string_view utf8, std::string_view what) {
    const TConversion converted = Utf8ToCp866(utf8);
    if (!converted.Ok()) {
      std::string why(what);
      if (converted.Malformed) {
        why.append(": байты не в кодировке UTF-8"_cp);
      } else {
        std::size_t pos = 0;
        why.append(": символ "_cp)
            .append(CodePointName(cp866::DecodeUtf8(converted.Refused, pos)))
            .append(" нельзя записать в кодировке 866"_cp);
      }
      Refuse(why);
      return std::nullopt;
    }
    std::string text;
    for (const char c : converted.Text) {
      // A control character (a tab, a bell, an escape, a zero byte) would
      // be drawn as a symbol no pupil can type: an answer holding one could
      // never be given right.
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r') || c == '\x7F') {
        Refuse(Join(std::string(what), ": управляющий символ "_cp, CodePointName(static_cast<unsigned char>(c)),
                    " (табуляция, звонок, Esc и подобные) не допускается"_cp));
        return std::nullopt;
      }
      if (c == '\n') text.push_back('\r');
      text.push_back(c);
    }
    return text;
  }

  // The answers text: one line per answer, the right one after a "+".
  bool MakeAnswers(std::string& answers) {
    for (const TGiftAnswer& answer : question_.Answers) {
      const std::optional<std::string> text = Cp866(answer.Text, "вариант ответа"_cp);
      if (!text) return false;
      if (text->find_first_of("\r\n") != std::string::npos)
        return Refused("вариант ответа должен умещаться в одну строку"_cp);
      if (!answer.Right && text->starts_with('+'))
        return Refused("неверный вариант не может начинаться с \"+\": так отмечается верный"_cp);
      const std::string line = (answer.Right ? "+" : "") + *text;
      if (line.size() > bank::kMaxAnswerLineLength)
        return Refused(Join("вариант ответа длиннее "_cp, std::to_string(bank::kMaxAnswerLineLength), " байт"_cp));
      if (!answers.empty()) answers.append("\r\n");
      answers.append(line);
    }
    if (answers.size() > bank::kMaxTextLength)
      return Refused(Join("варианты ответа вместе длиннее "_cp, std::to_string(bank::kMaxTextLength), " байт ("_cp,
                          std::to_string(answers.size()), ")"));
    return true;
  }

  const TGiftQuestion& question_;
  std::string error_;
};

TImportResult Failure(std::string_view error) {
  TImportResult result;
  result.Error = std::string(error);
  return result;
}

}  // namespace

TImportResult ImportGift(platform::TDataFolder& folder, bank::TItemIndex& index, std::uint8_t test,
                         std::string_view giftUtf8) {
  const TGiftFile file = ReadGift(giftUtf8);
  if (file.Error) return Failure(Where(file.Error->Line, file.Error->Question) + file.Error->Message);
  if (file.Questions.empty()) return Failure("в файле нет ни одного вопроса"_cp);

  std::vector<TNewItem> items;
  std::vector<std::string> warnings;
  for (const TGiftQuestion& question : file.Questions) {
    if (question.Kind == TGiftKind::kMultipleChoice &&
        std::none_of(question.Answers.begin(), question.Answers.end(), [](const TGiftAnswer& a) { return a.Right; }))
      warnings.push_back(Where(question.Line, question.Number) +
                         std::string("ни один ответ не отмечен верным (\"=\"): ответить верно будет нельзя"_cp));
    TItemMaker maker(question);
    std::optional<TNewItem> item = maker.Make();
    if (!item) return Failure(maker.Error());
    items.push_back(std::move(*item));
  }

  if (!index.Readable()) return Failure("файл Indexes.Dat есть, но прочитать его нельзя"_cp);
  // What the files can hold: a test's items are reached by 16-bit positions,
  // and the index has room for so many records in all.
  std::size_t inTest = 0;
  for (const bank::TIndexRecord* r = index.FirstOfTest(test); r; r = index.NextOfTest(r)) ++inTest;
  if (inTest + items.size() > bank::kMaxItemsPerTest)
    return Failure(Join("в тесте "_cp, std::to_string(test), " уже "_cp, std::to_string(inTest),
                        " заданий; вместе с новыми их было бы больше "_cp, std::to_string(bank::kMaxItemsPerTest),
                        ", а больше в одном тесте не бывает"_cp));
  if (index.Count() + items.size() > bank::kMaxIndexFileSize / bank::kIndexRecordSize)
    return Failure("файл Indexes.Dat стал бы больше, чем позволяет его формат"_cp);
  const std::uint64_t start = folder.SizeOf(bank::kTextFileName).value_or(0);
  std::string blocks;
  std::vector<std::unique_ptr<bank::TIndexRecord>> records;
  for (const TNewItem& item : items) {
    auto record = std::make_unique<bank::TIndexRecord>(test, item.Kind);
    record->Points = item.Points;
    const std::uint64_t textPos = start + blocks.size();
    bank::AppendTextBlock(blocks, item.Data.Text);
    const std::uint64_t answerPos = start + blocks.size();
    if (item.Kind == bank::kChoiceItem) bank::AppendTextBlock(blocks, item.Data.Answers);
    if (item.Kind == bank::kFixedAnswerItem) bank::AppendAnswerString(blocks, item.Data.Answer);
    if (start + blocks.size() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return Failure("файл VOData.Dat стал бы слишком большим: сначала упакуйте вопросы"_cp);
    record->TextPos = static_cast<std::int32_t>(textPos);
    if (item.Kind != bank::kMessageItem) record->AnswerPos = static_cast<std::int32_t>(answerPos);
    records.push_back(std::move(record));
  }

  if (!folder.Append(bank::kTextFileName, blocks))
    return Failure("не удалось дописать тексты вопросов в VOData.Dat; ничего не импортировано"_cp);
  std::vector<bank::TIndexRecord*> inserted;
  for (auto& record : records) inserted.push_back(index.InsertRecord(std::move(record), nullptr));
  if (!index.SaveIndex(folder)) {
    // The index in memory goes back to what the file still holds.
    for (bank::TIndexRecord* record : inserted) index.DeleteRecord(record);
    return Failure("не удалось записать Indexes.Dat; ничего не импортировано"_cp);
  }
  TImportResult result;
  result.Ok = true;
  result.Imported = items.size();
  result.Warnings = std::move(warnings);
  return result;
}

}  // namespace datatool

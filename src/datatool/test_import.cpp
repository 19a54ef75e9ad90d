/*
 * Turns GIFT text into items of one test and stores them. MakeItems runs a TItemMaker over each
 * question that was read, then TakePicture, and gathers items, problems and warnings; ImportGift
 * checks the result against the limits of the files before it writes anything. The writes go in a
 * fixed order, texts, index, definitions of new kinds, pictures, so that what is written later
 * refers to what is stored already. A failure in the first two ends the import with an error,
 * while one in the last two only adds a warning, since the items are stored by then.
 */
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
#include "data/side/item_downgrade.h"
#include "data/side/item_ids.h"
#include "data/side/item_kind.h"
#include "data/side/picture_attach.h"
#include "data/side/test_side_file.h"
#include "datatool/gift_reader.h"
#include "datatool/join.h"
#include "datatool/media_folder.h"
#include "datatool/text_encoding.h"
#include "platform/cp866.h"
#include "platform/random.h"

namespace datatool {
namespace {

// One question as an item, ready to be stored.
struct TNewItem {
  std::uint8_t Kind = bank::kMessageItem;
  std::uint8_t Points = 0;
  bank::ItemData Data;
  // An item of a new kind: its definition for the side file, the old item
  // it stands for in Data.
  std::optional<side::TItemKind> Definition;
  std::string Picture;  // the bytes of its picture; empty for none
  std::string Where;    // the question, for a message about the picture
};

// "строка 7, вопрос 3 "Столица": " before a message about a question.
std::string Where(std::size_t line, std::size_t question, std::string_view name = {}) {
  // Question 0 leaves the question number out, for messages about the file rather than one
  // question: "строка 7: ".
  std::string where = Join("строка "_cp, line);
  if (question > 0) where.append(Join(", вопрос "_cp, question));
  if (!name.empty()) where.append(Join(" \"", Utf8ToCp866(name).Text, "\""));
  return where.append(": ");
}

// Whether a cp866 text holds nothing but blanks and line breaks.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Whether a text is one a pupil types, which must hold only what a keyboard gives.
enum class TTyped { kNo, kYes };

// Makes the item of one question. Make stops at the first refusal and returns nothing; Problem
// then says why, and means nothing after a success. Warnings may be filled in either case. The
// question is held by reference and must outlive the maker.
class TItemMaker {
 public:
  explicit TItemMaker(const TGiftQuestion& question) : question_(question) {}

  std::optional<TNewItem> Make() {
    TNewItem item;
    const std::optional<std::string> text = Cp866(question_.Text, "текст вопроса"_cp, TTyped::kNo);
    if (!text) return std::nullopt;
    item.Data.Text = *text;
    if (item.Data.Text.size() > bank::kMaxTextLength)
      return Refuse(TSkipReason::kItemLimits,
                    Join("текст вопроса длиннее "_cp, bank::kMaxTextLength, " байт ("_cp, item.Data.Text.size(), ")"));
    switch (question_.Kind) {
      case TGiftKind::kDescription:
        // Invisible characters and blanks alone leave nothing to show.
        if (IsBlank(item.Data.Text)) return Refuse(TSkipReason::kMalformed, "вопрос без текста"_cp);
        item.Kind = bank::kMessageItem;
        return item;
      case TGiftKind::kMultipleChoice:
        item.Kind = bank::kChoiceItem;
        if (!MakeAnswers(item.Data.Answers)) return std::nullopt;
        break;
      case TGiftKind::kShortAnswer: {
        item.Kind = bank::kFixedAnswerItem;
        // Reads the first answer without a check, so a short answer question must come with at
        // least one. A character that cp866 lacks refuses the question here, where the question's
        // text would only get a warning.
        const std::optional<std::string> answer = Cp866(question_.Answers.front().Text, "ответ"_cp, TTyped::kYes);
        if (!answer) return std::nullopt;
        if (IsBlank(*answer)) return Refuse(TSkipReason::kMalformed, "пустой ответ"_cp);
        if (answer->find_first_of("\r\n") != std::string::npos)
          return Refuse(TSkipReason::kItemLimits, "ответ должен умещаться в одну строку"_cp);
        if (answer->size() > bank::kMaxAnswerLength)
          return Refuse(TSkipReason::kItemLimits,
                        Join("ответ длиннее "_cp, bank::kMaxAnswerLength, " символов ("_cp, answer->size(), ")"));
        item.Data.Answer = *answer;
        break;
      }
      case TGiftKind::kSeveralRight:
      case TGiftKind::kAcceptedAnswers:
      case TGiftKind::kNumber:
      case TGiftKind::kMatchingPairs:
        if (!MakeNewKind(item)) return std::nullopt;
        break;
    }
    // The cast keeps only the low byte, so points given in the question must fit 0 to 255 by now.
    // A question without any gets kDefaultPoints; a description has returned before this.
    item.Points = static_cast<std::uint8_t>(question_.Points.value_or(kDefaultPoints));
    return item;
  }

  const TImportProblem& Problem() const { return problem_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  // Returning nullopt_t lets a function with an optional result record the problem and leave in
  // one statement. Each call overwrites problem_, so the caller must stop at the first refusal.
  std::nullopt_t Refuse(TSkipReason reason, std::string_view why) {
    problem_ = {reason, Where(question_.Line, question_.Number, question_.Name) + std::string(why)};
    return std::nullopt;
  }
  // The same, for the checks that answer whether all is well.
  bool Refused(TSkipReason reason, std::string_view why) {
    Refuse(reason, why);
    return false;
  }

  // The cp866 form of `utf8`, its line breaks as CR LF.
  std::optional<std::string> Cp866(std::string_view utf8, std::string_view what, TTyped typed) {
    // Broken UTF-8 is refused first, for either use of the text. Characters cp866 lacks refuse
    // only a typed text; in others a substitute sign is kept and a warning names them.
    const TConversion converted = Utf8ToCp866(utf8);
    if (converted.Malformed) {
      Refuse(TSkipReason::kCharacters, Join(what, ": байты не в кодировке UTF-8"_cp));
      return std::nullopt;
    }
    if (!converted.Ok() && typed == TTyped::kYes) {
      Refuse(TSkipReason::kCharacters, Join(what, ": символ "_cp, CodePointNames(converted.Unknown),
                                            " нельзя записать в кодировке 866, такой ответ ученик не наберёт"_cp));
      return std::nullopt;
    }
    if (!converted.Ok())
      warnings_.push_back(Join(Where(question_.Line, question_.Number, question_.Name), what, ": символ "_cp,
                               CodePointNames(converted.Unknown), " нельзя записать в кодировке 866, вместо него "_cp,
                               cp866::kUnknownSign));
    std::string text;
    for (const char c : converted.Text) {
      // A control character (a tab, a bell, an escape, a zero byte) would
      // be drawn as a symbol no pupil can type: an answer holding one could
      // never be given right.
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r') || c == '\x7F') {
        Refuse(TSkipReason::kCharacters,
               Join(what, ": управляющий символ "_cp, CodePointName(static_cast<unsigned char>(c)),
                    " (табуляция, звонок, Esc и подобные) не допускается"_cp));
        return std::nullopt;
      }
      // The line break gets its CR here, so "a", LF, "b" becomes the 4 bytes a, CR, LF, b. The
      // size checks of the callers measure this longer form.
      if (c == '\n') text.push_back('\r');
      text.push_back(c);
    }
    return text;
  }

  // One part of a new kind's answer, in cp866: a line a pupil reads.
  std::optional<std::string> Part(std::string_view utf8, std::string_view what) {
    std::optional<std::string> text = Cp866(utf8, what, TTyped::kYes);
    if (!text) return std::nullopt;
    if (text->find_first_of("\r\n") != std::string::npos) {
      Refuse(TSkipReason::kItemLimits, Join(what, " должен умещаться в одну строку"_cp));
      return std::nullopt;
    }
    return text;
  }

  std::optional<side::TDecimal> Number(std::string_view text) {
    const std::optional<side::TDecimal> number = side::ParseDecimal(text);
    if (!number)
      Refuse(TSkipReason::kItemLimits,
             Join("число \"", text, "\" не записать в задании: до 15 цифр, до 9 после точки, без степени"_cp));
    return number;
  }

  // An item of a new kind: its definition, and the old item it stands for.
  bool MakeNewKind(TNewItem& item) {
    side::TItemKind kind;
    switch (question_.Kind) {
      case TGiftKind::kSeveralRight: {
        side::TSeveralRight several;
        several.Scoring = question_.Partial ? side::TScoring::kPartial : side::TScoring::kAllOrNothing;
        for (const TGiftAnswer& answer : question_.Answers) {
          std::optional<std::string> text = Part(answer.Text, "вариант ответа"_cp);
          if (!text) return false;
          several.Variants.push_back({std::move(*text), answer.Right});
        }
        kind = std::move(several);
        break;
      }
      case TGiftKind::kAcceptedAnswers: {
        // Without settings in the question the defaults of TGiftCompare hold. They say what
        // matters while the definition says what to ignore, hence the two negations: case that
        // matters becomes IgnoreCase false.
        const TGiftCompare compare = question_.Compare.value_or(TGiftCompare{});
        side::TTypedAnswers answers{{}, !compare.CaseMatters, !compare.BlanksMatter, compare.YoAsE};
        for (const TGiftAnswer& answer : question_.Answers) {
          std::optional<std::string> text = Part(answer.Text, "ответ"_cp);
          if (!text) return false;
          answers.Answers.push_back(std::move(*text));
        }
        kind = std::move(answers);
        break;
      }
      case TGiftKind::kNumber: {
        side::TNumberAnswer number;
        const std::optional<side::TDecimal> value = Number(question_.Answers.front().Text);
        if (!value) return false;
        number.Value = *value;
        if (!question_.RangeEnd.empty()) {
          const std::optional<side::TDecimal> end = Number(question_.RangeEnd);
          if (!end) return false;
          number.RangeEnd = *end;
        } else {
          const std::optional<side::TDecimal> tolerance = Number(question_.Tolerance);
          if (!tolerance) return false;
          number.Tolerance = *tolerance;
        }
        kind = number;
        break;
      }
      case TGiftKind::kMatchingPairs: {
        side::TMatching matching;
        matching.Scoring = question_.Partial ? side::TScoring::kPartial : side::TScoring::kAllOrNothing;
        for (const TGiftAnswer& answer : question_.Answers) {
          std::optional<std::string> left = Part(answer.Text, "элемент пары"_cp);
          if (!left) return false;
          std::optional<std::string> right = Part(answer.Match, "элемент пары"_cp);
          if (!right) return false;
          matching.Pairs.push_back({std::move(*left), std::move(*right)});
        }
        kind = std::move(matching);
        break;
      }
      default: return false;
    }
    // KindFault judges the definition itself and StoredFormOf whether the old files can hold it.
    // Both must pass, because the item is stored in both forms.
    if (const std::optional<std::string> fault = side::KindFault(kind))
      return Refused(TSkipReason::kItemLimits, *fault);
    const std::optional<side::TStoredForm> form = side::StoredFormOf(kind);
    if (!form)
      return Refused(TSkipReason::kItemLimits,
                     "вопрос не помещается в файлы вопросов: строка варианта длиннее 255 знаков, варианты вместе "
                     "длиннее 1024 знаков или вариант начинается со знака \"+\""_cp);
    // The old kind picks the field: the answer part of a choice item goes to Answers, of the other
    // to Answer. ImportGift chooses the block to write by the same kind.
    item.Kind = form->Kind;
    (form->Kind == bank::kChoiceItem ? item.Data.Answers : item.Data.Answer) = form->AnswerPart;
    item.Definition = std::move(kind);
    return true;
  }

  // The answers text: one line per answer, the right one after a "+".
  bool MakeAnswers(std::string& answers) {
    for (const TGiftAnswer& answer : question_.Answers) {
      const std::optional<std::string> text = Cp866(answer.Text, "вариант ответа"_cp, TTyped::kNo);
      if (!text) return false;
      if (IsBlank(*text)) return Refused(TSkipReason::kMalformed, "пустой вариант ответа"_cp);
      if (text->find_first_of("\r\n") != std::string::npos)
        return Refused(TSkipReason::kItemLimits, "вариант ответа должен умещаться в одну строку"_cp);
      // Stored as it is, a wrong "+5" would be read back as the right answer "5". A right "+5"
      // becomes "++5" below, where only the first sign is the mark.
      if (!answer.Right && text->starts_with('+'))
        return Refused(TSkipReason::kItemLimits,
                       "неверный вариант не может начинаться с \"+\": так отмечается верный"_cp);
      const std::string line = (answer.Right ? "+" : "") + *text;
      // The "+" counts towards the limit, so a right answer may have one byte less than a wrong
      // one.
      if (line.size() > bank::kMaxAnswerLineLength)
        return Refused(TSkipReason::kItemLimits,
                       Join("вариант ответа длиннее "_cp, bank::kMaxAnswerLineLength, " байт"_cp));
      // The break goes between lines and not after the last: a right "Paris" and a wrong "Rome"
      // give "+Paris", CR LF, "Rome", 12 bytes in all.
      if (!answers.empty()) answers.append("\r\n");
      answers.append(line);
    }
    if (answers.size() > bank::kMaxTextLength)
      return Refused(TSkipReason::kItemLimits, Join("варианты ответа вместе длиннее "_cp, bank::kMaxTextLength,
                                                    " байт ("_cp, answers.size(), ")"));
    return true;
  }

  const TGiftQuestion& question_;
  TImportProblem problem_;
  std::vector<std::string> warnings_;
};

// The questions of a file as items, with what keeps the others out and what
// to warn of.
struct TMadeItems {
  std::vector<TNewItem> Items;
  std::vector<std::pair<std::size_t, TImportProblem>> Problems;  // by question number
  std::vector<std::string> Warnings;
};

// The picture of a question with one, from the media folder: false (with
// the problem) when it cannot be taken.
bool TakePicture(const TGiftQuestion& question, const std::optional<std::filesystem::path>& media, TNewItem& item,
                 TMadeItems& made) {
  if (question.Pictures.empty()) return true;
  const std::string where = Where(question.Line, question.Number, question.Name);
  const std::string source = Utf8ToCp866(question.Pictures.front()).Text;
  // Without a media folder the question is imported without its picture and a warning says so.
  // With a folder, a picture that cannot be taken keeps the whole question out.
  if (!media) {
    made.Warnings.push_back(
        Join(where, "рисунок \""_cp, source, "\" не взят: папку с рисунками называет параметр --media ПАПКА"_cp));
    return true;
  }
  TMediaPicture picture = ReadMediaPicture(*media, question.Pictures.front());
  if (!picture.Problem.empty()) {
    made.Problems.push_back(
        {question.Number, {TSkipReason::kPicture, Join(where, "рисунок \""_cp, source, "\": "_cp, picture.Problem)}});
    return false;
  }
  if (question.Pictures.size() > 1)
    made.Warnings.push_back(Join(where, "у задания один рисунок: взят \""_cp, source, "\", остальные ("_cp,
                                 question.Pictures.size() - 1, ") пропущены"_cp));
  item.Picture = std::move(picture.Bytes);
  // Kept for the warning ImportGift gives when the picture cannot be attached; the items there are
  // no longer matched to their questions.
  item.Where = where;
  return true;
}

TMadeItems MakeItems(const TGiftFile& file, const std::optional<std::filesystem::path>& media) {
  TMadeItems made;
  for (const TGiftFault& fault : file.Faults)
    made.Problems.push_back(
        {fault.Question, {fault.Reason, Where(fault.Line, fault.Question, fault.Name) + fault.Message}});
  for (const TGiftQuestion& question : file.Questions) {
    TItemMaker maker(question);
    std::optional<TNewItem> item = maker.Make();
    if (!item) {
      made.Problems.push_back({question.Number, maker.Problem()});
      continue;
    }
    // Warnings of the question are added only from here on, so a question kept out is reported by
    // its problem and not by its warnings too.
    if (!TakePicture(question, media, *item, made)) continue;
    for (const TGiftNote& note : question.Warnings)
      made.Warnings.push_back(Where(note.Line, question.Number, question.Name) + note.Message);
    made.Warnings.insert(made.Warnings.end(), maker.Warnings().begin(), maker.Warnings().end());
    if (question.Kind == TGiftKind::kMultipleChoice &&
        std::none_of(question.Answers.begin(), question.Answers.end(), [](const TGiftAnswer& a) { return a.Right; }))
      made.Warnings.push_back(Where(question.Line, question.Number, question.Name) +
                              std::string("ни один ответ не отмечен верным (\"=\"): ответить верно будет нельзя"_cp));
    made.Items.push_back(std::move(*item));
  }
  for (const TGiftNote& note : file.Warnings) made.Warnings.push_back(Where(note.Line, 0) + note.Message);
  // Faults of the reader were added before the refusals of the maker, so the list needs sorting to
  // follow the file: faults in 2 and 5 and a refusal of 3 come out as 2, 3, 5. Stable, so problems
  // of one question keep their order.
  std::stable_sort(made.Problems.begin(), made.Problems.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return made;
}

// Works on a copy of the result, so the counts, problems and warnings gathered so far stay with
// the error.
TImportResult Failure(TImportResult result, std::string_view error) {
  result.Ok = false;
  result.Imported = 0;
  result.Error = std::string(error);
  return result;
}

}  // namespace

TImportResult ImportGift(platform::TDataFolder& folder, bank::TItemIndex& index, std::uint8_t test,
                         std::string_view giftUtf8, TImportMode mode,
                         const std::optional<std::filesystem::path>& media) {
  TImportResult result;
  const TGiftFile file = ReadGift(giftUtf8);
  if (file.Refusal) return Failure(result, Where(file.Refusal->Line, 0) + file.Refusal->Message);
  result.Questions = file.QuestionCount;
  if (file.QuestionCount == 0) return Failure(result, "в файле нет ни одного вопроса"_cp);

  TMadeItems made = MakeItems(file, media);
  for (auto& [number, problem] : made.Problems) result.Problems.push_back(std::move(problem));
  result.Warnings = std::move(made.Warnings);
  result.Importable = made.Items.size();
  const std::vector<TNewItem>& items = made.Items;
  // Nothing is written yet. In kAllOrNothing one problem stops the whole import; otherwise the
  // good items go on. Error is not set here, and Problems tells the caller what was wrong.
  if (items.empty() || (mode == TImportMode::kAllOrNothing && !result.Problems.empty())) return result;

  // SaveIndex writes the index from memory, and one that could not be read is not there in full:
  // saving it would lose the records in the file.
  if (!index.Readable()) return Failure(result, "файл Indexes.Dat есть, но прочитать его нельзя"_cp);
  // What the files can hold: a test's items are reached by 16-bit positions,
  // and the index has room for so many records in all.
  std::size_t inTest = 0;
  for (const bank::TIndexRecord* r = index.FirstOfTest(test); r; r = index.NextOfTest(r)) ++inTest;
  if (inTest + items.size() > bank::kMaxItemsPerTest)
    return Failure(result, Join("в тесте "_cp, std::to_string(test), " уже "_cp, std::to_string(inTest),
                                " заданий; вместе с новыми их было бы больше "_cp,
                                std::to_string(bank::kMaxItemsPerTest), ", а больше в одном тесте не бывает"_cp));
  if (index.Count() + items.size() > bank::kMaxIndexFileSize / bank::kIndexRecordSize)
    return Failure(result, "файл Indexes.Dat стал бы больше, чем позволяет его формат"_cp);
  // New blocks get positions from the present end of the file, so nothing else may append to it
  // before the Append below. With start 1000 and a text block of 40 bytes, the text is at 1000 and
  // the answer at 1040.
  const std::uint64_t start = folder.SizeOf(bank::kTextFileName).value_or(0);
  std::string blocks;
  // The records stay outside the index until the texts are appended, so a failure up to then
  // leaves the index untouched and frees them.
  std::vector<std::unique_ptr<bank::TIndexRecord>> records;
  for (const TNewItem& item : items) {
    auto record = std::make_unique<bank::TIndexRecord>(test, item.Kind);
    record->Points = item.Points;
    const std::uint64_t textPos = start + blocks.size();
    bank::AppendTextBlock(blocks, item.Data.Text);
    const std::uint64_t answerPos = start + blocks.size();
    if (item.Kind == bank::kChoiceItem) bank::AppendTextBlock(blocks, item.Data.Answers);
    if (item.Kind == bank::kFixedAnswerItem) bank::AppendAnswerString(blocks, item.Data.Answer);
    // Checked after both blocks of the item: neither position lies beyond this end, so the casts
    // to 32 bits below cannot overflow.
    if (start + blocks.size() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return Failure(result, "файл VOData.Dat стал бы слишком большим: сначала упакуйте вопросы"_cp);
    record->TextPos = static_cast<std::int32_t>(textPos);
    // A message item has no answer block, so its AnswerPos keeps the record's initial value;
    // answerPos would point at the next item's text.
    if (item.Kind != bank::kMessageItem) record->AnswerPos = static_cast<std::int32_t>(answerPos);
    records.push_back(std::move(record));
  }

  // Texts before index: if the index is then not written, the file only has bytes at its end that
  // no record points to.
  if (!folder.Append(bank::kTextFileName, blocks))
    return Failure(result, "не удалось дописать тексты вопросов в VOData.Dat; ничего не импортировано"_cp);
  // The items of new kinds get their ids before the index is written.
  platform::TRandom random(platform::SeedFromTimeOfDay());
  side::TFreshItemIds ids(index, random);
  std::vector<std::pair<side::TItemId, side::TItemKind>> definitions;
  // Give gets the record itself so that the id is saved with the index; the definition is paired
  // with the same id for the side file. Records without a definition get none here.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].Definition) definitions.emplace_back(ids.Give(*records[i]), *items[i].Definition);
  std::vector<bank::TIndexRecord*> inserted;
  // The index owns the records from here. The raw pointers, in the order of items, serve to undo
  // the insertion and to attach pictures, so inserted[i] belongs to items[i].
  for (auto& record : records) inserted.push_back(index.InsertRecord(std::move(record), nullptr));
  if (!index.SaveIndex(folder)) {
    // The index in memory goes back to what the file still holds.
    for (bank::TIndexRecord* record : inserted) index.DeleteRecord(record);
    return Failure(result, "не удалось записать Indexes.Dat; ничего не импортировано"_cp);
  }
  if (!definitions.empty()) {
    // Written after the index, since a definition belongs to the id of a stored item. If this
    // fails the items still work as the old kinds made by StoredFormOf, so it is a warning and no
    // failure.
    const side::TSideUpdate update = side::UpdateTestSideFile(folder, test, [&](side::TTestSideFile& sideFile) {
      for (const auto& [id, kind] : definitions) sideFile.Items.push_back({id, side::WithItemKind("{}", kind)});
    });
    if (update.Outcome != side::TSideUpdateOutcome::kWritten)
      result.Warnings.push_back(
          Join("вопросы новых видов записаны как обычные вопросы с выбором или с ответом: "_cp, update.Message));
  }
  // Set before the pictures: the items are stored by now, and a picture that fails does not undo
  // them.
  result.Ok = true;
  result.Imported = items.size();
  // The pictures once the items are stored, each under the item's new id.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].Picture.empty()) continue;
    const side::TPictureChange change = side::AttachPicture(folder, index, *inserted[i], items[i].Picture, random);
    if (!change.Done) result.Warnings.push_back(Join(items[i].Where, "рисунок не прикреплён: "_cp, change.Message));
  }
  return result;
}

}  // namespace datatool

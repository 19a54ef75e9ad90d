/*
 * Walks the items of one test in index order and turns them into GIFT questions. An item whose
 * new-kind definition applies is built from that definition by NewKindQuestion; the others, and an
 * ordering, are built from the item as stored. An item with nothing to show or of an unknown kind
 * is left out with a warning, and the walk goes on with the next. ExportTestText adds the title
 * and hands the questions to WriteGift, so the warnings reach the caller through TExportedTest
 * alone.
 */
#include "datatool/test_export.h"

#include <algorithm>
#include <optional>

#include "data/bank/answer_list.h"
#include "data/bank/answer_parsing.h"
#include "data/bank/item_text_file.h"
#include "data/side/item_ids.h"
#include "data/side/item_kind_fit.h"
#include "data/side/item_picture.h"
#include "data/side/test_side_file.h"
#include "datatool/gift_writer.h"
#include "datatool/join.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// A text of the bank as GIFT. The no-break blank 0xFF is written as a plain
// blank, which is what an import makes of it: an exported test imports and
// exports again to the same text.
std::string GiftText(std::string_view cp866Text) {
  // The swap works on the cp866 bytes: after the conversion the no-break blank would no longer be
  // the single byte 0xFF.
  std::string text(cp866Text);
  std::replace(text.begin(), text.end(), '\xFF', ' ');
  return cp866::ToUtf8(text);
}

std::string ItemWarning(std::size_t position, std::string_view why) {
  std::string line("вопрос "_cp);
  line.append(std::to_string(position)).append(": ").append(why).append(" - не выгружен"_cp);
  return line;
}

// An item of a new kind as its GIFT question; an ordering, which GIFT has
// no form for, as the choice of whole orders it is stored as (nothing).
std::optional<TGiftQuestion> NewKindQuestion(const side::TItemKind& kind) {
  TGiftQuestion question;
  if (const auto* several = std::get_if<side::TSeveralRight>(&kind)) {
    question.Kind = TGiftKind::kSeveralRight;
    question.Partial = several->Scoring == side::TScoring::kPartial;
    for (const side::TVariant& variant : several->Variants)
      question.Answers.push_back({GiftText(variant.Text), variant.Right});
  } else if (const auto* answers = std::get_if<side::TTypedAnswers>(&kind)) {
    question.Kind = TGiftKind::kAcceptedAnswers;
    // The definition says what to ignore and GIFT what matters, so the first two flags are turned
    // round: IgnoreCase true becomes a false case flag. MakeNewKind in test_import.cpp turns them
    // back.
    question.Compare = TGiftCompare{!answers->IgnoreCase, !answers->IgnoreBlanks, answers->YoAsE};
    for (const std::string& answer : answers->Answers) question.Answers.push_back({GiftText(answer), true});
  } else if (const auto* number = std::get_if<side::TNumberAnswer>(&kind)) {
    question.Kind = TGiftKind::kNumber;
    // For a range this is its start. Either RangeEnd or Tolerance is filled, not both, and the
    // import takes a non-empty RangeEnd as the sign of a range.
    question.Answers.push_back({number->Value.Text(), true});
    if (number->RangeEnd)
      question.RangeEnd = number->RangeEnd->Text();
    else
      question.Tolerance = number->Tolerance.Text();
  } else if (const auto* matching = std::get_if<side::TMatching>(&kind)) {
    question.Kind = TGiftKind::kMatchingPairs;
    question.Partial = matching->Scoring == side::TScoring::kPartial;
    for (const side::TPair& pair : matching->Pairs)
      question.Answers.push_back({GiftText(pair.Left), true, GiftText(pair.Right)});
  } else {
    return std::nullopt;
  }
  return question;
}

}  // namespace

TExportedTest ExportTest(const platform::TDataFolder& folder, const bank::TItemIndex& index, std::uint8_t test) {
  TExportedTest exported;
  const side::TSideFileRead sideFile = side::ReadTestSideFile(folder, test);
  const side::TTestPictures pictures = sideFile.State == side::TSideFileState::kRead
                                           ? side::PicturesOfTest(index, sideFile.File, test)
                                           : side::TTestPictures{};
  const side::TItemIdCensus census(index);
  std::size_t position = 0;
  for (const bank::TIndexRecord* item = index.FirstOfTest(test); item; item = index.NextOfTest(item)) {
    // Items that are left out count too, so a number is the item's place in the test: with the
    // second of three left out, the questions are numbered 1 and 3.
    ++position;
    TGiftQuestion question;
    bank::ItemData data;
    const side::TItemKindNow now = side::KindOfItem(folder, sideFile.File, census, *item);
    if (now.Fit == side::TKindFit::kApplies) {
      if (std::optional<TGiftQuestion> asked = NewKindQuestion(now.Kind)) {
        bank::ReadItem(folder, item, data, bank::kMessageViewMode);
        asked->Text = GiftText(data.Text);
        asked->Points = item->Points;
        asked->Number = position;
        exported.Questions.push_back(std::move(*asked));
        continue;
      }
      // No continue here: an ordering goes on to the switch below and is exported by its stored
      // kind.
      exported.Warnings.push_back(Join("вопрос "_cp, position,
                                       ": вопроса на порядок в GIFT нет - выгружен как вопрос с выбором одного "
                                       "верного порядка"_cp));
    }
    switch (item->Kind) {
      case bank::kMessageItem:
        bank::ReadItem(folder, item, data, bank::kMessageViewMode);
        if (data.Text.empty()) {
          exported.Warnings.push_back(ItemWarning(position, "пустое сообщение"_cp));
          continue;
        }
        question.Kind = TGiftKind::kDescription;
        break;
      case bank::kChoiceItem: {
        // ReadItem fills this list through the pointer in data. The list ends with this case while
        // data lives on, so the pointer must not be used after it.
        bank::TAppendingAnswerList list;
        data.ListData.List = &list;
        bank::ReadItem(folder, item, data, bank::kChoiceViewMode);
        if (list.Count() == 0) {
          exported.Warnings.push_back(ItemWarning(position, "у вопроса с выбором нет вариантов ответа"_cp));
          continue;
        }
        question.Kind = TGiftKind::kMultipleChoice;
        if (data.ListData.Selection < 0)
          exported.Warnings.push_back(
              Join("вопрос "_cp, position, ": ни один ответ не отмечен верным - выгружен без верного ответа"_cp));
        // Selection counts from 0: with 1 and three lines the second answer is marked right. A
        // negative one is ruled out before the cast, which would make it a huge index.
        for (std::size_t i = 0; i < list.Count(); ++i)
          question.Answers.push_back(
              {GiftText(list.At(i)),
               data.ListData.Selection >= 0 && static_cast<std::size_t>(data.ListData.Selection) == i});
        break;
      }
      case bank::kFixedAnswerItem:
        bank::ReadItem(folder, item, data, bank::kFixedAnswerViewMode);
        if (data.Answer.empty()) {
          exported.Warnings.push_back(ItemWarning(position, "у вопроса с ответом пустой ответ"_cp));
          continue;
        }
        question.Kind = TGiftKind::kShortAnswer;
        question.Answers.push_back({GiftText(data.Answer), true});
        if (data.Answer.find("->") != std::string::npos)
          exported.Warnings.push_back(Join("вопрос "_cp, position,
                                           ": в ответе есть \"->\" - другие системы тестирования прочтут такой "
                                           "вопрос как вопрос на соответствие"_cp));
        break;
      default: exported.Warnings.push_back(ItemWarning(position, "неизвестный вид вопроса"_cp)); continue;
    }
    question.Text = GiftText(data.Text);
    if (question.Kind != TGiftKind::kDescription) question.Points = item->Points;
    question.Number = position;
    // Pictures are looked up by item id, and only by an id no other record shares, since a shared
    // one does not tell whose picture it is.
    if (const std::optional<side::TItemId> id = census.UniqueIdOf(*item))
      if (const auto picture = pictures.find(*id); picture != pictures.end()) question.Pictures = {picture->second};
    exported.Questions.push_back(std::move(question));
  }
  return exported;
}

// to_string takes the number as an int, so test 7 gives the digit 7 and not the character of that
// code.
std::string ExportTestText(const TExportedTest& exported, std::uint8_t test) {
  return WriteGift(exported.Questions, "Контрольная " + std::to_string(test));
}

}  // namespace datatool

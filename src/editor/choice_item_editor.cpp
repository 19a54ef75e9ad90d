#include "editor/choice_item_editor.h"

#include "data/bank/answer_parsing.h"
#include "editor/kind_item_store.h"
#include "kit/help_topic.h"
#include "platform/cp866.h"
#include "toolkit/message_box.h"

namespace {

// The lines a session takes for right answers: each line of the answers
// text read as the session reads a whole text.
std::size_t MarkedLines(std::string_view answers) {
  std::size_t marked = 0;
  while (true) {
    const std::size_t end = answers.find('\r');
    bank::TAppendingAnswerList line;
    if (bank::ParseAnswers(answers.substr(0, end), line) >= 0) ++marked;
    if (end == std::string_view::npos) return marked;
    answers.remove_prefix(end + 1);
  }
}

constexpr std::string_view kNoMarkQuestion =
    "Ни один вариант ответа не начинается со знака \"+\": на этот вопрос нельзя будет ответить "
    "правильно.\r\x03Сохранить его так?"_cp;

std::string SeveralMarksQuestion(std::size_t marked) {
  return std::string("Знак \"+\" стоит в начале нескольких вариантов ответа ("_cp) + std::to_string(marked) +
         std::string(
             "). Сделать вопрос с несколькими верными ответами?\r\rНет - сохранить как есть: верным "
             "будет считаться только последний из них."_cp);
}

}  // namespace

TChoiceItemEditor::TChoiceItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                                     const bank::TIndexRecord* following)
    : TItemEditor(context, test, current, following, bank::kChoiceItem, std::string("Редактор вопросов"_cp), 3) {
  const int w = Width(), h = Height();
  SetHelpTopic(*this, help::TTopic::kChoiceEditor);
  InsertContentMemo(250);
  TMemo& answers = InsertMemoInBox({10, 274, w - 20, h - 35});
  // One pixel taller, upwards, than the other labels: its quotes and its
  // descenders together need 14 rows.
  InsertLabel({w / 2 - 230, 260, w / 2 + 230, 274}, "Варианты ответов (\"+\" вначале строки - правильный ответ)"_cp,
              &answers);
  Bind(answers, &bank::ItemData::Answers);
  // The focus stays where inserting put it: on the content memo.
  LoadItem();
}

bool TChoiceItemEditor::ConfirmSave(const bank::ItemData& data) {
  const std::size_t marked = MarkedLines(data.Answers);
  makeSeveral_ = false;
  if (marked == 1) return true;
  // "Нет" is the default: the item stays in the editor to be mended.
  if (marked == 0)
    return MessageBox(Context.Program, kNoMarkQuestion, mfConfirmation | mfYesNo | mfLastIsDefault) == cmYes;
  switch (MessageBox(Context.Program, SeveralMarksQuestion(marked),
                     mfConfirmation | mfYesButton | mfNoButton | mfCancelButton)) {
    case cmYes: makeSeveral_ = true; return true;
    case cmNo: return true;
    default: return false;  // Cancel, or Esc: nothing is stored
  }
}

bool TChoiceItemEditor::PrepareStore(bank::ItemData& data) {
  several_.reset();
  if (!makeSeveral_) return true;
  several_ = PrepareKindStore(Context, Record(), side::TNewKind::kSeveral, side::TKindOptions{}, data);
  return several_.has_value();
}

void TChoiceItemEditor::AfterStore() {
  if (several_)
    StoreKindDefinition(Context, Record(), *several_);
  else
    TItemEditor::AfterStore();
}

/*
 * Edits an item of a new kind as lines of text with option buttons, and stores it as an item of an
 * old kind plus a definition. ReadInto fills the parts from definition_; PrepareStore turns the
 * edited lines back into a definition, reshapes the data for the old files and keeps the result in
 * definition_, which AfterStore writes to the side file. Option groups are made only for the kinds
 * that use them, so a null group pointer means that the option does not apply.
 */
#include "editor/kind_item_editor.h"

#include "data/bank/item_text_file.h"
#include "data/side/item_downgrade.h"
#include "data/side/item_ids.h"
#include "editor/item_side_update.h"
#include "kit/help_topic.h"
#include "platform/cp866.h"
#include "toolkit/message_box.h"

namespace {

std::string_view PartsLabel(side::TNewKind kind) {
  switch (kind) {
    case side::TNewKind::kSeveral:
      return "Варианты ответов (\"+\" вначале строки - верный; верных может быть несколько)"_cp;
    case side::TNewKind::kAnswers: return "Верные ответы, по одному в строке (до 74 знаков)"_cp;
    case side::TNewKind::kNumber: return "Число: 3,14, или 3,14:0,01 (с допуском), или 1..5 (промежуток)"_cp;
    case side::TNewKind::kOrdering: return "Варианты в верном порядке, по одному в строке"_cp;
    case side::TNewKind::kMatching: return "Пары, по одной в строке: левое -> правое"_cp;
  }
  return {};
}

bool HasScoring(side::TNewKind kind) {
  return kind == side::TNewKind::kSeveral || kind == side::TNewKind::kOrdering || kind == side::TNewKind::kMatching;
}

// The options a new item of `kind` starts with.
side::TKindOptions FirstOptions(side::TNewKind kind) {
  // Only matching starts with partial credit; the other kinds keep the defaults of TKindOptions.
  side::TKindOptions options;
  if (kind == side::TNewKind::kMatching) options.Scoring = side::TScoring::kPartial;
  return options;
}

}  // namespace

// Static, so the constructor can call it for an argument of the base class before this object's
// own members exist.
std::uint8_t TKindItemEditor::StoredKindOf(side::TNewKind kind) {
  return kind == side::TNewKind::kAnswers || kind == side::TNewKind::kNumber ? bank::kFixedAnswerItem
                                                                             : bank::kChoiceItem;
}

TKindItemEditor::TKindItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                                 const bank::TIndexRecord* following, side::TNewKind kind,
                                 std::optional<side::TItemKind> definition)
    : TItemEditor(context, test, current, following, StoredKindOf(kind), std::string("Редактор вопросов"_cp), 3),
      kind_(kind),
      definition_(std::move(definition)) {
  SetHelpTopic(*this, help::TTopic::kKindEditor);
  const int w = Width(), h = Height();
  // A number has neither a scoring choice nor comparison options, so its parts memo runs down to
  // 35 above the bottom instead of 90.
  const bool options = HasScoring(kind) || kind == side::TNewKind::kAnswers;
  TMemo& content = InsertContentMemo(200);
  TMemo& parts = InsertMemoInBox({10, 220, w - 20, options ? h - 90 : h - 35});
  InsertLabel({w / 2 - 300, 205, w / 2 + 300, 219}, PartsLabel(kind), &parts);
  // The lines travel in Answers for every kind here, even those stored as a fixed answer;
  // PrepareStore moves the stored text to Answer for these.
  Bind(parts, &bank::ItemData::Answers);
  const side::TKindOptions shown = definition_ ? side::OptionsOf(*definition_) : FirstOptions(kind);
  if (HasScoring(kind))
    scoring_ = &InsertChoice({w / 2 - 150, h - 84, w / 2 + 150, h - 44}, "Все или ничего"_cp,
                             "Частичный зачёт (доля баллов)"_cp, shown.Scoring == side::TScoring::kPartial);
  if (kind == side::TNewKind::kAnswers) {
    // The first button of this group and the next means "ignore", so the flags are negated to say
    // whether the second is chosen. In the last group the second button switches the option on, so
    // YoAsE goes in as it is. Options reads the buttons back by the same rule.
    ignoreCase_ =
        &InsertChoice({10, h - 84, 215, h - 44}, "Регистр не важен"_cp, "Регистр важен"_cp, !shown.IgnoreCase);
    ignoreBlanks_ =
        &InsertChoice({220, h - 84, w - 220, h - 44}, "Пробелы не важны"_cp, "Пробелы важны"_cp, !shown.IgnoreBlanks);
    yoAsE_ = &InsertChoice({w - 215, h - 84, w - 10, h - 44}, "Ё и Е различать"_cp, "Ё считать за Е"_cp, shown.YoAsE);
  }
  content.Focus();
  // Comes last, when the memos are bound and definition_ is set. At this point a virtual call
  // reaches this class's ReadInto; from the base constructor it would not.
  LoadItem();
}

TRadioButtons& TKindItemEditor::InsertChoice(const TRect& bounds, std::string_view first, std::string_view second,
                                             bool secondChosen) {
  TRadioButtons& buttons = Insert(
      std::make_unique<TRadioButtons>(bounds, std::vector<std::string>{std::string(first), std::string(second)}));
  buttons.SetValue(secondChosen ? 2 : 1);
  return buttons;
}

// An option without a group keeps its default from TKindOptions.
side::TKindOptions TKindItemEditor::Options() const {
  side::TKindOptions options;
  if (scoring_) options.Scoring = scoring_->Value() == 2 ? side::TScoring::kPartial : side::TScoring::kAllOrNothing;
  if (ignoreCase_) options.IgnoreCase = ignoreCase_->Value() == 1;
  if (ignoreBlanks_) options.IgnoreBlanks = ignoreBlanks_->Value() == 1;
  if (yoAsE_) options.YoAsE = yoAsE_->Value() == 2;
  return options;
}

// Gives one character for each group in a fixed order, the chosen button or "-" for an absent
// group. Matching with partial credit gives "2---"; typed answers with the first button chosen in
// each group give "-111". Equal strings mean equal choices.
std::string TKindItemEditor::OptionsState() const {
  std::string state;
  for (const TRadioButtons* buttons : {scoring_, ignoreCase_, ignoreBlanks_, yoAsE_})
    state.push_back(buttons ? static_cast<char>('0' + buttons->Value()) : '-');
  return state;
}

void TKindItemEditor::ReadInto(bank::ItemData& data) {
  bank::ReadItem(Context.Folder, &Record(), data, bank::kMessageEditorMode);
  // Replaces the answers text read from the old files with the lines of the definition, the form
  // that PrepareStore parses. A new item starts with no lines.
  data.Answers = definition_ ? side::KindLines(*definition_) : std::string();
}

bool TKindItemEditor::PrepareStore(bank::ItemData& data) {
  // Gives either the definition or the text of a fault. Both refusals below return before the
  // record or the data is touched, so the teacher's lines stay for correction.
  std::variant<side::TItemKind, std::string> made = side::KindFromLines(kind_, data.Answers, Options());
  if (const std::string* fault = std::get_if<std::string>(&made)) {
    MessageBox(Context.Program, std::string("Вопрос не сохранён: "_cp) + *fault + ".", mfError | mfOKButton);
    return false;
  }
  side::TItemKind& kind = std::get<side::TItemKind>(made);
  const std::optional<side::TStoredForm> form = side::StoredFormOf(kind);
  if (!form) {
    MessageBox(Context.Program,
               "Вопрос не сохранён: он не помещается в файлы вопросов (строка варианта длиннее 255 знаков, все "
               "варианты вместе - длиннее 1024 знаков, или вариант начинается со знака \"+\")."_cp,
               mfError | mfOKButton);
    return false;
  }
  Record().Kind = form->Kind;
  data.Answers.clear();
  (form->Kind == bank::kChoiceItem ? data.Answers : data.Answer) = form->AnswerPart;
  // AfterStore needs the id, as StoreItemKind refuses a record without one. An id already there is
  // kept, since the item's side data is found by it.
  if (!side::ItemIdOf(Record())) side::GiveFreshItemId(Context.Index, Record(), Context.Random);
  definition_ = std::move(kind);
  return true;
}

void TKindItemEditor::AfterStore() {
  if (!definition_) return;
  // The item itself is already stored here, so a fault of the side file is reported and undoes
  // nothing.
  if (const std::optional<std::string> fault = StoreItemKind(Context.Folder, Record(), *definition_))
    MessageBox(Context.Program, *fault, mfError | mfOKButton);
}

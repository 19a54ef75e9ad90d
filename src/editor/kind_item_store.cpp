/*
 * Turns an editor's lines into the old form of an item and later records its definition, in two
 * calls made around the storing of the item itself. PrepareKindStore checks the lines and then the
 * stored form before it changes anything; the caller keeps the definition it returns and passes it
 * to StoreKindDefinition afterwards.
 */
#include "editor/kind_item_store.h"

#include <string>
#include <variant>

#include "data/side/item_downgrade.h"
#include "data/side/item_ids.h"
#include "editor/item_side_update.h"
#include "platform/cp866.h"
#include "toolkit/message_box.h"

std::optional<side::TItemKind> PrepareKindStore(TEditorContext& context, bank::TIndexRecord& record,
                                                side::TNewKind kind, const side::TKindOptions& options,
                                                bank::ItemData& data) {
  std::variant<side::TItemKind, std::string> made = side::KindFromLines(kind, data.Answers, options);
  if (const std::string* fault = std::get_if<std::string>(&made)) {
    MessageBox(context.Program, std::string("Вопрос не сохранён: "_cp) + *fault + ".", mfError | mfOKButton);
    return std::nullopt;
  }
  side::TItemKind& definition = std::get<side::TItemKind>(made);
  const std::optional<side::TStoredForm> form = side::StoredFormOf(definition);
  if (!form) {
    MessageBox(context.Program,
               "Вопрос не сохранён: он не помещается в файлы вопросов (строка варианта длиннее 255 знаков, все "
               "варианты вместе - длиннее 1024 знаков, или вариант начинается со знака \"+\")."_cp,
               mfError | mfOKButton);
    return std::nullopt;
  }
  record.Kind = form->Kind;
  // Only one of the two texts receives the stored form, so both are emptied first: a choice item
  // leaves Answer empty, a fixed answer leaves Answers empty.
  data.Answers.clear();
  data.Answer.clear();
  (form->Kind == bank::kChoiceItem ? data.Answers : data.Answer) = form->AnswerPart;
  // The id must be in the record before StoreKindDefinition runs, because the definition is filed
  // under it.
  if (!side::ItemIdOf(record)) side::GiveFreshItemId(context.Index, record, context.Random);
  // The name is a reference into the variant, so without the move the definition would be copied.
  return std::move(definition);
}

void StoreKindDefinition(TEditorContext& context, const bank::TIndexRecord& record, const side::TItemKind& kind) {
  if (const std::optional<std::string> fault = StoreItemKind(context.Folder, record, kind))
    MessageBox(context.Program, *fault, mfError | mfOKButton);
}

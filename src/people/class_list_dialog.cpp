#include "people/class_list_dialog.h"

#include "data/people/pupil_list.h"
#include "people/deletion_questions.h"
#include "people/name_prompt.h"
#include "platform/cp866.h"

TClassListDialog::TClassListDialog(TPeopleContext& context)
    : TNameListDialog(std::string("Классы (группы)"_cp), context.Modes, help::TTopic::kClassList,
                      help::TTopic::kClassListEditing,
                      "\x03Классов пока нет.\r\x03Классы добавляет\r\x03учитель в режиме\r\x03учителя."_cp),
      context_(context) {
  context_.Classes = people::LoadClassList(context_.Folder);
  Refresh(0);
}

std::vector<std::string> TClassListDialog::Names() const {
  std::vector<std::string> names;
  for (const auto& item : context_.Classes) names.push_back(item.Name);
  return names;
}

void TClassListDialog::Pick(std::size_t index) {
  const auto& item = context_.Classes.At(index);
  context_.Selection.CurrentClassName = item.Name;
  context_.Selection.CurrentClassNumber = item.Number;
}

std::optional<people::TAddResult> TClassListDialog::AddNew() {
  if (!Owner()) return std::nullopt;
  const auto name = AskForName(*Owner(), "Укажите название класса или группы"_cp);
  if (!name) return std::nullopt;
  if (name->empty()) return people::TAddResult{people::TAddStatus::kNotSaved};
  auto item = people::NewClassItem(context_.Classes, *name);
  if (!item) return people::TAddResult{people::TAddStatus::kNoFreeNumber};
  return people::AddClass(context_.Folder, context_.Classes, std::move(*item));
}

bool TClassListDialog::Delete(std::size_t index) {
  return people::DeleteClass(context_.Folder, context_.Classes, index);
}

std::string TClassListDialog::DeleteQuestion(std::size_t index) const {
  const auto& item = context_.Classes.At(index);
  return people::DeleteClassQuestion(item.Name, people::CountPupils(context_.Folder, item.Number));
}

/*
 * Supplies the base list dialog with the pupils of the selected class, held in `entries_` and
 * changed together with the class's file. The class number is read from the shared selection at
 * each load, addition and deletion, so the selection must stay on this class while the dialog is
 * open. The PIN keys are taken out before the base class sees the event.
 */
#include "people/pupil_list_dialog.h"

#include "kit/commands.h"
#include "people/name_prompt.h"
#include "platform/cp866.h"

TPupilListDialog::TPupilListDialog(TPeopleContext& context, TPinActions* pins)
    : TNameListDialog(context.Selection.CurrentClassName, context.Modes, help::TTopic::kPupilList,
                      help::TTopic::kPupilListEditing,
                      "\x03В этом классе пока\r\x03нет учеников. Их\r\x03добавляет учитель в\r\x03режиме учителя."_cp),
      context_(context),
      pins_(pins),
      entries_(people::LoadPupilList(context.Folder, context.Selection.CurrentClassNumber)) {
  // By now `entries_` is loaded and virtual calls reach this class; neither holds while the base
  // constructor runs.
  Refresh(0);
}

std::vector<std::string> TPupilListDialog::Names() const { return {entries_.begin(), entries_.end()}; }

void TPupilListDialog::Pick(std::size_t index) {
  context_.Selection.CurrentPupilName = entries_.At(index).substr(0, people::kMaxNameLength);
}

std::optional<people::TAddResult> TPupilListDialog::AddNew() {
  if (!Owner()) return std::nullopt;
  auto name = AskForName(*Owner(), "Укажите фамилию и инициалы ученика"_cp);
  if (!name) return std::nullopt;
  return people::AddPupil(context_.Folder, context_.Selection.CurrentClassNumber, entries_, std::move(*name));
}

bool TPupilListDialog::Delete(std::size_t index) {
  // Copied because DeletePupil removes the entry, while the PIN is dropped only after that has
  // succeeded.
  const std::string pupil = entries_.At(index);
  if (!people::DeletePupil(context_.Folder, context_.Selection.CurrentClassNumber, entries_, index)) return false;
  if (pins_) pins_->PupilDeleted(pupil);
  return true;
}

void TPupilListDialog::HandleEvent(TEvent& event) {
  const bool classPins = event.IsKey(kbF7) || event.IsCommand(cmClassPins);
  const bool resetPin = event.IsKey(kbF8) || event.IsCommand(cmResetPin);
  if (pins_ && context_.Modes.TeacherMode && (classPins || resetPin)) {
    const int focused = FocusedIndex();
    if (classPins)
      pins_->ClassPins();
    else if (focused >= 0)
      pins_->ResetPin(entries_.At(static_cast<std::size_t>(focused)));
    // Also reached when no pupil is in focus: F8 is then used up without effect.
    ClearEvent(event);
    return;
  }
  TNameListDialog::HandleEvent(event);
}

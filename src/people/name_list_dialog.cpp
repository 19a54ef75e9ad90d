#include "people/name_list_dialog.h"

#include "kit/commands.h"
#include "kit/help_topic.h"
#include "people/deletion_questions.h"
#include "platform/cp866.h"
#include "toolkit/message_box.h"
#include "toolkit/program.h"

namespace {

// Tells the teacher that a change could not be written to the data folder.
void ReportNotSaved(TView& view, people::TAddStatus status) {
  std::string_view text = "Изменение не сохранено: не удалось записать файл."_cp;
  if (status == people::TAddStatus::kUnreadable)
    text = "Изменение не сохранено: файл списка есть, но его нельзя прочитать."_cp;
  else if (status == people::TAddStatus::kNoFreeNumber)
    text = "Класс не добавлен: заняты все 65535 номеров классов."_cp;
  else if (status == people::TAddStatus::kNotLocked)
    text = "Изменение не сохранено: файл списка занят другой программой, или в папке данных не работают блокировки."_cp;
  if (TProgram* program = view.Program()) MessageBox(*program, text, mfError | mfOKButton);
}

}  // namespace

TNameListDialog::TNameListDialog(std::string title, const TModes& modes, help::TTopic choosing, help::TTopic editing,
                                 std::string_view emptyNote)
    : TDialog(260, 390, std::move(title)), modes_(modes) {
  SetHelpTopic(*this, modes.TeacherMode ? editing : choosing);
  list_ = &Insert(std::make_unique<TListBox>(TRect{10, 10, 240, 380}));
  // Centred over the middle of the list, on its white.
  emptyNote_ = &Insert(std::make_unique<TStaticText>(TRect{14, 150, 236, 230}, std::string(emptyNote)));
  emptyNote_->SetState(sfVisible, false);
  list_->Focus();
}

void TNameListDialog::Refresh(int focused) {
  auto names = Names();
  const int last = static_cast<int>(names.size()) - 1;
  emptyNote_->SetState(sfVisible, names.empty() && !modes_.TeacherConfirmed);
  list_->SetList(std::move(names), std::max(0, std::min(focused, last)));
}

int TNameListDialog::FocusedIndex() const { return list_->Focused(); }

void TNameListDialog::InsertName() {
  const auto result = AddNew();
  if (!result) return;
  if (result->Status != people::TAddStatus::kAdded && result->Status != people::TAddStatus::kAlreadyListed) {
    ReportNotSaved(*this, result->Status);
    return;
  }
  Refresh(static_cast<int>(result->Index));
}

void TNameListDialog::DeleteFocused() {
  const int focused = list_->Focused();
  if (focused < 0) return;
  TProgram* program = Program();
  if (!program) return;
  const std::string question = DeleteQuestion(static_cast<std::size_t>(focused));
  if (MessageBox(*program, question, mfConfirmation | mfYesCancel | mfLastIsDefault) != cmYes) return;
  if (!Delete(static_cast<std::size_t>(focused))) {
    ReportNotSaved(*this, people::TAddStatus::kNotSaved);
    return;
  }
  Refresh(focused);
}

std::string TNameListDialog::DeleteQuestion(std::size_t index) const {
  return people::DeleteNameQuestion(list_->Items()[index]);
}

bool TNameListDialog::OnEnter() {
  // With nothing focused the key is still answered with true, but the dialog stays open.
  if (list_->Focused() >= 0) {
    Pick(static_cast<std::size_t>(list_->Focused()));
    EndModal(cmOK);
  }
  return true;
}

void TNameListDialog::HandleEvent(TEvent& event) {
  if (modes_.TeacherMode && (event.IsKey(kbIns) || event.IsCommand(cmAddName))) {
    InsertName();
    ClearEvent(event);
    return;
  }
  if (modes_.TeacherMode && (event.IsKey(kbDel) || event.IsCommand(cmDeleteName)) && list_->Focused() >= 0) {
    DeleteFocused();
    ClearEvent(event);
    return;
  }
  TDialog::HandleEvent(event);
}

/*
 * Leads the teacher's PIN requests through message boxes to the `side::` functions that change the
 * PINs, for the class the shared selection names. ClassPins reads the present state and goes on to
 * Issue or SwitchOff; ResetPin and PupilDeleted act on one pupil. New PINs pass from the change
 * straight to ShowPinSheet and are not kept in this object. A change that fails ends in
 * TellNotDone.
 */
#include "pins/class_pins_editor.h"

#include "data/people/pupil_list.h"
#include "pins/pin_length_prompt.h"
#include "pins/pin_sheet_dialog.h"
#include "platform/cp866.h"
#include "text/formatter.h"
#include "toolkit/message_box.h"

namespace {

// Any result other than kNotLocked and kNotOn is told as a failed write.
void TellNotDone(TProgram& program, side::TPinChange change) {
  std::string_view text = "PIN-коды не изменены: не удалось записать файл."_cp;
  if (change == side::TPinChange::kNotLocked)
    text = "PIN-коды не изменены: файл занят другой программой, или в папке данных не работают блокировки."_cp;
  else if (change == side::TPinChange::kNotOn)
    text = "У класса нет PIN-кодов: включите их клавишей F7."_cp;
  MessageBox(program, text, mfError | mfOKButton);
}

}  // namespace

void TClassPinsEditor::ClassPins() {
  TProgram& program = printing_.Program;
  const TCurrentSelection& selection = people_.Selection;
  const side::TClassPins pins =
      side::ReadClassPins(people_.Folder, selection.CurrentClassNumber, selection.CurrentClassName);
  if (!pins.InForce()) {
    std::string text = FormatStr("Включить PIN-коды для класса %s?\rКаждый ученик получит свой PIN-код."_cp,
                                 {selection.CurrentClassName});
    // Refused PINs land in this branch when they are not in force; the question then names the
    // problem, but a yes leads to the same Issue.
    if (pins.Refused()) text = FormatStr("%s.\rВыдать PIN-коды заново?"_cp, {pins.Problem});
    if (MessageBox(program, text, mfConfirmation | mfYesCancel, {.Yes = "~В~ключить"_cp}) == cmYes) Issue();
    return;
  }
  const std::string text =
      FormatStr("У класса %s PIN-коды из %d цифр.\rВыдать всем ученикам новые PIN-коды\rили выключить PIN-коды?"_cp,
                {selection.CurrentClassName, pins.Digits});
  const TCommand chosen = MessageBox(program, text, mfConfirmation | mfYesNo | mfCancelButton | mfLastIsDefault,
                                     {.Yes = "~Н~овые"_cp, .No = "В~ы~ключить"_cp});
  // Any answer other than cmYes and cmNo passes both tests and leaves the PINs as they are.
  if (chosen == cmYes) Issue();
  if (chosen == cmNo) SwitchOff();
}

void TClassPinsEditor::Issue() {
  TProgram& program = printing_.Program;
  // Asked before anything is changed, so giving up here keeps the present state.
  const std::optional<std::size_t> digits = AskPinLength(program);
  if (!digits) return;
  const TCurrentSelection& selection = people_.Selection;
  // Read from the file, since this object has no access to the list the dialog shows.
  const people::TPupilCollection pupils = people::LoadPupilList(people_.Folder, selection.CurrentClassNumber);
  std::vector<side::TIssuedPin> issued;
  const side::TPinChange change =
      side::IssuePins(people_.Folder, selection.CurrentClassNumber, selection.CurrentClassName,
                      {pupils.begin(), pupils.end()}, *digits, issued);
  // The sheet is reached only after kDone, so a change that failed shows no PINs.
  if (change != side::TPinChange::kDone) return TellNotDone(program, change);
  ShowPinSheet(printing_, selection.CurrentClassName, std::move(issued));
}

void TClassPinsEditor::SwitchOff() {
  // RemovePins returns only a bool, so there is no finer reason to tell than a failed write.
  if (!side::RemovePins(people_.Folder, people_.Selection.CurrentClassNumber))
    TellNotDone(printing_.Program, side::TPinChange::kNotSaved);
}

void TClassPinsEditor::ResetPin(const std::string& pupil) {
  TProgram& program = printing_.Program;
  const TCurrentSelection& selection = people_.Selection;
  // Nothing to ask about when the class has no PINs to give.
  if (!side::ReadClassPins(people_.Folder, selection.CurrentClassNumber, selection.CurrentClassName).InForce())
    return TellNotDone(program, side::TPinChange::kNotOn);
  if (MessageBox(program, FormatStr("Выдать ученику %s новый PIN-код?"_cp, {pupil}),
                 mfConfirmation | mfYesCancel | mfLastIsDefault) != cmYes)
    return;
  side::TIssuedPin issued;
  // The `side::` is needed: inside the class the bare name would find this method.
  const side::TPinChange change =
      side::ResetPin(people_.Folder, selection.CurrentClassNumber, selection.CurrentClassName, pupil, issued);
  // The state may have changed while the question was open, so the result of the change itself
  // decides.
  if (change != side::TPinChange::kDone) return TellNotDone(program, change);
  ShowPinSheet(printing_, selection.CurrentClassName, {std::move(issued)});
}

void TClassPinsEditor::PupilDeleted(const std::string& pupil) {
  const TCurrentSelection& selection = people_.Selection;
  const side::TPinChange change =
      side::ForgetPin(people_.Folder, selection.CurrentClassNumber, selection.CurrentClassName, pupil);
  // TPupilListDialog::Delete calls this after the pupil has left the file, so a failure is told
  // but the deletion stands.
  if (change != side::TPinChange::kDone) TellNotDone(printing_.Program, change);
}

/*
 * Decides whether the pupil goes on to the tests, by a row of checks that each return as soon as
 * the answer is known. The class's PINs are read once, and the tries are compared with that one
 * reading. Each refusal here is told in a box before the function returns.
 */
#include "session/pin_gate.h"

#include "data/session/journal_names.h"
#include "data/session/log_stamp.h"
#include "data/side/pin_refusals.h"
#include "data/side/pupil_pins.h"
#include "platform/cp866.h"
#include "session/pin_dialog.h"
#include "text/formatter.h"
#include "toolkit/message_box.h"

TPinGate PassPinGate(TSessionContext& context) {
  if (context.Modes.TeacherConfirmed) return TPinGate::kPass;
  const TCurrentSelection& selection = context.Selection;
  const side::TClassPins pins =
      side::ReadClassPins(context.Folder, selection.CurrentClassNumber, selection.CurrentClassName);
  // Asked before InForce(), so that a class whose PINs could not be read is turned away and not
  // taken for one without PINs.
  if (pins.Refused()) {
    MessageBox(context.Program,
               FormatStr("В класс %s сейчас войти нельзя: %s.\rПозовите учителя."_cp,
                         {selection.CurrentClassName, pins.Problem}),
               mfError | mfOKButton);
    return TPinGate::kClasses;
  }
  if (!pins.InForce()) return TPinGate::kPass;
  const std::string& pupil = selection.CurrentPupilName;
  if (!pins.Has(pupil)) {
    MessageBox(context.Program, "У вас ещё нет PIN-кода.\rПопросите его у учителя."_cp, mfError | mfOKButton);
    return TPinGate::kNames;
  }
  for (int triesLeft = side::kPinTries; triesLeft > 0; --triesLeft) {
    // A new dialog for each try starts with an empty line and says the number of tries now left.
    TPinDialog prompt(pupil, triesLeft);
    if (context.Program.Desktop().ExecView(prompt) != cmOK) return TPinGate::kNames;
    if (pins.Matches(pupil, prompt.Text())) return TPinGate::kPass;
  }
  // Reached when the loop has run out, so one note stands for the whole round of tries.
  side::NotePinRefusal(context.Folder, {selection.CurrentClassName, pupil, session::ThisComputerName(),
                                        session::StampOf(context.Clock.Read())});
  MessageBox(context.Program, "PIN-код набран неверно три раза.\rВыберите своё имя ещё раз."_cp, mfError | mfOKButton);
  return TPinGate::kNames;
}

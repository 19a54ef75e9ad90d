/*
 * Builds the number prompt with the caption and help topic of a test number; Ask runs a fresh one
 * per call.
 */
#include "editor/test_number_dialog.h"

#include "kit/help_topic.h"
#include "platform/cp866.h"

TTestNumberDialog::TTestNumberDialog()
    : TNumberPrompt(370, wfClose, {20, 25, 320, 45}, "Введите номер контрольной работы"_cp, {320, 21, 340, 38}) {
  SetHelpTopic(*this, help::TTopic::kTestNumber);
}

std::optional<std::uint8_t> TTestNumberDialog::Ask(TGroup& owner) {
  TTestNumberDialog dialog;
  return Run(owner, dialog);
}

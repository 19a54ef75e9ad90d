/*
 * Asks for the teacher password once and reports the verdict as the dialog's result; the password
 * object is held by reference and must outlive the dialog.
 */
#include "shell/password_dialog.h"

#include "kit/help_topic.h"
#include "kit/prompt_layout.h"
#include "platform/cp866.h"
#include "shell/password_line.h"

TPasswordDialog::TPasswordDialog(const shell::TTeacherPassword& password)
    : TDialog(270, 80, std::string("ПАРОЛЬ"_cp), wfClose), password_(password) {
  SetHelpTopic(*this, help::TTopic::kPassword);
  const TRect box{155, 21, 240, 38};
  line_ = static_cast<TPasswordLine*>(&InsertPromptLine(*this, {20, 25, 150, 45}, "Наберите пароль"_cp, box,
                                                        std::make_unique<TPasswordLine>(LineInBox(box), 10)));
}

// A wrong password also closes the prompt, so another try needs a new dialog.
bool TPasswordDialog::OnEnter() {
  EndModal(password_.CheckTeacherPassword(line_->Text()) ? cmOK : cmCancel);
  return true;
}

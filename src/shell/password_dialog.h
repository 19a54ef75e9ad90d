// The teacher password prompt of start-up. Ends with cmOK when the typed
// password is the stored one, with cmCancel otherwise.
#pragma once

#include "data/teacher_password.h"
#include "toolkit/window.h"

class TPasswordLine;

class TPasswordDialog : public TDialog {
 public:
  explicit TPasswordDialog(const shell::TTeacherPassword& password);

 protected:
  bool OnEnter() override;

 private:
  const shell::TTeacherPassword& password_;
  TPasswordLine* line_;
};

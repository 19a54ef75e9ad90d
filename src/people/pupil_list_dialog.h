// The pupils of the current class: picks the current pupil and, in teacher
// mode, adds and deletes pupils; in the pupil editor, given the PIN actions,
// F7 and F8 reach the class's PINs (pin_actions.h).
#pragma once

#include "data/people/pupil_list.h"
#include "people/name_list_dialog.h"
#include "people/people_context.h"
#include "people/pin_actions.h"

class TPupilListDialog : public TNameListDialog {
 public:
  // Loads the pupil file of CurrentClassNumber; titled with CurrentClassName.
  explicit TPupilListDialog(TPeopleContext& context, TPinActions* pins = nullptr);
  void HandleEvent(TEvent& event) override;

 protected:
  std::vector<std::string> Names() const override;
  void Pick(std::size_t index) override;
  std::optional<people::TAddResult> AddNew() override;
  bool Delete(std::size_t index) override;

 private:
  TPeopleContext& context_;
  TPinActions* pins_;
  people::TPupilCollection entries_;
};

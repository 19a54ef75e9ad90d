// The pupils of the current class: picks the current pupil and, in teacher
// mode, adds and deletes pupils.
#pragma once

#include "data/people/pupil_list.h"
#include "people/name_list_dialog.h"
#include "people/people_context.h"

class TPupilListDialog : public TNameListDialog {
 public:
  // Loads the pupil file of CurrentClassNumber; titled with CurrentClassName.
  explicit TPupilListDialog(TPeopleContext& context);

 protected:
  std::vector<std::string> Names() const override;
  void Pick(std::size_t index) override;
  std::optional<people::TAddResult> AddNew() override;
  bool Delete(std::size_t index) override;

 private:
  TPeopleContext& context_;
  people::TPupilCollection entries_;
};

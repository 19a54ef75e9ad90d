// The class list: picks the current class and, in teacher mode, adds and
// deletes classes (with their pupil files).
#pragma once

#include "people/name_list_dialog.h"
#include "people/people_context.h"

class TClassListDialog : public TNameListDialog {
 public:
  // Reloads the program's class collection from Class.dat.
  explicit TClassListDialog(TPeopleContext& context);

 protected:
  std::vector<std::string> Names() const override;
  void Pick(std::size_t index) override;
  std::optional<people::TAddResult> AddNew() override;
  bool Delete(std::size_t index) override;
  std::string DeleteQuestion(std::size_t index) const override;

 private:
  TPeopleContext& context_;
};

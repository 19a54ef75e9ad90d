// The common form of the class list and the pupil list: a 260 x 390 dialog
// holding one list box of names, which serves as chooser and, in teacher mode,
// as editor. Enter picks the focused name (cmOK), Esc gives up (cmCancel);
// while TeacherMode is set Ins adds a name and Del deletes the focused one
// after a confirmation, which opens on "Отмена" so that a stray Enter keeps it. A change that cannot be saved is
// reported and leaves the list as it was. The status line shows Ins and Del
// there, and a click on them does what the keys do.
//
// A pupil who finds the list empty is told that the teacher fills it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/people/name_list.h"
#include "help/help_topics.h"
#include "kit/app_state.h"
#include "toolkit/list_box.h"
#include "toolkit/static_text.h"
#include "toolkit/window.h"

class TNameListDialog : public TDialog {
 public:
  // The topics of the help: choosing only, and editing in teacher mode;
  // `emptyNote` (cp866) is what a pupil reads over an empty list.
  TNameListDialog(std::string title, const TModes& modes, help::TTopic choosing, help::TTopic editing,
                  std::string_view emptyNote);
  void HandleEvent(TEvent& event) override;

 protected:
  bool OnEnter() override;

  // The names in list order, and what each action does to the data.
  virtual std::vector<std::string> Names() const = 0;
  virtual void Pick(std::size_t index) = 0;
  // Asks for a new name and adds it; nothing when the user gave up.
  virtual std::optional<people::TAddResult> AddNew() = 0;
  virtual bool Delete(std::size_t index) = 0;
  // The question asked before the name at `index` is deleted (cp866).
  virtual std::string DeleteQuestion(std::size_t index) const;

  // Shows the names, the focus on `focused` (clamped to the list).
  void Refresh(int focused);
  // The name in focus; -1 when the list is empty.
  int FocusedIndex() const;

 private:
  void InsertName();
  void DeleteFocused();

  const TModes& modes_;
  TListBox* list_;
  TStaticText* emptyNote_;
};

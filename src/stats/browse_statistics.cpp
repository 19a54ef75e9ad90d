#include "stats/browse_statistics.h"

#include "kit/test_chooser.h"
#include "people/class_list_dialog.h"
#include "session/test_choices.h"
#include "stats/results_dialog.h"

namespace {

// Teacher rights are lowered for the time of the class list.
class TTeacherModeLowered {
 public:
  explicit TTeacherModeLowered(TModes& modes) : modes_(modes), saved_(modes.TeacherMode) { modes.TeacherMode = false; }
  ~TTeacherModeLowered() { modes_.TeacherMode = saved_; }
  TTeacherModeLowered(const TTeacherModeLowered&) = delete;
  TTeacherModeLowered& operator=(const TTeacherModeLowered&) = delete;

 private:
  TModes& modes_;
  bool saved_;
};

// Runs the class list; true when it made a class the current one.
bool ClassChosen(TStatsContext& context) {
  const TTeacherModeLowered lowered(context.Modes);
  TClassListDialog classes(context.People);
  return context.Program.Desktop().ExecView(classes) == cmOK;
}

}  // namespace

void BrowseStatistics(TStatsContext& context) {
  TGroup& desktop = context.Program.Desktop();
  while (ClassChosen(context)) {
    while (const std::optional<std::uint8_t> test =
               TTestChooser::Choose(desktop, TitledTestChoices(context.Index, context.Sides, context.Folder))) {
      TResultsDialog results(context, *test);
      desktop.ExecView(results);
    }
  }
}

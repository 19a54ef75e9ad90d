#include "stats/browse_statistics.h"

#include "kit/test_chooser.h"
#include "people/class_list_dialog.h"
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

std::uint16_t ChooseClass(TStatsContext& context) {
  const TTeacherModeLowered lowered(context.modes);
  TClassListDialog classes(context.people);
  return context.program.Desktop().ExecView(classes);
}

}  // namespace

void BrowseStatistics(TStatsContext& context) {
  TGroup& desktop = context.program.Desktop();
  while (true) {
    if (ChooseClass(context) != cmOK) {
      context.menus.ShowMainMenu();
      return;
    }
    while (true) {
      const int test = TTestChooser::Choose(desktop, context.index);
      if (test < 0) break;
      TResultsDialog results(context, static_cast<std::uint8_t>(test));
      desktop.ExecView(results);
    }
  }
}

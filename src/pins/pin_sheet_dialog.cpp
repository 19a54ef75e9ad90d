/*
 * Lists freshly issued PINs in a dialog and prints them as slips on request. ShowPinSheet builds
 * the dialog on the stack and hands it to the desktop; the constructor fills the list from the
 * stored PINs, and the same stored PINs feed the slips when F5 arrives.
 */
#include "pins/pin_sheet_dialog.h"

#include "kit/help_topic.h"
#include "pins/pin_slips.h"
#include "platform/cp866.h"
#include "stats/print_reports.h"
#include "text/formatter.h"
#include "toolkit/input_box.h"
#include "toolkit/list_box.h"
#include "toolkit/program.h"
#include "toolkit/static_text.h"

namespace {

constexpr TRect kList{14, 12, 346, 12 + 1 + 16 * kCellHeight};

}  // namespace

// The title is formatted before className_ takes the parameter's text, since the base is
// initialised ahead of the members. The rows are read from issued_ because the parameter has been
// moved from by then.
TPinSheetDialog::TPinSheetDialog(TStatsContext& context, std::string className, std::vector<side::TIssuedPin> issued)
    : TDialog(360, 340, FormatStr("PIN-коды класса %s"_cp, {className})),
      context_(context),
      className_(std::move(className)),
      issued_(std::move(issued)) {
  SetHelpTopic(*this, help::TTopic::kPinSheet);
  std::vector<std::string> rows;
  for (const side::TIssuedPin& pin : issued_) rows.push_back(FormatStr("%-30s %s", {pin.Pupil, pin.Pin}));
  Insert(std::make_unique<TSunkenFrame>(kList.Grown(4, 3)));
  Insert(std::make_unique<TListBox>(kList)).SetList(std::move(rows));
  Insert(std::make_unique<TStaticText>(
      TRect{14, kList.B.Y + 8, 346, kList.B.Y + 8 + 2 * kCellHeight},
      std::string("Больше эти PIN-коды не покажут: F5 - печать\rлистков для учеников, Esc - закрыть."_cp)));
}

void TPinSheetDialog::HandleEvent(TEvent& event) {
  if (event.IsKey(kbF5)) {
    stats::PrintReport(context_, {className_, 0}, pins::PinSlipLines(className_, issued_));
    ClearEvent(event);
    return;
  }
  TDialog::HandleEvent(event);
}

void ShowPinSheet(TStatsContext& context, const std::string& className, std::vector<side::TIssuedPin> issued) {
  TPinSheetDialog sheet(context, className, std::move(issued));
  context.Program.Desktop().ExecView(sheet);
}

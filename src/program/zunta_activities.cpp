#include "program/zunta_activities.h"

#include "bank/item_packing.h"
#include "people/pupil_editor.h"
#include "platform/cp866.h"
#include "session/take_test.h"
#include "stats/browse_statistics.h"
#include "toolkit/message_box.h"

TZuntaActivities::TZuntaActivities(TTestingApp& app, TAppContext& context)
    : app_(app), context_(context), people_{context.folder, context.modes, context.selection, context.classes} {}

void TZuntaActivities::TakeTest() {
  TSessionContext session{.program = app_,
                          .menus = app_,
                          .folder = context_.folder,
                          .clock = context_.clock,
                          .random = context_.random,
                          .modes = context_.modes,
                          .selection = context_.selection,
                          .index = context_.index,
                          .people = people_};
  ::TakeTest(session);
}

// The item editor is not part of this version yet; its menu item leads back
// to the main menu.
void TZuntaActivities::EditTest() { app_.ShowMainMenu(); }

void TZuntaActivities::BrowseStatistics() {
  TStatsContext statistics{.program = app_,
                           .menus = app_,
                           .folder = context_.folder,
                           .modes = context_.modes,
                           .selection = context_.selection,
                           .index = context_.index,
                           .people = people_,
                           .printer = *context_.printer};
  ::BrowseStatistics(statistics);
}

void TZuntaActivities::PupilEditor() { RunPupilEditor(app_.Desktop(), people_); }

void TZuntaActivities::PackItemTexts() {
  if (!bank::PackItemTexts(context_.folder, context_.index))
    MessageBox(app_, "Упаковать вопросы не удалось; банк вопросов остался прежним."_cp, mfError | mfOKButton);
}

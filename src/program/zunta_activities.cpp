#include "program/zunta_activities.h"

#include "bank/item_packing.h"
#include "editor/edit_test.h"
#include "people/pupil_editor.h"
#include "platform/cp866.h"
#include "session/take_test.h"
#include "toolkit/message_box.h"

void TZuntaActivities::TakeTest() {
  TSessionContext context{app_, index_, random_, people_};
  ::TakeTest(context);
}

void TZuntaActivities::EditTest() {
  TEditorContext context{app_, index_, people_.folder};
  ::EditTest(context);
}

// The statistics are not part of this version yet; its menu item leads back
// to the main menu.

void TZuntaActivities::BrowseStatistics() { app_.ShowMainMenu(); }

void TZuntaActivities::PupilEditor() { RunPupilEditor(app_.Desktop(), people_); }

void TZuntaActivities::PackItemTexts() {
  if (!bank::PackItemTexts(people_.folder, index_))
    MessageBox(app_, "Упаковать вопросы не удалось; банк вопросов остался прежним."_cp, mfError | mfOKButton);
}

/*
 * Alternates two modal lists; the pupil list is built only after cmOK, because its constructor
 * reads the selection.
 */
#include "people/pupil_editor.h"

#include "people/class_list_dialog.h"
#include "people/pupil_list_dialog.h"

void RunPupilEditor(TGroup& desktop, TPeopleContext& context, TPinActions* pins) {
  for (;;) {
    TClassListDialog classes(context);
    if (desktop.ExecView(classes) != cmOK) return;
    TPupilListDialog pupils(context, pins);
    desktop.ExecView(pupils);
  }
}

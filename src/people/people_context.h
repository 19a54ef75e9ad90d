// What the class and pupil dialogs work on: the data folder, the mode, the
// current selection they set, and the program's one class collection.
#pragma once

#include "data/people/class_list.h"
#include "kit/app_state.h"
#include "platform/data_folder.h"

struct TPeopleContext {
  platform::TDataFolder& Folder;
  TModes& Modes;
  TCurrentSelection& Selection;
  people::TClassCollection& Classes;
};

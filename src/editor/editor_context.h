// What the item editor works with: the program it runs on (the item-kind
// prompt covers the whole of it), the menus of the application, the data
// folder with the bank's two files, the item index, and the random numbers
// that give an item its id when it gets side data or a picture.
#pragma once

#include "data/bank/item_index.h"
#include "kit/app_menus.h"
#include "platform/data_folder.h"
#include "platform/random.h"
#include "toolkit/program.h"

struct TEditorContext {
  TProgram& Program;
  TAppMenus& Menus;
  platform::TDataFolder& Folder;
  bank::TItemIndex& Index;
  platform::TRandom& Random;
};

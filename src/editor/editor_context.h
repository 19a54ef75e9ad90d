// Everything the item editor works with: the application (for its popup
// menus and prompts), the item index and the folder of the bank's files.
#pragma once

#include "bank/item_index.h"
#include "platform/data_folder.h"
#include "shell/testing_app.h"

struct TEditorContext {
  TTestingApp& app;
  bank::TItemIndex& index;
  platform::DataFolder& folder;
};

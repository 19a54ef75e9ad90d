// Everything a test session works with.
#pragma once

#include "bank/item_index.h"
#include "people/people_context.h"
#include "platform/data_folder.h"
#include "platform/random.h"
#include "shell/testing_app.h"

struct TSessionContext {
  TTestingApp& app;
  bank::TItemIndex& index;
  platform::Random& random;
  TPeopleContext& people;
};

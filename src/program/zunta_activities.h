// The activities of the main menu, wired to their subsystems.
#pragma once

#include "bank/item_index.h"
#include "people/people_context.h"
#include "platform/printer.h"
#include "platform/random.h"
#include "shell/activities.h"
#include "shell/testing_app.h"
#include "stats/statistics_menus.h"

class TZuntaActivities final : public TActivities, public TStatisticsMenus {
 public:
  TZuntaActivities(TTestingApp& app, bank::TItemIndex& index, platform::Random& random, TPeopleContext& people,
                   platform::PrinterPort& printer)
      : app_(app), index_(index), random_(random), people_(people), printer_(printer) {}

  void TakeTest() override;
  void EditTest() override;
  void PupilEditor() override;
  void BrowseStatistics() override;
  void PackItemTexts() override;

  void ShowMainMenu() override { app_.ShowMainMenu(); }
  void ShowStatisticsMenu() override { app_.ShowStatisticsMenu(); }

 private:
  TTestingApp& app_;
  bank::TItemIndex& index_;
  platform::Random& random_;
  TPeopleContext& people_;
  platform::PrinterPort& printer_;
};

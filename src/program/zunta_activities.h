// The activities of the main menu, wired to their subsystems: each gets its
// parts of the program's context.
#pragma once

#include "people/people_context.h"
#include "program/app_context.h"
#include "shell/activities.h"
#include "shell/testing_app.h"

class TZuntaActivities final : public TActivities {
 public:
  TZuntaActivities(TTestingApp& app, TAppContext& context);

  void TakeTest() override;
  void EditTest() override;
  void PupilEditor() override;
  void BrowseStatistics() override;
  void PackItemTexts() override;

 private:
  TTestingApp& app_;
  TAppContext& context_;
  TPeopleContext people_;
  // The reports' printer when the program was given none.
};

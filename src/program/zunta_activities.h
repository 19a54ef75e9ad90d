// The activities of the main menu, wired to their subsystems: each gets its
// parts of the program's context. Packing the items and deleting the
// statistics, which have no dialogs of their own beyond message boxes, are
// done here.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "data/bank/bank_editing.h"
#include "editor/editor_context.h"
#include "people/people_context.h"
#include "pins/class_pins_editor.h"
#include "program/app_context.h"
#include "session/session_context.h"
#include "shell/activities.h"
#include "shell/testing_app.h"
#include "stats/stats_context.h"

class TZuntaActivities final : public TActivities {
 public:
  TZuntaActivities(TTestingApp& app, TAppContext& context);

  void TakeTest() override;
  void EditTest() override;
  void PupilEditor() override;
  void BrowseStatistics() override;
  void Monitor() override;
  void PackItemTexts() override;
  void DeleteStatistics() override;

 private:
  // On a shared folder one teacher at a time changes the bank: takes it for
  // as long as the result is kept. Nothing, after telling the teacher which
  // PC has the bank, when another one holds it.
  std::optional<bank::TBankEditing> TakeBank();
  // Holds off every session while it is held. Nothing, after telling the
  // teacher that `action` must wait until the pupils are done, while a
  // session runs on some PC.
  std::unique_ptr<platform::TFolderLock> LockOutSessions(std::string_view action);

  TTestingApp& app_;
  TAppContext& context_;
  // Each subsystem's part of the program's context, built once.
  TPeopleContext people_;
  TSessionContext session_;
  TStatsContext statistics_;
  TEditorContext editor_;
  TClassPinsEditor pins_;
};

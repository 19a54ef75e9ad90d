// The pupil editor's PIN actions (pin_actions.h) over the PIN files
// (pupil_pins.h): F7 on a class without PINs asks to switch them on and how
// many digits they have; on a class with PINs it offers to give them all
// anew or to switch them off; F8 gives one pupil a new PIN. New PINs are
// shown once (pin_sheet_dialog.h). Whatever could not be done is told.
#pragma once

#include "people/people_context.h"
#include "people/pin_actions.h"
#include "stats/stats_context.h"

class TClassPinsEditor final : public TPinActions {
 public:
  // `people` changes the files; `printing` prints the slips.
  TClassPinsEditor(TPeopleContext& people, TStatsContext& printing) : people_(people), printing_(printing) {}

  void ClassPins() override;
  void ResetPin(const std::string& pupil) override;
  void PupilDeleted(const std::string& pupil) override;

 private:
  void Issue();
  void SwitchOff();

  TPeopleContext& people_;
  TStatsContext& printing_;
};

// What the pupil editor does with the PINs of a class (pupil_pins.h), done
// by the layer that can print: F7 in the editor's pupil list switches the
// class's PINs on, gives them anew or switches them off; F8 gives the pupil
// in focus a new PIN; a pupil deleted loses his or her PIN.
#pragma once

#include <string>

class TPinActions {
 public:
  virtual ~TPinActions() = default;
  // For the class the selection names now.
  virtual void ClassPins() = 0;
  virtual void ResetPin(const std::string& pupil) = 0;
  virtual void PupilDeleted(const std::string& pupil) = 0;
};

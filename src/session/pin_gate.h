// The PIN gate between the name list and the test chooser: a pupil of a
// class whose PINs are in force (pupil_pins.h) enters the PIN given to the
// name picked. Three wrong PINs return to the list of names, and the third
// is noted for the teacher (pin_refusals.h); Esc returns there too. A class
// whose PIN file is damaged cannot be entered at all: the pupil is told so
// and to call the teacher. A pupil added to the class after its PINs were
// given has none yet and is sent to the teacher for one.
#pragma once

#include "session/session_context.h"

enum class TPinGate : std::uint8_t {
  kPass,     // no PIN asked, or the right one entered
  kNames,    // back to the list of names
  kClasses,  // the class cannot be entered: back to the list of classes
};

// The gate for the pupil the selection names now; always kPass in teacher mode.
TPinGate PassPinGate(TSessionContext& context);

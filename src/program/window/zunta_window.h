// The real window zunta asks for: titled ZUNTA, and in full screen when the
// environment variable ZUNTA_FULLSCREEN is "1" (useful in a school lab).
#pragma once

#include "toolkit/sdl/sdl_backend.h"

inline constexpr const char* kFullScreenVariable = "ZUNTA_FULLSCREEN";

// The options for a given value of ZUNTA_FULLSCREEN (null when it is unset).
TSdlOptions ZuntaWindowOptions(const char* fullScreenSetting);

// The options for the environment the program runs in.
TSdlOptions ZuntaWindowOptionsFromEnvironment();

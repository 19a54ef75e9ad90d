/*
 * Turns the text of a setting into window options; only exactly "1" gives full screen, so null, ""
 * and "true" do not.
 */
#include "program/window/zunta_window.h"

#include <cstdlib>
#include <string_view>

TSdlOptions ZuntaWindowOptions(const char* fullScreenSetting) {
  TSdlOptions options;
  options.Title = "ZUNTA";
  options.FullScreen = fullScreenSetting && std::string_view(fullScreenSetting) == "1";
  return options;
}

TSdlOptions ZuntaWindowOptionsFromEnvironment() { return ZuntaWindowOptions(std::getenv(kFullScreenVariable)); }

// The lines zunta writes to the console before and after its screen.
#pragma once

#include <string_view>

#include "platform/cp866.h"
#include "version.h"

inline constexpr std::string_view kUsageLine1 = "Неправильно указаны параметры."_cp;
inline constexpr std::string_view kUsageLine2 = "  Формат записи: ZUNTA /T[:пароль]"_cp;
inline constexpr std::string_view kSignOffLine = "ZUNTA, версия " ZUNTA_VERSION ": работа завершена."_cp;

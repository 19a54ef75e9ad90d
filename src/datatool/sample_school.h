// Builds a data folder from the readable description of a school in
// samples/school.txt: classes with their pupils and tests with their items,
// written through the program's own file code.
#pragma once

#include <string>
#include <string_view>

#include "platform/data_folder.h"

// `description` is UTF-8. False with a message in `error` (which names the
// line) when the description cannot be read or a file cannot be written.
bool BuildSampleSchool(std::string_view description, platform::TDataFolder& folder, std::string& error);

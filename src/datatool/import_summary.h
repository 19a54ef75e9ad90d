// What zunta-data import tells at its end, on standard output: how many
// questions of each reason were skipped (or keep the whole file out), then
// one line of how many were imported, left out and warned of.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datatool/gift_reader.h"
#include "datatool/test_import.h"

namespace datatool {

// A reason as the summary names it, cp866.
std::string_view SkipReasonLabel(TSkipReason reason);

// The summary lines, cp866.
std::vector<std::string> ImportSummary(const TImportResult& result, std::uint8_t test, TImportMode mode);

}  // namespace datatool

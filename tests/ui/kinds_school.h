// A school whose test 1 holds one item of each new kind, stored in the old
// files as the old items they stand for and defined in Test001.jsn under the
// ids their index records hold:
//
//   0 several right variants (3 points, partial): 2, 3, 4, 5; right 2 and 4
//   1 a number (1 point): 3.14 within 0.01
//   2 accepted typed answers (1 point): Москва, Moscow
//   3 ordering (3 points, partial): один, два, три
//   4 matching (2 points, partial): 2*2 - 4, 3*3 - 9
//
// Class 5A with the pupil Ivanov.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/zunta_harness.h"

namespace testing_support {

// The id of the item at `position` of test 1.
std::uint64_t KindsItemId(std::size_t position);
// The side file's text: the definitions, and `settings` (a JSON object's
// inside) when given.
std::string KindsSideFile(const std::string& settings = {});
// Builds the school in the harness's folder.
void BuildKindsSchool(TZuntaHarness& h, const std::string& settings = {});

}  // namespace testing_support

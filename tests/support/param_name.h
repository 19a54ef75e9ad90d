// Readable names for the cases of a parameterised test: the name is made from
// a case's description, so "/two_occurrences_the_first_counts" stands in the
// test's name instead of "/13".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testing_support {

// Letters and digits are kept; every other run of characters becomes one
// underscore, none at either end.
inline std::string ParamName(std::string_view description) {
  std::string name;
  bool gap = false;
  for (const char c : description) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!kept) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += c;
  }
  return name;
}

// The name generator for cases that carry their description in `what`.
struct NameFromWhat {
  template <class TCase>
  std::string operator()(const testing::TestParamInfo<TCase>& info) const {
    return ParamName(info.param.what);
  }
};

}  // namespace testing_support

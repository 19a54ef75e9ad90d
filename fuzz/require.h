// The fuzz targets' one check: a broken invariant stops the run at once, with
// a crash the fuzzer records together with the input that caused it.
#pragma once

namespace fuzzing {

inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace fuzzing

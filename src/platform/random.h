// The program's one pseudo-random generator. The same seed gives the same
// sequence on every machine, so tests can seed it and know what follows.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class TRandom {
 public:
  explicit TRandom(std::uint32_t seed) : engine_(seed) {}
  // A number from 0 to range - 1; range must be at least 1.
  std::uint32_t Below(std::uint32_t range) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(engine_()) * range) >> 32);
  }

 private:
  std::mt19937 engine_;
};

// A seed taken from the time of day, as the program uses at start-up.
std::uint32_t SeedFromTimeOfDay();

}  // namespace platform

// Date and time of day, taken together from one reading of the clock, and a
// monotonic millisecond count for timing double clicks.
#pragma once

#include <cstdint>

namespace platform {

struct TDate {
  std::uint16_t Year = 0, Month = 0, Day = 0;
};

struct TTimeOfDay {
  std::uint16_t Hour = 0, Minute = 0, Second = 0, Hundredths = 0;
};

// The date and the time of one moment.
struct TMoment {
  TDate Date;
  TTimeOfDay Time;
};

class TClock {
 public:
  virtual ~TClock() = default;
  // Date and time from one reading, so that a reading at midnight never
  // pairs one day's date with the next day's time.
  virtual TMoment Read() const = 0;
  TDate Today() const { return Read().Date; }
  TTimeOfDay Now() const { return Read().Time; }
  virtual std::uint64_t MonotonicMilliseconds() const = 0;
};

// The computer's local time.
class TSystemClock final : public TClock {
 public:
  TMoment Read() const override;
  std::uint64_t MonotonicMilliseconds() const override;
};

// A clock that shows what it is told; for tests.
class TFixedClock final : public TClock {
 public:
  TFixedClock(TDate date, TTimeOfDay time) : date_(date), time_(time) {}
  TMoment Read() const override { return {date_, time_}; }
  std::uint64_t MonotonicMilliseconds() const override { return milliseconds_; }
  void Set(TDate date, TTimeOfDay time) { date_ = date, time_ = time; }
  void Advance(std::uint64_t milliseconds) { milliseconds_ += milliseconds; }

 private:
  TDate date_;
  TTimeOfDay time_;
  std::uint64_t milliseconds_ = 0;
};

}  // namespace platform

// Date and time of day, taken together from one reading of the clock, and a
// monotonic millisecond count for timing double clicks.
#pragma once

#include <cstdint>

namespace platform {

struct Date {
  std::uint16_t year = 0, month = 0, day = 0;
};

struct TimeOfDay {
  std::uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The date and the time of one moment.
struct Moment {
  Date date;
  TimeOfDay time;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Date and time from one reading, so that a reading at midnight never
  // pairs one day's date with the next day's time.
  virtual Moment Read() const = 0;
  Date Today() const { return Read().date; }
  TimeOfDay Now() const { return Read().time; }
  virtual std::uint64_t MonotonicMilliseconds() const = 0;
};

// The computer's local time.
class SystemClock final : public Clock {
 public:
  Moment Read() const override;
  std::uint64_t MonotonicMilliseconds() const override;
};

// A clock that shows what it is told; for tests.
class FixedClock final : public Clock {
 public:
  FixedClock(Date date, TimeOfDay time) : date_(date), time_(time) {}
  Moment Read() const override { return {date_, time_}; }
  std::uint64_t MonotonicMilliseconds() const override { return milliseconds_; }
  void Set(Date date, TimeOfDay time) { date_ = date, time_ = time; }
  void Advance(std::uint64_t milliseconds) { milliseconds_ += milliseconds; }

 private:
  Date date_;
  TimeOfDay time_;
  std::uint64_t milliseconds_ = 0;
};

}  // namespace platform

// Date and time of day, read separately as the session log records them,
// and a monotonic millisecond count for timing double clicks.
#pragma once

#include <cstdint>

namespace platform {

struct Date {
  std::uint16_t year = 0, month = 0, day = 0;
};

struct TimeOfDay {
  std::uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date Today() const = 0;
  virtual TimeOfDay Now() const = 0;
  virtual std::uint64_t MonotonicMilliseconds() const = 0;
};

// The computer's local time.
class SystemClock final : public Clock {
 public:
  Date Today() const override;
  TimeOfDay Now() const override;
  std::uint64_t MonotonicMilliseconds() const override;
};

// A clock that shows what it is told; for tests.
class FixedClock final : public Clock {
 public:
  FixedClock(Date date, TimeOfDay time) : date_(date), time_(time) {}
  Date Today() const override { return date_; }
  TimeOfDay Now() const override { return time_; }
  std::uint64_t MonotonicMilliseconds() const override { return milliseconds_; }
  void Set(Date date, TimeOfDay time) { date_ = date, time_ = time; }
  void Advance(std::uint64_t milliseconds) { milliseconds_ += milliseconds; }

 private:
  Date date_;
  TimeOfDay time_;
  std::uint64_t milliseconds_ = 0;
};

}  // namespace platform

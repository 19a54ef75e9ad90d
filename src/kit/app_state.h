// The state the activities share: the operating mode and the class and pupil
// picked last. The application holds one of each and hands them on, so a test
// can build a fresh world.
#pragma once

#include <cstdint>
#include <string>

struct TModes {
  // Teacher rights are in effect. Lowered by the statistics around its class list.
  bool TeacherMode = false;
  // The mode as settled at start-up; never changes afterwards.
  bool TeacherConfirmed = false;
};

struct TCurrentSelection {
  std::string CurrentClassName;  // cp866, at most 25 characters
  std::uint16_t CurrentClassNumber = 0;
  std::string CurrentPupilName;  // cp866, at most 25 characters
};

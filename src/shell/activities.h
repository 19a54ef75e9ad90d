// The activities the main menu starts. The application calls them and shows
// the main menu again when one ends; the program's start-up wires in the real
// ones.
#pragma once

class TActivities {
 public:
  virtual ~TActivities() = default;
  // Each runs its chain of dialogs until the user leaves it.
  virtual void TakeTest() = 0;
  virtual void EditTest() = 0;
  virtual void PupilEditor() = 0;
  virtual void BrowseStatistics() = 0;
  virtual void Monitor() = 0;
  virtual void PackItemTexts() = 0;
  virtual void DeleteStatistics() = 0;
};

// The activities the main menu starts. The application calls them; the
// program's start-up wires in the real ones.
#pragma once

class TActivities {
 public:
  virtual ~TActivities() = default;
  // Each runs its chain of dialogs and shows the main menu again when it ends,
  // except where the command handler does so itself (pupil editor, packing).
  virtual void TakeTest() = 0;
  virtual void EditTest() = 0;
  virtual void PupilEditor() = 0;
  virtual void BrowseStatistics() = 0;
  virtual void PackItemTexts() = 0;
};

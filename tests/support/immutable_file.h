// A file nothing may rename over, replace or remove while it lives: the
// system's immutable attribute (chattr +i) on it, for the tests of a rename
// that is refused. Only root may set it, and only where the file system has
// it; the attribute goes with the object, so the test's folder can be
// cleaned up.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class TImmutableFile {
 public:
  // Why no file in `folder` can be made immutable here (tried on one of its
  // own), or "" when one can.
  static std::string WhyUnavailable(const std::filesystem::path& folder);

  // Sets the attribute on the existing file `path`; Held() tells whether that worked.
  explicit TImmutableFile(std::filesystem::path path);
  ~TImmutableFile();
  TImmutableFile(const TImmutableFile&) = delete;
  TImmutableFile& operator=(const TImmutableFile&) = delete;

  bool Held() const { return held_; }

 private:
  std::filesystem::path path_;
  bool held_ = false;
};

}  // namespace testing_support

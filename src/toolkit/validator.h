// Validators decide which typed characters an input line accepts. A refused
// character is consumed silently: nothing is typed and nothing is shown.
#pragma once

#include <cstdint>
#include <string>

class TValidator {
 public:
  virtual ~TValidator() = default;
  // Whether the typed cp866 character `ch` may go into the line.
  virtual bool IsValidInput(std::uint8_t ch) const = 0;
};

// Accepts exactly the characters of a given set.
class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(std::string allowedChars) : allowedChars_(std::move(allowedChars)) {}
  bool IsValidInput(std::uint8_t ch) const override;
  const std::string& AllowedChars() const { return allowedChars_; }

 private:
  std::string allowedChars_;
};

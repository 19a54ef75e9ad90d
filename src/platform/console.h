// Lines written to the terminal before and after the graphics screen. The
// program hands over cp866 text; the console converts it to the terminal's
// encoding (UTF-8 on current systems, cp866 bytes when the terminal asks for it).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class TConsole {
 public:
  virtual ~TConsole() = default;
  virtual void WriteLine(std::string_view cp866Text) = 0;
};

class TTerminalConsole final : public TConsole {
 public:
  // Reads the terminal's encoding from the locale of the environment.
  explicit TTerminalConsole(std::FILE* out = stdout);
  // A console whose encoding is given: cp866 bytes or UTF-8.
  TTerminalConsole(std::FILE* out, bool writesCp866) : out_(out), rawCp866_(writesCp866) {}
  void WriteLine(std::string_view cp866Text) override;
  bool WritesCp866() const { return rawCp866_; }

 private:
  std::FILE* out_;
  bool rawCp866_;
};

// Collects the lines as cp866 text; for tests.
class TCapturedConsole final : public TConsole {
 public:
  void WriteLine(std::string_view cp866Text) override {
    text_.append(cp866Text);
    text_ += '\n';
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Whether a character-set name (as the locale reports it) means cp866.
bool IsCp866CharsetName(std::string_view charset);

}  // namespace platform

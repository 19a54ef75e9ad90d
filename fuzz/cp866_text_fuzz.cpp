// Typed text arrives as UTF-8 and is turned into cp866 before the program
// sees it; any bytes may arrive.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp866.h"
#include "require.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Never more characters than bytes came in (a nearest form is never longer
  // than its character), never the no-break blank 0xFF (it comes in as a
  // blank), and each one survives the way back and forth.
  const std::string typed = cp866::FromUtf8(bytes);
  Require(typed.size() <= bytes.size());
  Require(typed.find('\xFF') == std::string::npos);
  Require(cp866::FromUtf8(cp866::ToUtf8(typed)) == typed);

  // Read as cp866, the same bytes go to UTF-8 and come back unchanged, but
  // for the no-break blank, which comes back as a blank.
  std::string expected(bytes);
  for (char& c : expected)
    if (c == '\xFF') c = ' ';
  Require(cp866::FromUtf8(cp866::ToUtf8(bytes)) == expected);
  return 0;
}

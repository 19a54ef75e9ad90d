// The desktop's clipboard holds whatever another program put there: any
// bytes may arrive as its text. Converted, they hold only printable cp866
// and whole CR LF pairs, and survive the way out and back; pasted into a memo
// or an input line, they leave a text within the field's limits.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "require.h"
#include "toolkit/clipboard_text.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/input_line.h"
#include "toolkit/memo.h"
#include "toolkit/program.h"

using fuzzing::Require;

namespace {

// Every CR stands before an LF and every LF after a CR; nothing else below 32.
bool OnlyWholeLineBreaks(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) return false;
    if (byte == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    if ((byte < 0x20 && byte != '\r' && byte != '\n') || byte == 0x7F) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string clipboard(reinterpret_cast<const char*>(data), size);

  const std::string text = ClipboardToProgram(clipboard);
  Require(OnlyWholeLineBreaks(text));
  Require(ClipboardToProgram(ClipboardFromProgram(text)) == text);

  // One program for every run (its screen is large); each run starts the
  // fields afresh.
  static platform::TFixedClock clock{{1997, 12, 21}, {10, 30, 5, 0}};
  static THeadlessBackend backend{TUiScript{}};
  static TProgram program(backend, clock);
  static TMemo& memo = program.Insert(std::make_unique<TMemo>(TRect{0, 0, 200, 100}, 64));
  static TInputLine& line = program.Insert(std::make_unique<TInputLine>(TRect{0, 100, 200, 116}, 10));
  memo.SetText("ab\r\ncd");
  line.SetText("xy");
  // The fields hold 64 bytes and 10 characters: a longer paste only repeats
  // the cut, so the fields get the first 256 bytes of the clipboard.
  backend.SetDesktopClipboard(clipboard.substr(0, 256));
  for (const std::uint16_t key : {kbRight, kbCtrlV, kbShiftLeft, kbCtrlV, kbCtrlV}) {
    TEvent event = TEvent::Key(key);
    memo.HandleEvent(event);
    TEvent again = TEvent::Key(key);
    line.HandleEvent(again);
  }
  Require(memo.Text().size() <= memo.BufferSize());
  Require(OnlyWholeLineBreaks(memo.Text()));
  Require(line.Text().size() <= line.MaxLength());
  Require(line.Text().find_first_of("\r\n") == std::string::npos);
  return 0;
}

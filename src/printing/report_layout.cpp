/*
 * Replays the bytes as a print head would move. LayOutReport decodes them into calls on
 * TLineWriter, which holds the line, the column, the emphasis and the sheet being filled, and
 * gathers characters into runs. Emphasis carries over line and page ends until switched off.
 * Finish comes last, since it moves the sheets out.
 */
#include "printing/report_layout.h"

#include "platform/cp866.h"

namespace platform {
namespace {

constexpr char kEscape = 27;
constexpr char kFormFeed = 12;
constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kTab = 9;
constexpr int kTabWidth = 8;

class TLineWriter {
 public:
  void Character(char byte) {
    // Wrapping waits for the next character, so a line of exactly 80 followed by LF takes one
    // line, not two.
    if (column_ >= kReportColumns) NewLine();  // the printer wraps at its right margin
    // A full sheet also ends only when a character arrives, so trailing line feeds add no sheet.
    if (line_ >= kReportLinesPerPage) EndPage(false);
    TReportPage& page = current_;
    // A run grows only at its very end: one from column 10 with 3 characters continues at 13. Text
    // overprinted after CR starts a new run, and both are kept.
    if (page.Runs.empty() || page.Runs.back().Line != line_ || page.Runs.back().Emphasized != emphasized_ ||
        page.Runs.back().Column + static_cast<int>(page.Runs.back().Text.size()) != column_)
      page.Runs.push_back({line_, column_, emphasized_, {}});
    page.Runs.back().Text += cp866::ToUnicode(static_cast<std::uint8_t>(byte));
    ++column_;
  }
  void CarriageReturn() { column_ = 0; }
  void NewLine() {
    ++line_;
    column_ = 0;
  }
  // Goes to the next multiple of 8: from 5 to 8, from 8 to 16. From 75 it reaches 80, and the next
  // character wraps.
  void Tab() { column_ = (column_ / kTabWidth + 1) * kTabWidth; }
  void Emphasize(bool on) { emphasized_ = on; }
  void EndPage(bool byFormFeed) {
    if (byFormFeed || !current_.Runs.empty()) pages_.push_back(std::move(current_));
    current_ = {};
    line_ = 0;
    column_ = 0;
  }
  std::vector<TReportPage> Finish() {
    // Empty input still gives one blank sheet, while a closing form feed is not followed by
    // another.
    if (!current_.Runs.empty() || pages_.empty()) pages_.push_back(std::move(current_));
    return std::move(pages_);
  }

 private:
  std::vector<TReportPage> pages_;
  TReportPage current_;
  int line_ = 0;
  int column_ = 0;
  bool emphasized_ = false;
};

}  // namespace

std::vector<TReportPage> LayOutReport(std::string_view bytes) {
  TLineWriter writer;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char byte = bytes[i];
    // Where char is signed, cp866 letters are negative and would fail the comparison with 0x20.
    const auto code = static_cast<unsigned char>(byte);
    if (byte == kEscape) {
      // ESC and the command letter; only emphasis is known, the rest is dropped.
      if (++i >= bytes.size()) break;
      if (bytes[i] == 'E') writer.Emphasize(true);
      if (bytes[i] == 'F' || bytes[i] == '@') writer.Emphasize(false);
    } else if (byte == kFormFeed) {
      writer.EndPage(true);
    } else if (byte == kCarriageReturn) {
      writer.CarriageReturn();
    } else if (byte == kLineFeed) {
      writer.NewLine();
    } else if (byte == kTab) {
      writer.Tab();
    } else if (code >= 0x20 && code != 0x7F) {
      writer.Character(byte);
    }
  }
  return writer.Finish();
}

}  // namespace platform

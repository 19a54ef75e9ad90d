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

class LineWriter {
 public:
  void Character(char byte) {
    if (column_ >= kReportColumns) NewLine();  // the printer wraps at its right margin
    if (line_ >= kReportLinesPerPage) EndPage(false);
    ReportPage& page = current_;
    if (page.runs.empty() || page.runs.back().line != line_ || page.runs.back().emphasized != emphasized_ ||
        page.runs.back().column + static_cast<int>(page.runs.back().text.size()) != column_)
      page.runs.push_back({line_, column_, emphasized_, {}});
    page.runs.back().text += cp866::ToUnicode(static_cast<std::uint8_t>(byte));
    ++column_;
  }
  void CarriageReturn() { column_ = 0; }
  void NewLine() {
    ++line_;
    column_ = 0;
  }
  void Tab() { column_ = (column_ / kTabWidth + 1) * kTabWidth; }
  void Emphasize(bool on) { emphasized_ = on; }
  void EndPage(bool byFormFeed) {
    if (byFormFeed || !current_.runs.empty()) pages_.push_back(std::move(current_));
    current_ = {};
    line_ = 0;
    column_ = 0;
  }
  std::vector<ReportPage> Finish() {
    if (!current_.runs.empty() || pages_.empty()) pages_.push_back(std::move(current_));
    return std::move(pages_);
  }

 private:
  std::vector<ReportPage> pages_;
  ReportPage current_;
  int line_ = 0;
  int column_ = 0;
  bool emphasized_ = false;
};

}  // namespace

std::vector<ReportPage> LayOutReport(std::string_view bytes) {
  LineWriter writer;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char byte = bytes[i];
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

/*
 * Writes a results sheet as an xlsx workbook with libxlsxwriter and returns the bytes of the file.
 * WorkbookBytes makes a scratch file, lets the library fill and close a workbook at its path, and
 * then reads the file back through the descriptor it has held open. The order is fixed: the
 * library puts the file together when the workbook is closed, so the bytes can be read only after
 * that. Any failure gives no bytes and a reason in `why`.
 */
#include "results/workbook_bytes.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <type_traits>

namespace stats {
namespace {

// Where the library writes the workbook before its bytes are read back: a
// file of our own in the system's temporary folder, removed again at once.
class TScratchFile {
 public:
  TScratchFile() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    path_ = (folder / "zunta-workbook-XXXXXX").string();
    // mkstemp creates the file and replaces the six X's in place, so path_ must be a writable
    // buffer and holds the real name only afterwards.
    fd_ = ::mkstemp(path_.data());
    if (fd_ < 0) why_ = std::strerror(errno);
  }
  ~TScratchFile() {
    // Without a descriptor no file was made, so there is nothing to close or remove.
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  // A copy would close the same descriptor and remove the same path a second time.
  TScratchFile(const TScratchFile&) = delete;
  TScratchFile& operator=(const TScratchFile&) = delete;

  bool Made() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  const std::string& Why() const { return why_; }

  // What the library wrote there.
  std::optional<std::string> Bytes() {
    std::string bytes;
    char piece[1 << 16];
    // pread takes its position from `at` and may return less than a full piece, so the loop goes
    // on until it gets 0, the end of the file. The descriptor sees the library's output only if
    // the library writes into this same file and does not put a new one in its place.
    for (off_t at = 0;;) {
      const ssize_t got = ::pread(fd_, piece, sizeof piece, at);
      // A read broken off by a signal is repeated at the same position, as `at` has not moved.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        why_ = std::strerror(errno);
        return std::nullopt;
      }
      if (got == 0) return bytes;
      bytes.append(piece, static_cast<std::size_t>(got));
      at += got;
    }
  }

 private:
  std::string path_;
  int fd_ = -1;
  std::string why_;
};

// The widest table a sheet holds.
constexpr std::size_t kMostColumns = LXW_COL_MAX;

// The formats belong to the workbook and are freed with it, so these pointers must not be used
// after workbook_close.
struct TFormats {
  lxw_format* Title;
  lxw_format* Header;
  lxw_format* Date;
  lxw_format* Legend;
};

TFormats AddFormats(lxw_workbook* workbook) {
  TFormats formats{workbook_add_format(workbook), workbook_add_format(workbook), workbook_add_format(workbook),
                   workbook_add_format(workbook)};
  format_set_bold(formats.Title);
  format_set_font_size(formats.Title, 13);
  format_set_bold(formats.Header);
  format_set_bottom(formats.Header, LXW_BORDER_THIN);
  // A date is stored in a sheet as a plain number; without this format the cell would show that
  // number.
  format_set_num_format(formats.Date, "dd.mm.yyyy hh:mm");
  format_set_italic(formats.Legend);
  return formats;
}

lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const TWorkbookCell& cell,
                    const TFormats& formats) {
  // The branch is chosen at compile time for each type of the variant. What remains for the last
  // one is the empty cell, which is not written and counts as success.
  return std::visit(
      [&](const auto& value) -> lxw_error {
        using TValue = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<TValue, std::string>) {
          return worksheet_write_string(sheet, row, column, value.c_str(), nullptr);
        } else if constexpr (std::is_same_v<TValue, double>) {
          return worksheet_write_number(sheet, row, column, value, nullptr);
        } else if constexpr (std::is_same_v<TValue, TWorkbookDate>) {
          lxw_datetime date{value.Year, value.Month,  value.Day,
                            value.Hour, value.Minute, static_cast<double>(value.Second)};
          return worksheet_write_datetime(sheet, row, column, &date, formats.Date);
        } else {
          return LXW_NO_ERROR;
        }
      },
      cell);
}

// Fills the sheet; the first error the library gave, if any.
lxw_error FillSheet(lxw_workbook* workbook, const TResultsSheet& content) {
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, content.Name.c_str());
  // A null name lets the library choose its default one, so a refused name does not cost the user
  // the results.
  if (!sheet) sheet = workbook_add_worksheet(workbook, nullptr);  // a name the library refuses
  if (!sheet) return LXW_ERROR_MEMORY_MALLOC_FAILED;
  const TFormats formats = AddFormats(workbook);
  lxw_error first = LXW_NO_ERROR;
  // Keeps the first error and lets the filling go on; later errors do not replace it.
  const auto note = [&first](lxw_error error) {
    if (first == LXW_NO_ERROR) first = error;
  };
  // One limit serves the header and the rows, so a table that is too wide loses its last columns
  // in both alike.
  const std::size_t columns = std::min(content.Header.size(), kMostColumns);
  note(worksheet_write_string(sheet, 0, 0, content.Title.c_str(), formats.Title));
  for (std::size_t c = 0; c < columns; ++c)
    note(worksheet_write_string(sheet, kWorkbookHeaderRow, static_cast<lxw_col_t>(c), content.Header[c].c_str(),
                                formats.Header));
  lxw_row_t row = kWorkbookHeaderRow + 1;
  for (const TWorkbookRow& cells : content.Rows) {
    for (std::size_t c = 0; c < cells.size() && c < columns; ++c)
      note(WriteCell(sheet, row, static_cast<lxw_col_t>(c), cells[c], formats));
    ++row;
  }
  // Leaves one empty row between the results and the legend.
  ++row;
  for (const std::string& line : content.Legend)
    note(worksheet_write_string(sheet, row++, 0, line.c_str(), formats.Legend));
  // The names wide, the dates as wide as they are shown; the header stays
  // in sight while the rows scroll.
  worksheet_set_column(sheet, 0, 0, 28, nullptr);
  worksheet_set_column(sheet, 1, 1, 9, nullptr);
  worksheet_set_column(sheet, 2, 2, 17, nullptr);
  // Columns 3 to 6 are the points, the possible points, the share and the mark; the item columns
  // after them keep the default width.
  worksheet_set_column(sheet, 3, 6, 13, nullptr);
  // The split lies below the header and after column 0, so the pupils' names also stay in sight
  // when the table scrolls sideways.
  worksheet_freeze_panes(sheet, kWorkbookHeaderRow + 1, 1);
  return first;
}

}  // namespace

std::optional<std::string> WorkbookBytes(const TResultsSheet& content, std::string& why) {
  TScratchFile scratch;
  if (!scratch.Made()) {
    why = scratch.Why();
    return std::nullopt;
  }
  lxw_workbook* workbook = workbook_new(scratch.Path().c_str());
  if (!workbook) {
    why = "the workbook could not be begun";
    return std::nullopt;
  }
  // The properties take a pointer to non-const characters, so the title needs a writable copy,
  // which lives until the workbook is closed.
  std::string title = content.Title;
  lxw_doc_properties properties{};
  properties.title = title.data();
  workbook_set_properties(workbook, &properties);
  // An error here does not end the function at once, because the workbook must still be closed to
  // be freed.
  const lxw_error filled = FillSheet(workbook, content);
  const lxw_error closed = workbook_close(workbook);  // frees the workbook in any case
  // One failed write is enough to withhold the whole workbook. If both steps failed, the filling
  // error is reported, as it came first.
  if (filled != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
    why = lxw_strerror(filled != LXW_NO_ERROR ? filled : closed);
    return std::nullopt;
  }
  std::optional<std::string> bytes = scratch.Bytes();
  if (!bytes) why = scratch.Why();
  return bytes;
}

}  // namespace stats

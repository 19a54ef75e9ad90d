/*
 * Fills a data folder with classes, pupils and test items from a description read line by line.
 * Outside an item a line names a class, a pupil, a test or the start of an item; inside one, lines
 * are collected until "end", when the item is stored. Pupils go to the latest class and items to
 * the latest test, so those lines must come first. Classes and pupils are added as their lines are
 * read, while the item index is saved once, after the last line. The first error stops the build,
 * and what was stored before it stays.
 */
#include "datatool/sample_school.h"

#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "data/bank/item_index.h"
#include "data/bank/item_text_file.h"
#include "data/people/class_list.h"
#include "data/people/pupil_list.h"
#include "platform/cp866.h"

namespace {

// The name was written, or was there already; any other outcome left the
// file as it was.
bool Stored(const people::TAddResult& result) {
  return result.Status == people::TAddStatus::kAdded || result.Status == people::TAddStatus::kAlreadyListed;
}

// An item between its opening line and "end". The defaults are those of a message, which has no
// points and no answers.
struct TPendingItem {
  std::uint8_t Kind = bank::kMessageItem;
  int Points = 0;
  std::vector<std::string> Text;
  std::vector<std::string> Answers;
  std::string Answer;
  bool InAnswers = false;
};

// Trailing empty lines are dropped and inner ones kept: "a", "", "b", "" becomes a, CR LF, CR LF,
// b. Taken by value, as the list is shortened here.
std::string JoinLines(std::vector<std::string> lines) {
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) joined += "\r\n";
    joined += cp866::FromUtf8(lines[i]);
  }
  return joined;
}

// Reads the digits after the keyword and one space: "test 12" gives 12, while a second space or a
// sign gives none. With nothing after the space the value stays 0, which the callers' lower bound
// of 1 refuses.
std::optional<int> NumberAfter(std::string_view line, std::string_view keyword, int low, int high) {
  if (line.size() <= keyword.size()) return std::nullopt;
  int value = 0;
  for (const char c : line.substr(keyword.size() + 1)) {
    // The bound is tested before multiplying, so `value` stays at 10009 or less and cannot
    // overflow however many digits follow.
    if (c < '0' || c > '9' || value > 1000) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

// The keyword has to be the whole line or be followed by a space, so "classes" is not taken for
// "class".
bool StartsWith(std::string_view line, std::string_view keyword) {
  return line == keyword ||
         (line.size() > keyword.size() && line.substr(0, keyword.size()) == keyword && line[keyword.size()] == ' ');
}

// What follows "keyword " on the line; empty when nothing does.
std::string_view ArgumentOf(std::string_view line, std::string_view keyword) {
  return line.size() > keyword.size() ? line.substr(keyword.size() + 1) : std::string_view{};
}

class TSchoolBuilder {
 public:
  explicit TSchoolBuilder(platform::TDataFolder& folder) : folder_(folder) {}

  bool Line(std::string_view line, std::string& error) {
    // Must come first: inside an item, empty lines and lines starting with "#" or "class" are its
    // text, not comments or commands.
    if (item_) return ItemLine(line, error);
    if (line.empty() || line[0] == '#') return true;
    if (StartsWith(line, "class")) return AddClass(ArgumentOf(line, "class"), error);
    if (StartsWith(line, "pupil")) return AddPupil(ArgumentOf(line, "pupil"), error);
    if (StartsWith(line, "test")) {
      const auto number = NumberAfter(line, "test", 1, 99);
      if (!number) return Fail(error, "a test number from 1 to 99 is expected");
      test_ = static_cast<std::uint8_t>(*number);
      return true;
    }
    if (!test_) return Fail(error, "an item must follow a \"test\" line");
    // Opened before the kind is known, since a message needs nothing beyond the defaults. After a
    // refusal below the item stays open, so the caller has to stop at the first false.
    item_.emplace();
    if (line == "message") return true;
    const bool choice = StartsWith(line, "choice");
    if (!choice && !StartsWith(line, "fixed")) return Fail(error, "unknown line");
    const auto points = NumberAfter(line, choice ? "choice" : "fixed", 1, 99);
    if (!points) return Fail(error, "points from 1 to 99 are expected");
    item_->Kind = choice ? bank::kChoiceItem : bank::kFixedAnswerItem;
    item_->Points = *points;
    return true;
  }

  bool Finish(std::string& error) {
    if (item_) return Fail(error, "the last item has no \"end\"");
    // Items stored so far are in the index only in memory until this call, so a builder that is
    // not finished leaves the saved index without them.
    if (!index_.SaveIndex(folder_)) return Fail(error, "cannot write the item index");
    return true;
  }

 private:
  static bool Fail(std::string& error, std::string_view what) {
    error = std::string(what);
    return false;
  }

  bool ItemLine(std::string_view line, std::string& error) {
    if (line == "end") return StoreItem(error);
    // From here on the lines of a choice item go to its answers instead of its text; there is no
    // way back before "end".
    if (item_->Kind == bank::kChoiceItem && line == "answers") {
      item_->InAnswers = true;
      return true;
    }
    // Only for a fixed answer; in other kinds such a line is plain text. A repeated "answer" line
    // replaces the earlier one.
    if (item_->Kind == bank::kFixedAnswerItem && StartsWith(line, "answer")) {
      item_->Answer = cp866::FromUtf8(ArgumentOf(line, "answer"));
      return true;
    }
    (item_->InAnswers ? item_->Answers : item_->Text).emplace_back(line);
    return true;
  }

  bool StoreItem(std::string& error) {
    auto record = std::make_unique<bank::TIndexRecord>(*test_, item_->Kind);
    // Fits a byte: points are 0 for a message and 1 to 99 otherwise.
    record->Points = static_cast<std::uint8_t>(item_->Points);
    bank::ItemData data;
    data.Text = JoinLines(item_->Text);
    data.Answers = JoinLines(item_->Answers);
    data.Answer = item_->Answer;
    // The index takes ownership of the record, so the item is written through the returned
    // pointer, `record` being empty by now.
    bank::TIndexRecord* inserted = index_.InsertRecord(std::move(record), nullptr);
    // Closed before the result is checked; `data` already holds its own copies of the texts.
    item_.reset();
    if (!inserted || !bank::WriteItem(folder_, index_, *inserted, data)) return Fail(error, "cannot store the item");
    return true;
  }

  bool AddClass(std::string_view name, std::string& error) {
    auto item = people::NewClassItem(classes_, cp866::FromUtf8(name));
    if (!item) return Fail(error, "the class needs a name");
    const auto result = people::AddClass(folder_, classes_, *item);
    if (!Stored(result)) return Fail(error, "cannot write the class list");
    // Taken from the list at the returned index, not from `item`, because the class may have been
    // listed already.
    classNumber_ = classes_.At(result.Index).Number;
    // Loaded anew for each class, so that `AddPupil` works on this class's list and not on the
    // previous one's.
    pupils_ = people::LoadPupilList(folder_, *classNumber_);
    return true;
  }

  bool AddPupil(std::string_view name, std::string& error) {
    // The class stays current across "test" lines and items until the next "class" line.
    if (!classNumber_) return Fail(error, "a pupil must follow a \"class\" line");
    if (name.empty()) return Fail(error, "the pupil needs a name");
    const auto result = people::AddPupil(folder_, *classNumber_, pupils_, cp866::FromUtf8(name));
    if (!Stored(result)) return Fail(error, "cannot write the pupil file");
    return true;
  }

  platform::TDataFolder& folder_;
  bank::TItemIndex index_;
  people::TClassCollection classes_;
  people::TPupilCollection pupils_;
  std::optional<std::uint16_t> classNumber_;
  std::optional<std::uint8_t> test_;
  std::optional<TPendingItem> item_;
};

}  // namespace

bool BuildSampleSchool(std::string_view description, platform::TDataFolder& folder, std::string& error) {
  TSchoolBuilder builder(folder);
  std::istringstream lines{std::string(description)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Splitting at line feeds leaves the carriage return of a CR LF ending, with which "end" would
    // not be recognised.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!builder.Line(line, error)) {
      // Lines count from 1, comments and empty ones included; an error from `Finish` carries no
      // number, as it belongs to no line.
      error = "line " + std::to_string(number) + ": " + error;
      return false;
    }
  }
  return builder.Finish(error);
}

/*
 * Turns the bytes of a test's side file into settings and item data, and back again. A read goes
 * from ReadTestSideFile through ParseTestSideFile, which checks syntax and nesting, to TReader,
 * which checks the fields; the first fault sets the state and message, and the result is emptied.
 * A write goes through UpdateTestSideFile, which locks, reads, applies the change and replaces the
 * file with what TestSideFileBytes makes. The text in Kept links the two: the writer starts from
 * it, so fields the reader does not know survive.
 */
#include "data/side/test_side_file.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>

#include "data/side/side_file_names.h"
#include "data/side/side_json.h"
#include "platform/cp866.h"

namespace side {
namespace {

// Keeps the order of the fields as the file has them, so a rewrite changes
// no more of a file edited by hand than it must.
using TJson = nlohmann::ordered_json;

// Shared by reader and writer: a renamed key would make a setting already saved look absent and
// fall back to its default.
constexpr std::string_view kFormatKey = "format";
constexpr std::string_view kSettingsKey = "settings";
constexpr std::string_view kItemsKey = "items";
constexpr std::string_view kTitleKey = "title";
constexpr std::string_view kTimeLimitKey = "time_limit_minutes";
constexpr std::string_view kOrderKey = "order";
constexpr std::string_view kPoolKey = "pool";
constexpr std::string_view kMarksKey = "marks";
constexpr std::string_view kFeedbackKey = "feedback";
constexpr std::string_view kAttemptsKey = "attempts";
constexpr std::string_view kClassesKey = "classes";
constexpr std::string_view kFiveKey = "5", kFourKey = "4", kThreeKey = "3";

constexpr std::string_view kStored = "stored", kRandom = "random";
constexpr std::string_view kEach = "each", kEnd = "end";

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

// What the teacher can do about a file that is there but not usable.
constexpr std::string_view kRemedy =
    "; контрольная не проводится, пока файл не исправят или не удалят (без файла - прежние настройки)"_cp;

bool IsWord(const TJson& value, std::string_view word) {
  return value.is_string() && value.get_ref<const std::string&>() == word;
}

// Reads the known fields of a parsed document; the first fault ends it.
class TReader {
 public:
  TReader(std::string_view fileName, TSideFileRead& read) : fileName_(fileName), read_(read) {}

  void Read(const TJson& document) {
    if (!document.is_object()) return Fail(TSideFileState::kNotJson, "это не объект JSON { ... }"_cp);
    const auto format = document.find(std::string(kFormatKey));
    if (format == document.end()) return Fail(TSideFileState::kBadValue, "нет поля \"format\""_cp);
    if (!format->is_number_unsigned() || format->get<std::uint64_t>() < 1)
      return Fail(TSideFileState::kBadValue, "поле \"format\" - не целое число от 1"_cp);
    // Compared in 64 bits: cut to 32, 4294967297 would pass for format 1. The check comes before
    // any setting is read, since a newer format may have changed what a field means.
    if (format->get<std::uint64_t>() > kTestSideFormat)
      return Fail(TSideFileState::kNewerFormat,
                  Cat({"записан более новой версией zunta (формат "_cp, std::to_string(format->get<std::uint64_t>()),
                       "); эта версия его не применяет и не меняет"_cp}));
    if (const auto settings = document.find(std::string(kSettingsKey)); settings != document.end()) {
      if (!settings->is_object()) return Bad(kSettingsKey, "ожидался объект { ... }"_cp);
      ReadSettings(*settings);
    }
    // ReadSettings reports through read_ alone, so Ok() is asked here; otherwise a fault in the
    // items would replace the message of the first one.
    if (const auto items = document.find(std::string(kItemsKey)); Ok() && items != document.end()) ReadItems(*items);
  }

  bool Ok() const { return read_.Message.empty(); }

 private:
  void Fail(TSideFileState state, std::string_view why) {
    read_.State = state;
    read_.Message = Cat({fileName_, ": ", why, state == TSideFileState::kNewerFormat ? "" : kRemedy});
  }
  void Bad(std::string_view field, std::string_view why) {
    Fail(TSideFileState::kBadValue, Cat({"поле \""_cp, field, "\": ", why}));
  }

  // An absent field leaves the default already in `out`. Each step asks Ok() first, because a
  // fault in a helper does not end this method; a new field needs the same test to keep the first
  // message.
  void ReadSettings(const TJson& settings) {
    TTestSettings& out = read_.File.Settings;
    const auto field = [&](std::string_view key) -> const TJson* {
      const auto found = settings.find(std::string(key));
      return found == settings.end() ? nullptr : &*found;
    };
    const auto path = [](std::string_view key) { return Cat({kSettingsKey, ".", key}); };
    if (const TJson* title = field(kTitleKey); title && Ok()) {
      std::optional<std::string> text = Text(*title, path(kTitleKey));
      if (text) {
        if (const auto fault = TitleFault(*text)) return Bad(path(kTitleKey), *fault);
        out.Title = std::move(*text);
      }
    }
    if (const TJson* minutes = field(kTimeLimitKey); minutes && Ok())
      if (const auto value = Count(*minutes, path(kTimeLimitKey), kMaxTimeLimitMinutes)) out.TimeLimitMinutes = *value;
    if (const TJson* order = field(kOrderKey); order && Ok()) {
      if (IsWord(*order, kStored))
        out.Order = TItemOrder::kStored;
      else if (IsWord(*order, kRandom))
        out.Order = TItemOrder::kRandom;
      else
        Bad(path(kOrderKey), "ожидалось \"stored\" или \"random\""_cp);
    }
    if (const TJson* pool = field(kPoolKey); pool && Ok())
      if (const auto value = Count(*pool, path(kPoolKey))) out.Pool = *value;
    if (const TJson* marks = field(kMarksKey); marks && Ok()) ReadMarks(*marks, path(kMarksKey));
    if (const TJson* feedback = field(kFeedbackKey); feedback && Ok()) {
      if (IsWord(*feedback, kEach))
        out.Feedback = TFeedback::kEachAnswer;
      else if (IsWord(*feedback, kEnd))
        out.Feedback = TFeedback::kAtEnd;
      else
        Bad(path(kFeedbackKey), "ожидалось \"each\" или \"end\""_cp);
    }
    if (const TJson* attempts = field(kAttemptsKey); attempts && Ok())
      if (const auto value = Count(*attempts, path(kAttemptsKey))) out.Attempts = *value;
    if (const TJson* classes = field(kClassesKey); classes && Ok()) ReadClasses(*classes, path(kClassesKey));
  }

  void ReadMarks(const TJson& marks, const std::string& where) {
    // null counts as no thresholds, like an absent field: the rounded rule stays.
    if (marks.is_null()) return;
    if (!marks.is_object()) return Bad(where, "ожидался объект {\"5\": 85, \"4\": 65, \"3\": 50}"_cp);
    // Filled aside and stored only once all three are present and in order: 85, 65, 50 gets
    // through, while 50, 65, 85 ends in MarksFault.
    TMarkThresholds thresholds;
    for (const auto& [key, into] : {std::pair{kFiveKey, &thresholds.Five}, std::pair{kFourKey, &thresholds.Four},
                                    std::pair{kThreeKey, &thresholds.Three}}) {
      const auto found = marks.find(std::string(key));
      if (found == marks.end()) return Bad(where, Cat({"нет порога отметки "_cp, key}));
      const std::optional<std::uint32_t> percent = Count(*found, Cat({where, ".", key}), 100);
      if (!percent) return;
      *into = static_cast<std::uint8_t>(*percent);
    }
    if (const auto fault = MarksFault(thresholds)) return Bad(where, *fault);
    read_.File.Settings.Marks = thresholds;
  }

  void ReadClasses(const TJson& classes, const std::string& where) {
    if (!classes.is_array()) return Bad(where, "ожидался список [\"5А\", ...]"_cp);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < classes.size(); ++i) {
      std::optional<std::string> name = Text(classes[i], Cat({where, "[", std::to_string(i), "]"}));
      if (!name) return;
      names.push_back(std::move(*name));
    }
    if (const auto fault = ClassesFault(names)) return Bad(where, *fault);
    read_.File.Settings.Classes = std::move(names);
  }

  void ReadItems(const TJson& items) {
    if (!items.is_object()) return Bad(kItemsKey, "ожидался объект { ... }"_cp);
    // Holds ids rather than keys: two keys that differ only in the case of a hex digit are
    // distinct to JSON but one item here.
    std::unordered_set<TItemId> seen;
    for (const auto& [key, value] : items.items()) {
      const std::optional<TItemId> id = ParseItemIdText(key);
      const std::string where = Cat({kItemsKey, ".", key});
      if (!id) return Bad(where, "номер вопроса - 16 шестнадцатеричных цифр, не все нули"_cp);
      if (!value.is_object()) return Bad(where, "ожидался объект { ... }"_cp);
      if (!seen.insert(*id).second) return Bad(where, "этот номер вопроса уже был (в другом регистре букв)"_cp);
      read_.File.Items.push_back({*id, value.dump()});
    }
  }

  // A string field in cp866, or nothing (said).
  std::optional<std::string> Text(const TJson& value, std::string_view where) {
    if (!value.is_string()) {
      Bad(where, "ожидалась строка \"...\""_cp);
      return std::nullopt;
    }
    std::optional<std::string> text = json::Cp866Of(value.get_ref<const std::string&>());
    if (!text) Bad(where, "есть знак, которого нет в кодировке 866"_cp);
    return text;
  }

  // A whole number from 0 to `most`, or nothing (said).
  std::optional<std::uint32_t> Count(const TJson& value, std::string_view where,
                                     std::uint32_t most = std::numeric_limits<std::uint32_t>::max()) {
    // Refuses -1, 2.5 and even 20.0 by their type, then compares in 64 bits before the cast:
    // 4294967297 would otherwise turn into 1.
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > most) {
      Bad(where, Cat({"ожидалось целое число от 0 до "_cp, std::to_string(most)}));
      return std::nullopt;
    }
    return static_cast<std::uint32_t>(value.get<std::uint64_t>());
  }

  std::string_view fileName_;
  TSideFileRead& read_;
};

// Line and column (from 1) of the byte at `offset`.
std::string PlaceOf(std::string_view bytes, std::size_t offset) {
  offset = std::min(offset, bytes.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (bytes[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
      // UTF-8 continuation bytes (10xxxxxx) are skipped, so the column counts characters: on a
      // line that begins "Д":x, quotes included, the x is the sixth byte but gets column 5.
      ++column;
    }
  }
  return Cat({"строка "_cp, std::to_string(line), ", знак "_cp, std::to_string(column)});
}

// The inverse of the words ReadSettings accepts. A new order needs its word in both places, or it
// is written as "stored".
std::string_view OrderWord(TItemOrder order) { return order == TItemOrder::kRandom ? kRandom : kStored; }
std::string_view FeedbackWord(TFeedback feedback) { return feedback == TFeedback::kAtEnd ? kEnd : kEach; }

// `slot` as an object: kept when it is one, made empty otherwise.
TJson& ObjectAt(TJson& document, std::string_view key) {
  // operator[] adds a null under a missing key, which the next line turns into an object;
  // `document` must itself be an object. ordered_json keeps its members in a vector, so the
  // returned reference is good only until a member is added to or erased from `document`.
  TJson& slot = document[std::string(key)];
  if (!slot.is_object()) slot = TJson::object();
  return slot;
}

}  // namespace

TSideFileRead ParseTestSideFile(std::string_view bytes, std::string_view fileName) {
  TSideFileRead read;
  TJson document;
  // Once set it stays set, so the callback drops whatever follows. The parser still runs on to the
  // end: a syntax error later in the text wins over the depth message.
  bool tooDeep = false;
  try {
    document = TJson::parse(bytes, [&](int depth, TJson::parse_event_t, TJson&) {
      if (depth > kMaxSideFileDepth) tooDeep = true;
      return !tooDeep;
    });
  } catch (const TJson::parse_error& error) {
    read.State = TSideFileState::kNotJson;
    read.Message = Cat({fileName, ": ", PlaceOf(bytes, error.byte == 0 ? 0 : error.byte - 1),
                        ": не разбирается как JSON"_cp, kRemedy});
    return read;
  } catch (const TJson::exception&) {
    tooDeep = true;
  }
  if (tooDeep) {
    read.State = TSideFileState::kNotJson;
    read.Message = Cat({fileName, ": вложенность глубже "_cp, std::to_string(kMaxSideFileDepth), kRemedy});
    return read;
  }
  TReader reader(fileName, read);
  reader.Read(document);
  if (!reader.Ok()) {
    // Fields before the fault are already in read.File; emptying it keeps a half-read file from
    // being applied.
    read.File = {};
    return read;
  }
  read.State = TSideFileState::kRead;
  read.File.Kept = std::string(bytes);
  return read;
}

TSideFileRead ReadTestSideFile(const platform::TDataFolder& folder, std::uint8_t test) {
  const std::string name = TestSideFileName(test);
  const platform::TFileRead file = folder.ReadAll(name, kMaxTestSideFileSize);
  if (file.Read()) return ParseTestSideFile(file.Bytes, name);
  TSideFileRead read;
  // A fresh TSideFileRead already means a missing file: state kMissing, default settings, no
  // message.
  if (file.Missing()) return read;
  read.State = TSideFileState::kUnreadable;
  std::string_view why = "файл есть, но прочитать его нельзя"_cp;
  if (file.Status == platform::TReadStatus::kNotAFile) why = "на месте файла папка, ссылка или устройство"_cp;
  if (file.Status == platform::TReadStatus::kTooLarge) why = "файл больше 16 МБ"_cp;
  read.Message = Cat({name, ": ", why, kRemedy});
  return read;
}

std::string TestSideFileBytes(const TTestSideFile& file) {
  TJson document = TJson::object();
  // Exceptions are off, so text that does not parse gives a discarded value, which is no object,
  // and the document starts empty as for a new file.
  if (!file.Kept.empty()) {
    TJson kept = TJson::parse(file.Kept, nullptr, false);
    if (kept.is_object()) document = std::move(kept);
  }
  document[std::string(kFormatKey)] = kTestSideFormat;

  const TTestSettings& settings = file.Settings;
  // `out` points into `document`, so until the last setting is written nothing may be added to or
  // erased from `document` itself; the items come after.
  TJson& out = ObjectAt(document, kSettingsKey);
  out[std::string(kTitleKey)] = cp866::ToUtf8(settings.Title);
  out[std::string(kTimeLimitKey)] = settings.TimeLimitMinutes;
  out[std::string(kOrderKey)] = OrderWord(settings.Order);
  out[std::string(kPoolKey)] = settings.Pool;
  if (settings.Marks) {
    TJson& marks = ObjectAt(out, kMarksKey);
    marks[std::string(kFiveKey)] = settings.Marks->Five;
    marks[std::string(kFourKey)] = settings.Marks->Four;
    marks[std::string(kThreeKey)] = settings.Marks->Three;
  } else {
    // Without this, old thresholds in the kept document would come back at the next read.
    out.erase(std::string(kMarksKey));
  }
  out[std::string(kFeedbackKey)] = FeedbackWord(settings.Feedback);
  out[std::string(kAttemptsKey)] = settings.Attempts;
  TJson classes = TJson::array();
  for (const std::string& name : settings.Classes) classes.push_back(cp866::ToUtf8(name));
  out[std::string(kClassesKey)] = std::move(classes);

  if (file.Items.empty()) {
    document.erase(std::string(kItemsKey));
  } else {
    // Rebuilt from file.Items rather than merged, so an item taken out by the change leaves the
    // file too. Unknown fields survive in each item's own text.
    TJson items = TJson::object();
    for (const TItemSide& item : file.Items) {
      TJson data = TJson::parse(item.Json, nullptr, false);
      items[ItemIdText(item.Id)] = data.is_object() ? std::move(data) : TJson::object();
    }
    document[std::string(kItemsKey)] = std::move(items);
  }
  return document.dump(2) + "\n";
}

TSideUpdate UpdateTestSideFile(platform::TDataFolder& folder, std::uint8_t test,
                               const std::function<void(TTestSideFile&)>& change) {
  const std::string name = TestSideFileName(test);
  // Taken before the read and held until the function returns. If two PCs read the same file, and
  // one set two attempts and the other a pool of 10, the later write would undo the earlier.
  const auto lock = folder.Lock(name, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
  // Starts as kNotWritten, so the failures to lock and to replace set only the message.
  TSideUpdate update;
  if (!lock) {
    update.Message =
        Cat({"файл "_cp, name, " занят другой программой (или в папке не работают блокировки); он остался прежним"_cp});
    return update;
  }
  TSideFileRead read = ReadTestSideFile(folder, test);
  // A missing file is usable, so the first update creates it; one that is damaged or of a newer
  // format stops here, before any write.
  if (!read.Usable()) {
    update.Outcome = TSideUpdateOutcome::kRefused;
    update.Message = std::move(read.Message);
    return update;
  }
  // `change` must leave values the reader accepts: 1441 minutes would be written and then refused
  // at the next read. It must also leave Kept as it is, since the unknown fields come from there.
  change(read.File);
  const std::string bytes = TestSideFileBytes(read.File);
  if (!folder.Replace(name, bytes)) {
    update.Message = Cat({"не удалось записать файл "_cp, name, "; он остался прежним"_cp});
    return update;
  }
  update.Outcome = TSideUpdateOutcome::kWritten;
  update.File = std::move(read.File);
  // The text now on disk, not the one read before, so a later rewrite from the returned file
  // starts from what was written.
  update.File.Kept = bytes;
  return update;
}

}  // namespace side

// Writes the starting inputs of every fuzz target, made with the program's
// own writers, into DIR/<target>/: fuzz_seeds DIR. The inputs are rebuilt on
// every run rather than kept, so they follow the file layouts as those change.
#include <sodium.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/bank/bank_files.h"
#include "data/bank/item_data.h"
#include "data/bank/item_index.h"
#include "data/bank/item_packing.h"
#include "data/bank/item_text_file.h"
#include "data/bank/text_blocks.h"
#include "data/people/class_list.h"
#include "data/people/pupil_list.h"
#include "data/session/journal_names.h"
#include "data/session/session_log.h"
#include "data/side/item_kind.h"
#include "data/side/pin_refusals.h"
#include "data/side/pupil_pins.h"
#include "data/side/side_file_names.h"
#include "data/side/side_journal.h"
#include "data/side/side_log.h"
#include "data/side/test_side_file.h"
#include "kit/commands.h"
#include "memory_folder.h"
#include "patcher/sequences.h"
#include "platform/byte_writer.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/picture_files.h"

namespace {

using TSeeds = std::vector<std::string>;

using platform::AppendUint16Le;
using platform::AppendUint32Le;

// The points are the same in every record; the callers vary the test, the kind and the two
// positions, which need not point at real text.
std::string RecordBytes(std::uint8_t test, std::uint8_t kind, std::int32_t textPos, std::int32_t answerPos) {
  bank::TIndexRecord record(test, kind);
  record.Points = 2;
  record.TextPos = textPos;
  record.AnswerPos = answerPos;
  std::string bytes;
  bank::AppendRecordBytes(bytes, record);
  return bytes;
}

// A small bank of one item of each kind, stored twice over so that the text
// file holds dead space.
fuzzing::TMemoryFolder SampleBank() {
  fuzzing::TMemoryFolder folder;
  bank::TItemIndex index;
  // Both writes go through the same record, so the index keeps one entry per item while the text
  // of the first write is no longer referred to.
  const auto store = [&](std::uint8_t test, std::uint8_t kind, const bank::ItemData& data) {
    bank::TIndexRecord* record = index.InsertRecord(std::make_unique<bank::TIndexRecord>(test, kind), nullptr);
    bank::WriteItem(folder, index, *record, data);
    bank::WriteItem(folder, index, *record, data);
  };
  store(1, bank::kMessageItem, {.Text = std::string("Начало контрольной"_cp)});
  store(1, bank::kChoiceItem,
        {.Text = std::string("Столица Франции?"_cp), .Answers = std::string("Лондон\r\n+Париж\r\nРим"_cp)});
  store(2, bank::kFixedAnswerItem, {.Text = std::string("2+2="_cp), .Answer = "4"});
  // Only the files are handed back. The index object ends here, so a caller that needs one loads
  // it from the folder.
  return folder;
}

std::string FileOf(const fuzzing::TMemoryFolder& folder, std::string_view name) { return folder.ReadAll(name).Bytes; }

TSeeds ItemIndexSeeds() {
  const std::string records = RecordBytes(1, 0, 0, 0) + RecordBytes(3, 1, 10, 40) + RecordBytes(1, 2, 70, 90);
  // The last seed ends in three stray bytes after the whole records.
  return {"", records, records + "cut"};
}

TSeeds TextBlockSeeds() {
  std::string text;
  bank::AppendTextBlock(text, "Сколько будет 2+2?"_cp);
  std::string answer;
  bank::AppendAnswerString(answer, "четыре"_cp);
  std::string full;
  // A text of exactly the longest length allowed, to try the limit itself.
  bank::AppendTextBlock(full, std::string(bank::kMaxTextLength, 'x'));
  return {text, answer, full,
          "\xFF\xFF"
          "short",
          ""};
}

TSeeds ItemReadSeeds() {
  std::string text;
  bank::AppendTextBlock(text, "Столица Франции?"_cp);
  // Each position is the size of the text before the next piece is appended, so it is where that
  // piece starts. Positions count from the start of the text, not from the record put in front of
  // it in the seed.
  const auto answersAt = static_cast<std::int32_t>(text.size());
  bank::AppendTextBlock(text, "Лондон\r\n+Париж\r\nРим"_cp);
  const auto answerAt = static_cast<std::int32_t>(text.size());
  bank::AppendAnswerString(text, "Париж"_cp);
  // All three records share one text. The message record takes its text position from the answer
  // string instead of a text block, and has -1 for its answer position.
  return {RecordBytes(1, bank::kChoiceItem, 0, answersAt) + text,
          RecordBytes(1, bank::kFixedAnswerItem, 0, answerAt) + text,
          RecordBytes(1, bank::kMessageItem, answerAt, -1) + text};
}

TSeeds AnswerParsingSeeds() {
  // The four letters of "seed" are taken as the 32-bit shuffle seed. In the second text a lone +
  // gives no entry, line feeds are dropped so that +a and b join into +ab, and two entries are
  // marked: the list is ab, c, and the later mark wins, so the right answer is 1.
  return {std::string("seed") + std::string("Лондон\r\n+Париж\r\nРим"_cp), std::string("seed+\r\n\n+a\nb\r+c\r")};
}

TSeeds ClassListSeeds() {
  // The class numbers leave a gap after 2. The target expects names in byte order, which puts 10Б
  // before 7А.
  people::TClassCollection classes;
  classes.Insert({std::string("7А"_cp), 1});
  classes.Insert({std::string("10Б"_cp), 2});
  classes.Insert({std::string("Кружок"_cp), 5});
  const std::string bytes = people::ClassListBytes(classes);
  // The literal is split after \x05 because c is a hex digit and would otherwise be read as part
  // of the escape. The zero byte needs its explicit length of 1, or the string would come out
  // empty.
  return {bytes,
          bytes +
              "\x05"
              "cut",
          std::string("\x00", 1) + bytes, ""};
}

TSeeds PupilListSeeds() {
  people::TPupilCollection pupils;
  pupils.Insert(std::string("Петров Иван"_cp));
  pupils.Insert(std::string("Иванов Пётр"_cp));
  pupils.Insert(std::string("Сидорова Анна"_cp));
  const std::string bytes = people::PupilListBytes(pupils);
  // In a pupil file a length byte stands before each name, so the damaged seed announces nine
  // bytes and has only three. The split literal keeps the c out of the escape.
  return {bytes,
          bytes +
              "\x09"
              "cut",
          ""};
}

std::string LogRecord(session::TLogKind kind, const session::TLogInfo& info = {}) {
  // A fixed time stamp keeps the log seeds the same on every run. A record that cannot be built
  // becomes an empty string and so drops out of the log.
  const session::TLogStamp stamp{12, 5, 2024, 10, 30, 15};
  return session::BuildLogRecord(kind, info, stamp).value_or("");
}

TSeeds SessionReaderSeeds() {
  const session::TLogInfo start{.Test = 1, .PupilName = "Петров Иван"_cp, .ClassName = "7А"_cp};
  const session::TLogInfo otherStart{.Test = 2, .PupilName = "Сидорова Анна"_cp, .ClassName = "10Б"_cp};
  // Three ways for a session to go: ended with a mark, broken off with no closing record, and
  // aborted by the pupil's leaving.
  const std::string marked = LogRecord(session::lmStart, start) + LogRecord(session::lmRight) +
                             LogRecord(session::lmWrong, {.Text = "12"}) + LogRecord(session::lmMark, {.Text = "4"});
  const std::string interrupted = LogRecord(session::lmStart, start) + LogRecord(session::lmRight);
  const std::string left = LogRecord(session::lmStart, otherStart) + LogRecord(session::lmWrong, {.Text = "7"}) +
                           LogRecord(session::lmAbort);
  // The interrupted session is followed directly by another start, so a reader must close it
  // without a record that says so.
  const std::string log = marked + interrupted + left + marked;
  // The second reading takes its test and class from the front.
  const std::string_view className = "7А"_cp;
  std::string steered(1, '\x01');
  platform::AppendCountedString(steered, className);
  // Cutting five bytes off the end leaves the last record incomplete.
  return {log, log.substr(0, log.size() - 5), steered + log, ""};
}

// The log reader's seeds, and a log whose first start text holds the bytes
// of the pupil's start record: its misread session ran on to the log's end
// and once hid the real session after it.
TSeeds PupilSessionsSeeds() {
  TSeeds seeds = SessionReaderSeeds();
  seeds.push_back(
      std::string("\x11\x1a\x8f\xa5\xe2\xe0\xae\xa2\x20\x88\xa2\xa0\xad\x20\x28\x37\x80\x29\x01\x0c\x00\x05\x00\xe8"
                  "\x07\x0a\x00\x1e\x00\x0f\x00\x01\x01\x03\x02\x31\x32\x02\x0c\x34\x0c\x00\x05\x00\xe8\x07\x0a\x00"
                  "\x1e\x00\x0f\x00\x11\x1a\x8f\xa5\xe2\xe0\xae\xa2\x20\x88\xa2\xa0\xad\x20\x28\x37\x80\x29\x01\x0c"
                  "\x00\x05\x00\xe8\x07\x0a\x00\x1e\x00\x0f\x00\x01\x00\x05\x00\xe8\x07\x0a\x00\x1e\x00\x0f\x00\x01"
                  "\x01\x03\x02\x31\x32\x02\x0c\x34\x0c\x00\x05\x00\xe8\x07\x0a",
                  111));
  return seeds;
}

// Logs whose first pupil has sessions among others', one with damage after
// an unfinished session; and the pupil's start text taken from the front.
TSeeds SessionRemovalSeeds() {
  const session::TLogInfo start{.Test = 1, .PupilName = "Петров Иван"_cp, .ClassName = "7А"_cp};
  const session::TLogInfo otherStart{.Test = 2, .PupilName = "Сидорова Анна"_cp, .ClassName = "10Б"_cp};
  const std::string marked =
      LogRecord(session::lmStart, start) + LogRecord(session::lmRight) + LogRecord(session::lmMark, {.Text = "4"});
  const std::string other = LogRecord(session::lmStart, otherStart) + LogRecord(session::lmWrong, {.Text = "7"});
  const std::string log = marked + other + marked + LogRecord(session::lmRight) + other + marked;
  std::string steered;
  const std::string startText = session::StartText(start.PupilName, start.ClassName);
  steered.push_back(static_cast<char>(startText.size()));
  steered += startText;
  return {log, log.substr(0, log.size() - 3), steered + other + log, ""};
}

// The class and test first, then the pupil file with a 16-bit length, then the log.
TSeeds ResultsSeeds() {
  const std::string_view className = "7А"_cp;
  // The first name is the beginning of the second, so a comparison that stops at the shorter
  // length would mix up the two pupils.
  const std::string_view pupils[] = {"Петров Иван"_cp, "Петров Ивана"_cp, "Сидоров"_cp};
  std::string pupilFile;
  // In cp866 a letter is one byte, so the names take 11, 12 and 7 bytes and the file, with its
  // length bytes, 12 + 13 + 8 = 33.
  for (const std::string_view name : pupils) pupilFile += static_cast<char>(name.size()) + std::string(name);
  std::string front(1, '\x01');
  front.push_back(static_cast<char>(className.size()));
  front.append(className);
  platform::AppendUint16Le(front, static_cast<std::uint16_t>(pupilFile.size()));
  front += pupilFile;
  const session::TLogInfo start{.Test = 1, .PupilName = pupils[0], .ClassName = className};
  const session::TLogInfo other{.Test = 1, .PupilName = pupils[1], .ClassName = className};
  // The first pupil has three sessions: one marked 4, one broken off, and one marked 0 straight
  // after its start. The second pupil aborts, and the third never appears in the log.
  const std::string log = LogRecord(session::lmStart, start) + LogRecord(session::lmRight) +
                          LogRecord(session::lmWrong, {.Text = "12"}) + LogRecord(session::lmMark, {.Text = "4"}) +
                          LogRecord(session::lmStart, other) + LogRecord(session::lmAbort) +
                          LogRecord(session::lmStart, start) + LogRecord(session::lmRight) +
                          LogRecord(session::lmStart, start) + LogRecord(session::lmMark, {.Text = "0"});
  return {front + log, front + log.substr(0, log.size() - 7), front};
}

// A record as libsodium writes one, but with a fixed salt, so that the seeds
// are the same on every run.
std::string PasswordRecord(std::string_view password, unsigned long long opslimit, std::size_t memlimit) {
  std::array<unsigned char, crypto_pwhash_SALTBYTES> salt{};
  // The salt bytes run 1, 38, 75 and so on, wrapping at 256: the eighth is 7 * 37 + 1 = 260,
  // stored as 4.
  for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<unsigned char>(i * 37 + 1);
  std::array<unsigned char, 32> hash{};
  // Hashing fails when the memory it asks for cannot be had; the record is then empty.
  if (crypto_pwhash(hash.data(), hash.size(), password.data(), password.size(), salt.data(), opslimit, memlimit,
                    crypto_pwhash_ALG_ARGON2ID13) != 0)
    return {};
  const auto base64 = [](const auto& bytes) {
    // 32 bytes take 43 characters without padding, so 64 leave room for the closing zero, at which
    // the returned string ends.
    std::array<char, 64> text{};
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    return std::string(text.data());
  };
  // libsodium takes the memory limit in bytes while the record states it in KiB: 8192 bytes are
  // written as m=8.
  return "$argon2id$v=19$m=" + std::to_string(memlimit / 1024) + ",t=" + std::to_string(opslimit) + ",p=1$" +
         base64(salt) + "$" + base64(hash) + "\n";
}

TSeeds TeacherPasswordSeeds() {
  // The minimum limits keep these records quick to make and to check; one seed uses the
  // interactive limits, which cost far more memory. The others add a stray CR after the line end,
  // or stop after the algorithm's name.
  constexpr auto kMinOps = crypto_pwhash_OPSLIMIT_MIN;
  constexpr auto kMinMem = crypto_pwhash_MEMLIMIT_MIN;
  return {PasswordRecord("", kMinOps, kMinMem), PasswordRecord("SECRET", kMinOps, kMinMem) + "\r",
          PasswordRecord("SECRET", crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE),
          "$argon2id$", ""};
}

// The packing target's input: which files exist, then each one's content.
std::string PackingInput(const std::array<const std::string*, 4>& files) {
  // The first byte starts at zero and gains bit i for each file present, in the order index, text,
  // new index, new text. The index, text and new index alone give 1 + 2 + 4 = 7.
  std::string input(1, '\0');
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!files[i]) continue;
    input[0] = static_cast<char>(input[0] | 1 << i);
    // The length has 16 bits, so a file must stay below 65536 bytes, which the small sample bank
    // does.
    AppendUint16Le(input, static_cast<std::uint16_t>(files[i]->size()));
    input.append(*files[i]);
  }
  return input;
}

TSeeds PackingRecoverySeeds() {
  // The sample is built twice because packing works on the folder it is given: one copy supplies
  // the files from before, the other those from after.
  const fuzzing::TMemoryFolder old = SampleBank();
  fuzzing::TMemoryFolder packedFolder = SampleBank();
  bank::TItemIndex index;
  index.LoadIndex(packedFolder);
  bank::PackItemTexts(packedFolder, index);
  const std::string oldIndex = FileOf(old, bank::kIndexFileName);
  const std::string oldText = FileOf(old, bank::kTextFileName);
  const std::string newIndex = FileOf(packedFolder, bank::kIndexFileName);
  const std::string newText = FileOf(packedFolder, bank::kTextFileName);
  // The third and fourth seeds each lack one of the new files, so their first bytes are 7 and 11.
  return {
      PackingInput({&oldIndex, &oldText, nullptr, nullptr}),     // no packing under way
      PackingInput({&oldIndex, &oldText, &newIndex, &newText}),  // stopped before the text file's switch
      PackingInput({&oldIndex, &newText, &newIndex, nullptr}),   // stopped before the index's switch
      PackingInput({&oldIndex, &oldText, nullptr, &newText}),    // the new index already given up
  };
}

TSeeds FindSequenceSeeds() {
  std::string input(1, static_cast<char>(patcher::kUnpatchedSequence.size()));
  AppendUint16Le(input, 0xFFFF);
  input.append(patcher::kUnpatchedSequence.begin(), patcher::kUnpatchedSequence.end());
  std::string buffer(300, '\x90');
  buffer.replace(100, patcher::kPatchedSequence.size(),
                 std::string(patcher::kPatchedSequence.begin(), patcher::kPatchedSequence.end()));
  buffer.replace(250, patcher::kUnpatchedSequence.size(),
                 std::string(patcher::kUnpatchedSequence.begin(), patcher::kUnpatchedSequence.end()));
  return {input + buffer};
}

TSeeds FileScanSeeds() {
  const std::string sequence(patcher::kUnpatchedSequence.begin(), patcher::kUnpatchedSequence.end());
  const std::string patched(patcher::kPatchedSequence.begin(), patcher::kPatchedSequence.end());
  TSeeds seeds;
  for (const std::uint32_t offset : {100u, 65517u, 65520u, 131000u}) {
    std::string input(1, '\0');
    AppendUint32Le(input, 140000);
    AppendUint32Le(input, offset);
    input.push_back('\xF7');
    input.append(sequence);
    seeds.push_back(input);
  }
  // The patched form first, the unpatched one after it in the same content.
  std::string both(1, '\0');
  AppendUint32Le(both, 140000);
  AppendUint32Le(both, 65500);
  both.push_back('\xF7');
  both.append(patched).append(64, '\xF7').append(sequence);
  seeds.push_back(both);
  return seeds;
}

// The explicit length of 5 keeps the zero byte inside the string. The target splits there into two
// parameters, which must end in a usage error.
TSeeds CommandLineSeeds() { return {"/T", "-t:secret", std::string("/T\0/T", 5), "/T:", "/x"}; }

// The third text is broken UTF-8: a lead byte followed by an ordinary character, then a three-byte
// character that lacks its last byte.
TSeeds Cp866TextSeeds() { return {"Привет, мир!", "░▒▓│┤ ёЁ №", "\xC3\x28\xE2\x82", ""}; }

TSeeds GiftReaderSeeds() {
  return {"// points: 3\n::Q1:: Столица? {\n~Лион\n=Париж\n}\n\nОтвет? {=4}\n\nСообщение.\n",
          "A \\{b\\} \\= \\~ \\# \\: \\\\ \\n c {T}\n\n$CATEGORY: x\n\nQ {FALSE}\n",
          "Q {=a ~b =c}\n",
          "Q {~%50%a ~b}\n",
          "Q {#1..5}\n",
          "Q {\n=a\n",
          "[plain]Q {=x}\n",
          "[html]<p>A&amp;b<br>c</p> {=a#yes ~[plain]<b> ####all}\n\n[markdown]**Q** {T#no}\n",
          "Волга впадает в {~Чёрное =Каспийское} море.\n\n«Q» — … {#1822}\n\nQ {=a -> b =c -> d}\n\nQ {}\n",
          "\xEF\xBB\xBFQ\r\n{\r\n~%100%a\r\n}\r\n\r\nPi {#3.14:0.01}.\n"};
}

TSeeds ClipboardPasteSeeds() {
  // The first text ends its lines in three ways: LF, CR LF and a lone CR. The long one is
  // converted whole, but the target pastes only its first 256 bytes.
  return {"Столица?\nПариж\r\nЛион\r", "a\tb\x07\x7F€ → 😀", "\xC3\x28\xE2\x82\r", std::string(2000, 'x'), ""};
}

// A results report as the printer gets it, control codes alone, a line too
// long for the sheet.
TSeeds ReportLayoutSeeds() {
  // E and F are hex digits, so each stands in a literal of its own; joined to \x1B they would
  // become part of the escape.
  const std::string report =
      "\x1B"
      "E" +
      std::string("9А /Контрольная  5"_cp) +
      "\x1B"
      "F\r\n\r\n" +
      std::string("Иванов Иван   5"_cp) + "\r\n\x0C\r\n";
  return {report, "\t\x1B\r\x0C\x0C\x7F\xFF", std::string(300, 'x'), ""};
}

// Side files as this program writes them, one edited by hand with fields of
// later versions, damaged ones, and a side log with a record, a repeat and a
// bad line.
TSeeds ItemKindSeeds() {
  const auto decimal = [](const char* text) { return side::ParseDecimal(text).value(); };
  const side::TItemKind kinds[] = {
      side::TSeveralRight{{{"2", true}, {std::string("три"_cp), false}, {"4", true}}, side::TScoring::kPartial},
      side::TTypedAnswers{{std::string("Москва"_cp), "Moscow"}, true, true, true},
      side::TNumberAnswer{decimal("3.14"), decimal("0.01"), std::nullopt},
      side::TNumberAnswer{decimal("-1"), {}, decimal("5.5")},
      side::TOrdering{{"a", "b", "c"}, side::TScoring::kAllOrNothing},
      side::TMatching{{{"a", "1"}, {"b", "2"}}, side::TScoring::kPartial},
  };
  TSeeds seeds;
  for (const side::TItemKind& kind : kinds) seeds.push_back(side::WithItemKind(R"({"picture":"a.png"})", kind));
  seeds.push_back(R"({"kind":"several","variants":[{"text":"a"}]})");
  seeds.push_back(R"({"kind":"number","from":"5","to":"1"})");
  return seeds;
}

TSeeds SideFileSeeds() {
  side::TTestSideFile file;
  file.Settings.Title = std::string("Дроби"_cp);
  file.Settings.TimeLimitMinutes = 20;
  file.Settings.Order = side::TItemOrder::kRandom;
  file.Settings.Pool = 5;
  file.Settings.Marks = side::TMarkThresholds{85, 65, 50};
  file.Settings.Feedback = side::TFeedback::kAtEnd;
  file.Settings.Attempts = 2;
  file.Settings.Classes = {std::string("5А"_cp), "7B"};
  file.Items = {{0x1F2E3D4C5B6A7988, R"({"picture":"a.png","parts":[1,{"x":null}]})"}};
  const std::string written = side::TestSideFileBytes(file);
  side::TSideRecord record;
  record.Journal = ".Statist.pc1.7.jnl";
  record.LogBytes = 57;
  record.Test = 5;
  record.Drawn = {{0, std::nullopt}, {3, 0xAB}};
  record.Points = {{3, 0xAB, 2, 2}};
  record.SecondsUsed = 300;
  record.End = side::TSessionEnd::kMark;
  record.Mark = 4;
  const std::string line = side::SideRecordLine(record);
  return {written,
          R"({"format": 1, "future": {"a": [true]}, "settings": {"pool": 3, "marks": {"5": 90, "4": 70, "3": 40,)"
          R"( "curve": 1}}, "items": {"00000000000000aa": {}}})",
          written.substr(0, written.size() / 2),
          R"({"format": 2})",
          R"({"format": 1, "settings": {"order": "sideways"}})",
          line + line + "garbage\n" + line.substr(0, 30)};
}

// PIN files as the teacher's program writes them (with a field of a later
// version), one of another class, damaged ones.
TSeeds PinFileSeeds() {
  const auto hash = [](std::string_view pin) {
    std::string record =
        PasswordRecord(pin, side::kPinHashCost.Passes, static_cast<std::size_t>(side::kPinHashCost.MemoryBytes));
    if (!record.empty()) record.pop_back();  // the line break
    return record;
  };
  const std::string pins = R"({"Иванов И.": ")" + hash("1234") + R"(", "Петрова А.": ")" + hash("9876") + "\"}";
  const std::string file = R"({"format": 1, "class": "5А", "digits": 4, "future": [1], "pins": )" + pins + "}\n";
  return {
      file,
      R"({"format": 1, "class": "6Б", "digits": 5, "pins": )" + pins + "}",
      R"({"format": 1, "class": "5А", "digits": 7, "pins": {}})",
      R"({"format": 1, "class": "5А", "digits": 4, "pins": {"Иванов И.": "$argon2id$v=19$m=999999,t=9,p=1$AA$AA"}})",
      R"({"format": 2})",
      file.substr(0, file.size() / 2),
      ""};
}

// Logs of refused PINs: notes, a repeat, a bad line, a later format, a line
// cut short without its break.
TSeeds PinRefusalSeeds() {
  const std::string first =
      side::PinRefusalLine({std::string("5А"_cp), std::string("Иванов И."_cp), "pc07", {14, 5, 2026, 10, 21, 5}});
  const std::string second =
      side::PinRefusalLine({std::string("6Б"_cp), std::string("Петрова А."_cp), "pc12", {14, 5, 2026, 11, 2, 40}});
  return {first + second,
          first + "garbage\n" + first +
              R"({"format":2,"refused":{}})"
              "\n" +
              second,
          first + second.substr(0, second.size() / 2), "\r\n\n" + first, ""};
}

// The lab target's input: the flags, the journal, its companion and note,
// then the log's end (lab_watch_fuzz.cpp).
std::string LabInput(std::uint8_t flags, std::string_view journal, std::string_view companion, std::string_view note,
                     std::string_view log) {
  std::string input(1, static_cast<char>(flags));
  for (const std::string_view piece : {journal, companion, note}) {
    AppendUint16Le(input, static_cast<std::uint16_t>(piece.size()));
    input.append(piece);
  }
  return input.append(log);
}

// A session under way with its timed companion, held by its program or
// stopped; one ended in its journal; one on its way to the log; a journal
// cut inside a record beside a log cut inside its last session, after a
// long log or not.
TSeeds LabWatchSeeds() {
  constexpr std::uint8_t kJournal = 1, kCompanion = 2, kLoggedNote = 4, kHeld = 8, kRejected = 16, kLongLog = 32;
  const session::TLogInfo start{.Test = 1, .PupilName = "Петров Иван"_cp, .ClassName = "7А"_cp};
  const std::string running =
      LogRecord(session::lmStart, start) + LogRecord(session::lmRight) + LogRecord(session::lmWrong, {.Text = "12"});
  const std::string ended = running + LogRecord(session::lmMark, {.Text = "4"});
  const std::string journalName = session::JournalName("pc1", 7, 0x1234);
  fuzzing::TMemoryFolder folder;
  side::TSideJournal companion(folder, journalName);
  companion.Open({1, {{0, std::nullopt}, {1, 0x51}, {2, std::nullopt}}}, 1200);
  companion.RecordAnswer({0, std::nullopt, 1, 1}, 30);
  companion.RecordAnswer({1, 0x51, 0, 2}, 75);
  const std::string lines = FileOf(folder, companion.Name());
  companion.RecordEnd(side::TSessionEnd::kMark, 4, 90);
  const std::string endedLines = FileOf(folder, companion.Name());
  const std::string log = ended + LogRecord(session::lmStart, start) + LogRecord(session::lmAbort) + ended;
  return {LabInput(kJournal | kCompanion | kHeld, running, lines, "", log),
          LabInput(kJournal | kCompanion, running, lines, "", log),
          LabInput(kJournal | kCompanion | kHeld, ended, endedLines, "", log),
          LabInput(kJournal | kLoggedNote | kHeld, ended, "", "0", log),
          LabInput(kJournal | kLoggedNote, ended, lines, "0", log),
          LabInput(kJournal | kCompanion | kRejected, running.substr(0, running.size() - 2), lines, "",
                   log.substr(0, log.size() - 5)),
          LabInput(kJournal | kCompanion | kHeld | kLongLog, running, lines.substr(0, lines.size() - 9), "",
                   log.substr(0, log.size() - 5)),
          LabInput(kLongLog, "", "", "", "\x0c" + log)};
}

// Small pictures of either format, one with transparency, a progressive
// JPEG, and cut ones.
TSeeds PictureDecoderSeeds() {
  const test_pictures::TPixelOf checker = test_pictures::Checker(0xFF3366CC, 0x80FFEE00, 3);
  const std::string png = test_pictures::PngBytes(17, 9, checker, true);
  const std::string jpeg = test_pictures::JpegBytes(64, 40, checker, 90, false);
  return {png,
          test_pictures::PngBytes(3, 70, checker),
          jpeg,
          test_pictures::JpegBytes(33, 17, checker, 50, true),
          png.substr(0, png.size() / 2),
          jpeg.substr(0, jpeg.size() * 2 / 3)};
}

bool WriteSeeds(const std::filesystem::path& root, std::string_view target, const TSeeds& seeds) {
  const std::filesystem::path directory = root / target;
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return false;
  platform::TDiskFolder folder(directory);
  for (std::size_t i = 0; i < seeds.size(); ++i)
    if (!folder.Replace("seed-" + std::to_string(i + 1), seeds[i])) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds DIR\n";
    return 2;
  }
  if (sodium_init() < 0) return 1;
  const std::filesystem::path root = argv[1];
  const std::vector<std::pair<std::string_view, TSeeds>> targets = {
      {"item_index_fuzz", ItemIndexSeeds()},
      {"text_block_fuzz", TextBlockSeeds()},
      {"item_read_fuzz", ItemReadSeeds()},
      {"answer_parsing_fuzz", AnswerParsingSeeds()},
      {"class_list_fuzz", ClassListSeeds()},
      {"pupil_list_fuzz", PupilListSeeds()},
      {"session_reader_fuzz", SessionReaderSeeds()},
      {"session_removal_fuzz", SessionRemovalSeeds()},
      {"results_fuzz", ResultsSeeds()},
      {"teacher_password_fuzz", TeacherPasswordSeeds()},
      {"packing_recovery_fuzz", PackingRecoverySeeds()},
      {"find_sequence_fuzz", FindSequenceSeeds()},
      {"file_scan_fuzz", FileScanSeeds()},
      {"command_line_fuzz", CommandLineSeeds()},
      {"cp866_text_fuzz", Cp866TextSeeds()},
      {"gift_reader_fuzz", GiftReaderSeeds()},
      {"clipboard_paste_fuzz", ClipboardPasteSeeds()},
      {"report_layout_fuzz", ReportLayoutSeeds()},
      {"side_file_fuzz", SideFileSeeds()},
      {"item_kind_fuzz", ItemKindSeeds()},
      {"pupil_sessions_fuzz", PupilSessionsSeeds()},
      {"pin_file_fuzz", PinFileSeeds()},
      {"pin_refusal_fuzz", PinRefusalSeeds()},
      {"lab_watch_fuzz", LabWatchSeeds()},
      {"picture_decoder_fuzz", PictureDecoderSeeds()},
  };
  for (const auto& [target, seeds] : targets) {
    if (!WriteSeeds(root, target, seeds)) {
      std::cerr << "fuzz_seeds: cannot write the inputs of " << target << " under " << root << "\n";
      return 1;
    }
  }
  return 0;
}

// The classes' PIN files: PINs given, checked against their hashes, given
// anew and taken away; the file replaced whole or not at all; every kind of
// damaged or strange file keeps its class shut and nothing else.
#include "data/side/pupil_pins.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"
#include "support/test_accounts.h"

namespace side {
namespace {

using namespace testing_support;

// The Argon2id hash string of "1234" at the PINs' cost (m=4096 KiB, t=2),
// made once with libsodium.
constexpr std::string_view kHash1234 =
    "$argon2id$v=19$m=4096,t=2,p=1$IqrsRB812omno7njX3U1iw$aJTmO94GmMVyBghgVJAHiT0WSrzotmtcwZw7scTj8H4";

// A PIN file of class `className` (UTF-8), `digits` long, the pupils' hashes
// as given, with `more` fields before "pins".
std::string PinFile(std::string_view className, int digits, const std::map<std::string, std::string>& hashes,
                    std::string_view more = "") {
  // Puts the text together without checking or escaping anything, so that the tests can also make
  // files the program would not write, such as one with -4 digits. `more` has to bring its own
  // closing comma.
  std::string file = R"({"format":1,"class":")" + std::string(className) + R"(","digits":)" + std::to_string(digits) +
                     "," + std::string(more) + R"("pins":{)";
  // A comma goes before each entry but the first: the text ends in an opening brace only while no
  // pupil has been added. With no hashes the result is an empty object.
  for (const auto& [pupil, hash] : hashes) file += (file.back() == '{' ? "\"" : ",\"") + pupil + "\":\"" + hash + "\"";
  return file + "}}\n";
}

// Names are passed to the calls in cp866, while the file holds them in UTF-8. That is why tests
// that look into the file compare with plain literals instead.
const std::string k5A = Cp866("5А");
const std::vector<std::string> kPupils = {Cp866("Иванов И."), Cp866("Петрова А."), Cp866("Сидоров")};

// A folder in which the class under test has number 1, and so the file Clas1.pin. dir stands
// before folder because folder is built from its path. Read goes to the disk each time, so it
// shows the outcome of the last change.
struct TClassFolder {
  TempFolder dir;
  platform::TDiskFolder folder{dir.Path()};
  TClassPins Read(std::string_view className = k5A) const { return ReadClassPins(folder, 1, className); }
};

// A PIN of the same length that is not `pin`.
std::string Other(std::string pin) {
  // Changes the last digit only, with 9 turning to 0: 1234 becomes 1235 and 1239 becomes 1230. The
  // length and the digits stay valid, so a refusal can only come from the hash. The PIN must not
  // be empty.
  pin.back() = pin.back() == '9' ? '0' : static_cast<char>(pin.back() + 1);
  return pin;
}

TEST(PupilPins, GivenPinsAreDigitsOfTheLengthAskedForAndOnlyTheirHashesAreKept) {
  // Both ends of the allowed range and a length between them.
  for (const std::size_t digits : {kShortestPin, std::size_t{5}, kLongestPin}) {
    SCOPED_TRACE(digits);
    TClassFolder lab;
    std::vector<TIssuedPin> issued;
    ASSERT_EQ(IssuePins(lab.folder, 1, k5A, kPupils, digits, issued), TPinChange::kDone);
    ASSERT_EQ(issued.size(), kPupils.size());

    const std::string bytes = lab.dir.Read("Clas1.pin");
    const nlohmann::json file = nlohmann::json::parse(bytes);
    EXPECT_EQ(file["format"], 1);
    EXPECT_EQ(file["class"], "5А");
    EXPECT_EQ(file["digits"], digits);
    ASSERT_EQ(file["pins"].size(), kPupils.size());
    const TClassPins pins = lab.Read();
    ASSERT_TRUE(pins.InForce());
    EXPECT_EQ(pins.Digits, digits);
    for (std::size_t i = 0; i < kPupils.size(); ++i) {
      // The PINs come back in the order of the pupils asked for; the checks by index below rest on
      // that.
      EXPECT_EQ(issued[i].Pupil, kPupils[i]);
      EXPECT_EQ(issued[i].Pin.size(), digits);
      EXPECT_EQ(issued[i].Pin.find_first_not_of("0123456789"), std::string::npos) << issued[i].Pin;
      // The keys in the file are UTF-8, so the cp866 names in kPupils would not find them.
      const std::string hash = file["pins"][i == 0 ? "Иванов И." : i == 1 ? "Петрова А." : "Сидоров"];
      // The start of the string fixes the algorithm and its cost. Files with costlier hashes are
      // refused on reading, so issuing has to stay with these values.
      EXPECT_TRUE(hash.starts_with("$argon2id$v=19$m=4096,t=2,p=1$")) << hash;
      EXPECT_TRUE(pins.Matches(kPupils[i], issued[i].Pin));
      EXPECT_FALSE(pins.Matches(kPupils[i], Other(issued[i].Pin)));
    }
    // Salted: two pupils' hashes never agree, whatever their PINs.
    EXPECT_NE(pins.Hashes.at(kPupils[0]), pins.Hashes.at(kPupils[1]));
  }
}

TEST(PupilPins, APinMatchesOnlyItsPupilAndOnlyAsDigitsOfTheClasssLength) {
  TClassFolder lab;
  // A ready hash of a known PIN, so the wrong guesses can be written out and do not depend on a
  // random PIN.
  lab.dir.Write("Clas1.pin", PinFile("5А", 4, {{"Иванов И.", std::string(kHash1234)}}));
  const TClassPins pins = lab.Read();
  ASSERT_TRUE(pins.InForce());
  const std::string& ivanov = kPupils[0];
  EXPECT_TRUE(pins.Matches(ivanov, "1234"));
  // Besides other digits, the list has the right PIN with a space or line break added, or with a
  // digit missing or too many: what is typed is not trimmed or cut to fit.
  for (const std::string_view wrong : {"1235", "4321", "", "123", "12345", "1234 ", " 1234", "12a4", "1234\n"})
    EXPECT_FALSE(pins.Matches(ivanov, wrong)) << wrong;
  EXPECT_FALSE(pins.Matches(kPupils[1], "1234"));  // a pupil without a PIN
  // The pupil's name is compared exactly; small first letters make it another name.
  EXPECT_FALSE(pins.Matches(Cp866("иванов и."), "1234"));
}

TEST(PupilPins, AResetGivesThatPupilAloneAFreshPinAndKeepsFieldsOfLaterVersions) {
  TClassFolder lab;
  // Both pupils start with the same hash, so a change to the second one's entry would show at
  // once.
  lab.dir.Write("Clas1.pin",
                PinFile("5А", 4, {{"Иванов И.", std::string(kHash1234)}, {"Петрова А.", std::string(kHash1234)}},
                        R"("future":{"kept":[1,2]},)"));
  TIssuedPin fresh;
  ASSERT_EQ(ResetPin(lab.folder, 1, k5A, kPupils[0], fresh), TPinChange::kDone);
  EXPECT_EQ(fresh.Pupil, kPupils[0]);
  const TClassPins pins = lab.Read();
  ASSERT_TRUE(pins.InForce());
  EXPECT_TRUE(pins.Matches(kPupils[0], fresh.Pin));
  // The fresh PIN is random and may, once in a while, be 1234 again. Expecting a plain refusal of
  // the old PIN would make the test fail in those runs.
  EXPECT_EQ(pins.Matches(kPupils[0], "1234"), fresh.Pin == "1234");
  // Compared as text: the other pupil's hash is carried over as it was, not made anew with another
  // salt.
  EXPECT_EQ(pins.Hashes.at(kPupils[1]), kHash1234);
  // The field is compared parsed, since rewriting may change the spacing but must not lose or
  // change the values.
  EXPECT_EQ(nlohmann::json::parse(lab.dir.Read("Clas1.pin"))["future"], nlohmann::json::parse(R"({"kept":[1,2]})"));

  // A pupil added since gets a first PIN; one who leaves takes it along.
  ASSERT_EQ(ResetPin(lab.folder, 1, k5A, kPupils[2], fresh), TPinChange::kDone);
  EXPECT_TRUE(lab.Read().Matches(kPupils[2], fresh.Pin));
  ASSERT_EQ(ForgetPin(lab.folder, 1, k5A, kPupils[2]), TPinChange::kDone);
  EXPECT_FALSE(lab.Read().Has(kPupils[2]));
  EXPECT_TRUE(lab.Read().Has(kPupils[1]));

  ASSERT_TRUE(RemovePins(lab.folder, 1));
  EXPECT_FALSE(lab.dir.Has("Clas1.pin"));
  // Without a file the state is kNone: the class simply has no PINs, which is not the same as a
  // damaged file.
  EXPECT_EQ(lab.Read().State, TPinFileState::kNone);
}

TEST(PupilPins, AClassWithoutPinsGetsNoFileFromAResetOrAPupilLeaving) {
  TClassFolder lab;
  TIssuedPin fresh;
  EXPECT_EQ(ResetPin(lab.folder, 1, k5A, kPupils[0], fresh), TPinChange::kNotOn);
  // A pupil with no PIN to forget counts as done, so removing a pupil from a class without PINs is
  // no failure, while a reset there answers kNotOn.
  EXPECT_EQ(ForgetPin(lab.folder, 1, k5A, kPupils[0]), TPinChange::kDone);
  EXPECT_FALSE(lab.dir.Has("Clas1.pin"));
  // Nor does a file of another class of that number count as the class's.
  lab.dir.Write("Clas1.pin", PinFile("9Я", 4, {{"Иванов И.", std::string(kHash1234)}}));
  EXPECT_EQ(ResetPin(lab.folder, 1, k5A, kPupils[0], fresh), TPinChange::kNotOn);
  EXPECT_EQ(lab.Read().State, TPinFileState::kOtherClass);
  // A file left by another class neither shuts this one nor lets anybody in: it is not refused,
  // yet the PIN stored in it for the same name does not match.
  EXPECT_FALSE(lab.Read().Refused());
  EXPECT_FALSE(lab.Read().Matches(kPupils[0], "1234"));
}

// A change is one replacement of the file: when it fails, or another program
// keeps the file locked, the file stays byte for byte as it was.
TEST(PupilPins, AChangeThatCannotBeWrittenOrLockedLeavesTheFileAsItWas) {
  TClassFolder lab;
  const std::string before = PinFile("5А", 4, {{"Иванов И.", std::string(kHash1234)}});
  lab.dir.Write("Clas1.pin", before);
  std::vector<TIssuedPin> issued;
  TIssuedPin fresh;
  {
    // Passes everything on to the real folder except Replace, so the three changes get as far as
    // writing and fail there.
    FailingFolder full(lab.folder);
    full.Refuse(FailingFolder::Operation::Replace);
    EXPECT_EQ(IssuePins(full, 1, k5A, kPupils, 5, issued), TPinChange::kNotSaved);
    EXPECT_EQ(ResetPin(full, 1, k5A, kPupils[0], fresh), TPinChange::kNotSaved);
    EXPECT_EQ(ForgetPin(full, 1, k5A, kPupils[0]), TPinChange::kNotSaved);
    // One call for each of the three changes: each tries its replacement once, and nothing else is
    // recorded, such as a second attempt.
    EXPECT_EQ(full.Calls(), (std::vector<std::string>(3, "Replace Clas1.pin")));
  }
  // After a failure the results stay empty, so no PIN can be handed out that the file does not
  // know.
  EXPECT_TRUE(issued.empty());
  EXPECT_TRUE(fresh.Pin.empty());
  // Here the folder works; 7 and 3 digits lie outside the allowed lengths and are turned down with
  // the same answer as a failed write.
  EXPECT_EQ(IssuePins(lab.folder, 1, k5A, kPupils, 7, issued), TPinChange::kNotSaved);
  EXPECT_EQ(IssuePins(lab.folder, 1, k5A, kPupils, 3, issued), TPinChange::kNotSaved);

  // A second folder object on the same path plays the other program. Its lock must be held in a
  // variable until the end of the test, or it would be released at once.
  platform::TDiskFolder otherProgram(lab.dir.Path());
  const auto held = otherProgram.Lock("Clas1.pin", platform::TLockKind::kExclusive, platform::TLockWait::kTry);
  ASSERT_NE(held, nullptr);
  // A short patience and a handler that answers false make the changes below give up soon with
  // kNotLocked instead of holding up the test.
  lab.folder.SetLockPatience(std::chrono::milliseconds(20));
  lab.folder.SetBusyHandler([](const platform::TLockBusy&) { return false; });
  EXPECT_EQ(IssuePins(lab.folder, 1, k5A, kPupils, 4, issued), TPinChange::kNotLocked);
  EXPECT_EQ(ForgetPin(lab.folder, 1, k5A, kPupils[0]), TPinChange::kNotLocked);
  EXPECT_EQ(lab.dir.Read("Clas1.pin"), before);
  // Reading takes no lock: the pupils' programs are never kept waiting.
  EXPECT_TRUE(lab.Read().Matches(kPupils[0], "1234"));
}

// One file content and the state it must be read as; What names the case in a failure's trace.
struct TDamagedCase {
  const char* What;
  std::string Bytes;
  TPinFileState State;
};

TEST(PupilPins, EveryKindOfDamagedFileShutsItsClassWithTheReason) {
  const std::string hash(kHash1234);
  // The base for the spoiled copies. Without its last 5 characters it loses the line break, both
  // braces, the closing quote and one character of the hash, so it is no longer whole JSON.
  const std::string good = PinFile("5А", 4, {{"Иванов И.", hash}});
  // The altered hashes are cut at fixed places of kHash1234: substr(9) starts right after the
  // algorithm's name and substr(29) right after p=1, so the salt and digest stay good and only the
  // named part is wrong. Memory of 1048576 KiB would be 1 GiB for a single check, so the cost is
  // judged on reading and not when a PIN is tried. Only format 2 has a state of its own, so that a
  // newer file can be told from a damaged one.
  const std::vector<TDamagedCase> cases = {
      {"empty", "", TPinFileState::kDamaged},
      {"cut short", good.substr(0, good.size() - 5), TPinFileState::kDamaged},
      {"no object", "[1,2]", TPinFileState::kDamaged},
      {"not UTF-8", "{\"format\":1,\"class\":\"5\xC0\",\"digits\":4,\"pins\":{}}", TPinFileState::kDamaged},
      {"no format", R"({"class":"5А","digits":4,"pins":{}})", TPinFileState::kDamaged},
      {"format 0", R"({"format":0,"class":"5А","digits":4,"pins":{}})", TPinFileState::kDamaged},
      {"format as text", R"({"format":"1","class":"5А","digits":4,"pins":{}})", TPinFileState::kDamaged},
      {"newer format", R"({"format":2,"class":"5А","digits":4,"pins":{}})", TPinFileState::kNewerFormat},
      {"no class", R"({"format":1,"digits":4,"pins":{}})", TPinFileState::kDamaged},
      {"class a number", R"({"format":1,"class":5,"digits":4,"pins":{}})", TPinFileState::kDamaged},
      {"3 digits", PinFile("5А", 3, {}), TPinFileState::kDamaged},
      {"7 digits", PinFile("5А", 7, {}), TPinFileState::kDamaged},
      {"digits negative", PinFile("5А", -4, {}), TPinFileState::kDamaged},
      {"no pins", R"({"format":1,"class":"5А","digits":4})", TPinFileState::kDamaged},
      {"pins a list", R"({"format":1,"class":"5А","digits":4,"pins":[]})", TPinFileState::kDamaged},
      {"a hash a number", R"({"format":1,"class":"5А","digits":4,"pins":{"Иванов И.":1234}})", TPinFileState::kDamaged},
      {"a PIN in the clear", PinFile("5А", 4, {{"Иванов И.", "1234"}}), TPinFileState::kDamaged},
      {"another algorithm", PinFile("5А", 4, {{"Иванов И.", "$argon2i" + hash.substr(9)}}), TPinFileState::kDamaged},
      {"a costly hash", PinFile("5А", 4, {{"Иванов И.", "$argon2id$v=19$m=1048576,t=2,p=1" + hash.substr(29)}}),
       TPinFileState::kDamaged},
      {"many passes", PinFile("5А", 4, {{"Иванов И.", "$argon2id$v=19$m=4096,t=99,p=1" + hash.substr(29)}}),
       TPinFileState::kDamaged},
      {"a cut digest", PinFile("5А", 4, {{"Иванов И.", hash.substr(0, hash.size() - 4)}}), TPinFileState::kDamaged},
      {"more after the digest", PinFile("5А", 4, {{"Иванов И.", hash + "$x"}}), TPinFileState::kDamaged},
      {"a pupil's name not cp866", PinFile("5А", 4, {{"Иванов 😀", hash}}), TPinFileState::kDamaged},
      {"nested too deep", R"({"format":1,"class":"5А","digits":4,"pins":{},"x":[[[[[[[[[[1]]]]]]]]]]})",
       TPinFileState::kDamaged},
  };
  for (const TDamagedCase& c : cases) {
    SCOPED_TRACE(c.What);
    TClassFolder lab;
    lab.dir.Write("Clas1.pin", c.Bytes);
    // A good file of another class beside the bad one, to show that the damage stays with its own
    // class.
    lab.dir.Write("Clas2.pin", PinFile("6Б", 4, {{"Смирнов", hash}}));
    const TClassPins pins = lab.Read();
    EXPECT_EQ(pins.State, c.State);
    EXPECT_TRUE(pins.Refused());
    // The reason is in cp866 like the other texts of the program, and names the file so that the
    // teacher knows which one to look at.
    EXPECT_TRUE(pins.Problem.starts_with(Cp866("файл PIN-кодов Clas1.pin: "))) << pins.Problem;
    EXPECT_FALSE(pins.Matches(kPupils[0], "1234"));
    // The class beside it is not affected.
    EXPECT_TRUE(ReadClassPins(lab.folder, 2, Cp866("6Б")).Matches(Cp866("Смирнов"), "1234"));
    // Giving the PINs anew replaces the file.
    std::vector<TIssuedPin> issued;
    // Issuing needs nothing from the old content, so it works over every case above, the newer
    // format included.
    ASSERT_EQ(IssuePins(lab.folder, 1, k5A, {kPupils[0]}, 4, issued), TPinChange::kDone);
    EXPECT_TRUE(lab.Read().Matches(kPupils[0], issued.at(0).Pin));
  }
}

// What lies under the file's name instead of a file, or a file too large to
// be one: the class is shut, and reading never blocks.
TEST(PupilPins, AFolderALinkAPipeOrAHugeFileInPlaceOfTheFileShutTheClass) {
  const std::string good = PinFile("5А", 4, {{"Иванов И.", std::string(kHash1234)}});
  struct TCase {
    const char* What;
    std::function<void(const TempFolder&)> Make;
    TPinFileState State;
  };
  // Every entry here could mislead or hold up a plain read: /dev/zero has no end, and opening a
  // pipe for reading waits until somebody opens it for writing. The state must therefore come from
  // what the name stands for, before any content is read.
  const std::vector<TCase> cases = {
      {"a folder", [](const TempFolder& dir) { std::filesystem::create_directory(dir / "Clas1.pin"); },
       TPinFileState::kNotAFile},
      {"a link to a good file",
       [&](const TempFolder& dir) {
         // The target is a proper PIN file, so being a link is the only ground for refusing it.
         dir.Write("elsewhere", good);
         std::filesystem::create_symlink(dir / "elsewhere", dir / "Clas1.pin");
       },
       TPinFileState::kNotAFile},
      {"a link to a device",
       [](const TempFolder& dir) { std::filesystem::create_symlink("/dev/zero", dir / "Clas1.pin"); },
       TPinFileState::kNotAFile},
      {"a pipe nobody writes to",
       [](const TempFolder& dir) { ASSERT_EQ(::mkfifo(dir.PathOf("Clas1.pin").c_str(), 0644), 0); },
       TPinFileState::kNotAFile},
      {"a huge file",
       [&](const TempFolder& dir) {
         dir.Write("Clas1.pin", good);
         // Grows the good file with zero bytes to one byte over the limit. It is still an ordinary
         // file, hence kDamaged and not kNotAFile.
         std::filesystem::resize_file(dir / "Clas1.pin", kMaxPinFileSize + 1);
       },
       TPinFileState::kDamaged},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TClassFolder lab;
    c.Make(lab.dir);
    const TClassPins pins = lab.Read();
    EXPECT_EQ(pins.State, c.State);
    EXPECT_TRUE(pins.Refused());
    EXPECT_FALSE(pins.Problem.empty());
    EXPECT_FALSE(pins.Matches(kPupils[0], "1234"));
  }
}

// The file is readable by every account, as the teacher's program writes it;
// one that another account closed to the pupils keeps its class shut for them.
TEST(PupilPins, AFileTheTeachersProgramWroteIsReadByAnotherAccountAndOneClosedToItIsNot) {
  // Only root may switch to another account, so elsewhere the test is skipped instead of failing.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to read as another account";
  TClassFolder lab;
  // Other accounts must be able to enter the folder; otherwise the pupil's reading would fail at
  // the folder and say nothing about the file's own rights.
  ASSERT_EQ(::chmod(lab.dir.Path().c_str(), 0755), 0);
  std::vector<TIssuedPin> issued;
  ASSERT_EQ(IssuePins(lab.folder, 1, k5A, kPupils, 4, issued), TPinChange::kDone);
  // Reads the file under the pupil's account and brings the outcome back as text: the number of
  // the state, followed by " in" if the second pupil's PIN matched.
  const auto pupilReads = [&] {
    return RunAs(Nobody(), [&] {
      const platform::TDiskFolder folder(lab.dir.Path());
      const TClassPins pins = ReadClassPins(folder, 1, k5A);
      return std::to_string(static_cast<int>(pins.State)) + (pins.Matches(kPupils[1], issued[1].Pin) ? " in" : "");
    });
  };
  EXPECT_EQ(pupilReads().Output, std::to_string(static_cast<int>(TPinFileState::kInForce)) + " in");
  ASSERT_EQ(::chmod(lab.dir.PathOf("Clas1.pin").c_str(), 0600), 0);
  // With mode 0600 only the owner may read. The output is the bare number, so the right PIN no
  // longer lets the pupil in either.
  EXPECT_EQ(pupilReads().Output, std::to_string(static_cast<int>(TPinFileState::kUnreadable)));
  // And no pupil's account changes it: the pupils' programs only read.
  const TAccountRun write = RunAs(Nobody(), [&] {
    platform::TDiskFolder folder(lab.dir.Path());
    TIssuedPin fresh;
    return std::string(ResetPin(folder, 1, k5A, kPupils[0], fresh) == TPinChange::kDone ? "changed" : "not changed");
  });
  // The folder's mode 0755 gives other accounts no right to write, so a replacement cannot be put
  // in place.
  EXPECT_EQ(write.Output, "not changed");
  // Read as root again: the first pupil's PIN from the issuing still matches, so the attempted
  // reset left the stored hash alone.
  EXPECT_TRUE(lab.Read().Matches(kPupils[0], issued[0].Pin));
}

}  // namespace
}  // namespace side

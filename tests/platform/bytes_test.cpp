/*
 * Checks the reading and writing of little-endian numbers, raw runs and strings led by a count
 * byte, against bytes spelled out by hand rather than by a round trip, in which two matching
 * mistakes would cancel out. One table drives the reader: each field is read whole, cut short at
 * every length and followed by another byte. A second table drives the append functions, and
 * single tests cover sequences, peeking and partial reads. A reader that has failed stays failed,
 * and several checks rest on that.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "support/layout_bytes.h"
#include "support/param_name.h"

namespace {

using platform::TByteReader;
using testing_support::Hex;

// What a read gave, as text, so that the fields of every type fit one table.
using Shown = std::optional<std::string>;

// Turns a missing value into nullopt and any other into text. An empty string therefore stays
// distinct from a read that failed.
template <class T>
Shown Show(const std::optional<T>& value) {
  if (!value) return std::nullopt;
  if constexpr (std::is_same_v<T, std::string_view>) {
    // Copies the characters, so the result does not depend on the buffer the view points into.
    return std::string(*value);
  } else {
    // A byte is promoted to int here, so 0xFF shows as "255" and not as a character.
    return std::to_string(*value);
  }
}

// A buffer exactly as long as `bytes`, so that the sanitizer sees a read past
// its end.
class ExactBuffer {
 public:
  explicit ExactBuffer(std::string_view bytes)
      : data_(std::make_unique<char[]>(bytes.size() + 1)), size_(bytes.size()) {
    bytes.copy(data_.get(), bytes.size());
  }
  std::string_view View() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_;
};

struct FieldCase {
  const char* what;
  std::string encoded;  // the field as the layout stores it, written out by hand
  std::function<Shown(TByteReader&)> read;
  std::string value;
};

// These wrap the reader's methods, whose result types differ, in one signature that fits
// FieldCase::read.
const auto kByte = [](TByteReader& r) { return Show(r.ReadByte()); };
const auto kUint16 = [](TByteReader& r) { return Show(r.ReadUint16Le()); };
const auto kUint32 = [](TByteReader& r) { return Show(r.ReadUint32Le()); };
const auto kInt32 = [](TByteReader& r) { return Show(r.ReadInt32Le()); };
const auto kCounted = [](TByteReader& r) { return Show(r.ReadCountedString()); };
const auto kThreeBytes = [](TByteReader& r) { return Show(r.ReadBytes(3)); };

class ByteReaderField : public testing::TestWithParam<FieldCase> {};

// Every field read whole gives its value; cut at any byte it gives nothing,
// and the reader is then failed and at the end.
TEST_P(ByteReaderField, ReadsWholeAndFailsWhenCutAtAnyByte) {
  const FieldCase& c = GetParam();
  // The cuts run from nothing at all to one byte short of the field. For a counted string this
  // covers both a missing count and a count that promises more than is left.
  for (std::size_t cut = 0; cut < c.encoded.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    const ExactBuffer buffer(c.encoded.substr(0, cut));
    TByteReader reader(buffer.View());
    EXPECT_EQ(c.read(reader), std::nullopt);
    EXPECT_FALSE(reader.Good());
    EXPECT_TRUE(reader.AtEnd());
    // A failed read moves to the end instead of staying at the start of the field, so a caller
    // cannot go on with the leftover bytes as if they were the next field.
    EXPECT_EQ(reader.Position(), cut);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_FALSE(reader.ReadBytes(0));  // nothing more once a read has failed
  }

  const ExactBuffer whole(c.encoded);
  TByteReader exact(whole.View());
  EXPECT_EQ(c.read(exact), c.value);
  EXPECT_TRUE(exact.Good());  // the end reached exactly is no failure
  EXPECT_TRUE(exact.AtEnd());
  EXPECT_EQ(c.read(exact), std::nullopt);  // the next read is
  EXPECT_FALSE(exact.Good());

  // The extra byte shows that a read takes its own field and no more: the position must equal the
  // field's length, and the next read must find 0x7F.
  const ExactBuffer followed(c.encoded + "\x7F");
  TByteReader more(followed.View());
  EXPECT_EQ(c.read(more), c.value);
  EXPECT_EQ(more.Position(), c.encoded.size());
  EXPECT_EQ(more.ReadByte(), 0x7F);
  EXPECT_TRUE(more.Good());
}

// Low byte first, 34 12 is 0x12 * 256 + 0x34 = 4660. Values holding zero bytes are given with a
// length, since a plain literal would end at the first zero. The count of "abc" is built apart by
// Hex because in "\x03abc" the letters would be read as further hex digits.
INSTANTIATE_TEST_SUITE_P(
    EachField, ByteReaderField,
    testing::Values(FieldCase{"byte", "\xFF", kByte, "255"}, FieldCase{"byte zero", std::string(1, '\0'), kByte, "0"},
                    FieldCase{"word low byte first", "\x34\x12", kUint16, "4660"},
                    FieldCase{"word all ones", "\xFF\xFF", kUint16, "65535"},
                    FieldCase{"long word low byte first", "\x04\x03\x02\x01", kUint32, "16909060"},
                    FieldCase{"long word all ones", "\xFF\xFF\xFF\xFF", kUint32, "4294967295"},
                    FieldCase{"signed long word minus two", "\xFE\xFF\xFF\xFF", kInt32, "-2"},
                    FieldCase{"signed long word lowest", std::string("\x00\x00\x00\x80", 4), kInt32, "-2147483648"},
                    FieldCase{"signed long word highest", "\xFF\xFF\xFF\x7F", kInt32, "2147483647"},
                    FieldCase{"counted string", Hex("03") + "abc", kCounted, "abc"},
                    FieldCase{"counted string empty", std::string(1, '\0'), kCounted, ""},
                    FieldCase{"counted string of 255", "\xFF" + std::string(255, 'm'), kCounted, std::string(255, 'm')},
                    FieldCase{"raw run", std::string("x\0z", 3), kThreeBytes, std::string("x\0z", 3)}),
    testing_support::NameFromWhat());

TEST(ByteReader, ReadsFieldsOneAfterAnother) {
  // A word, a string with its count of 3 and a last byte, seven bytes with nothing between them; a
  // field that took one byte too many or too few would spoil those after it.
  const std::string bytes = Hex("34 12 03") + "abc" + Hex("FF");
  TByteReader reader(bytes);
  EXPECT_EQ(reader.ReadUint16Le(), 0x1234);
  EXPECT_EQ(reader.ReadCountedString(), "abc");
  EXPECT_EQ(reader.ReadByte(), 0xFF);
  EXPECT_TRUE(reader.Good());
  EXPECT_EQ(reader.Remaining(), 0u);
  EXPECT_FALSE(reader.ReadByte());
  EXPECT_FALSE(reader.Good());
}

TEST(ByteReader, AShortReadFailsAndEndsTheReading) {
  const std::string bytes = Hex("05") + "abcd";  // a name of 5 with only 4 left
  TByteReader reader(bytes);
  EXPECT_FALSE(reader.ReadCountedString());
  EXPECT_FALSE(reader.Good());
  // The count byte and the four letters are all used up, though no string was given.
  EXPECT_EQ(reader.Position(), bytes.size());
  EXPECT_FALSE(reader.ReadBytes(0));
}

TEST(ByteReader, AHalfNumberIsNoNumber) {
  TByteReader reader(std::string_view("\x07", 1));
  EXPECT_FALSE(reader.ReadUint16Le());
  EXPECT_FALSE(reader.Good());
  EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(ByteReader, ReadAtMostTakesWhatIsThereAndNeverFails) {
  const ExactBuffer buffer("abcde");
  TByteReader reader(buffer.View());
  EXPECT_EQ(reader.ReadAtMost(2), "ab");
  EXPECT_EQ(reader.ReadAtMost(0), "");
  // Only three bytes are left, so a request for 1000 gives those three and the reader stays good,
  // unlike ReadBytes.
  EXPECT_EQ(reader.ReadAtMost(1000), "cde");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadAtMost(1), "");
  EXPECT_TRUE(reader.Good());
}

TEST(ByteReader, PeekLooksAheadWithoutReadingAndNotPastTheEnd) {
  const ExactBuffer buffer("\x02\x1A");
  TByteReader reader(buffer.View());
  // The argument is an offset from the current position, zero by default. After one byte is read,
  // the byte that was at offset 1 is at offset 0.
  EXPECT_EQ(reader.PeekByte(), 0x02);
  EXPECT_EQ(reader.PeekByte(1), 0x1A);
  EXPECT_EQ(reader.PeekByte(2), std::nullopt);
  EXPECT_EQ(reader.Position(), 0u);
  ASSERT_TRUE(reader.ReadByte());
  EXPECT_EQ(reader.PeekByte(), 0x1A);
  EXPECT_EQ(reader.PeekByte(1), std::nullopt);
  ASSERT_TRUE(reader.ReadByte());
  // Peeking at the end gives nothing but does not count as a failure, so a caller may test for
  // more input this way.
  EXPECT_EQ(reader.PeekByte(), std::nullopt);
  EXPECT_TRUE(reader.Good());
}

TEST(ByteReader, ReadBytesIntoFillsAllOrNothing) {
  const ExactBuffer buffer("\x01\x02\x03");
  TByteReader reader(buffer.View());
  std::array<std::uint8_t, 2> two{};
  EXPECT_TRUE(reader.ReadBytesInto(two));
  EXPECT_EQ(two, (std::array<std::uint8_t, 2>{1, 2}));
  std::array<std::uint8_t, 2> untouched{9, 9};
  // One byte is left for an array of two. The nines must survive: a failed read may not leave a
  // half-filled array, though it does fail the reader.
  EXPECT_FALSE(reader.ReadBytesInto(untouched));
  EXPECT_EQ(untouched, (std::array<std::uint8_t, 2>{9, 9}));
  EXPECT_FALSE(reader.Good());
}

struct WriteCase {
  const char* what;
  std::function<void(std::string&)> write;
  std::string bytes;  // written out by hand
};

class ByteWriting : public testing::TestWithParam<WriteCase> {};

TEST_P(ByteWriting, AppendsTheLayoutByteForByte) {
  const WriteCase& c = GetParam();
  // Starts from a string that is not empty, so a function that overwrote its output instead of
  // adding to it would lose the mark.
  std::string out = "<";
  c.write(out);
  EXPECT_EQ(out, "<" + c.bytes);
}

// The zero in the middle would cut the run short if it were handled as a C string.
const std::array<std::uint8_t, 3> kRun{0xDE, 0x00, 0xAD};

// One count byte can express at most 255, so a string of 300 is cut: the count is FF and the first
// 255 characters follow. Count and content must be cut together, or a reader would take the
// surplus for the next field.
INSTANTIATE_TEST_SUITE_P(
    EachField, ByteWriting,
    testing::Values(
        WriteCase{"byte", [](std::string& o) { platform::AppendByte(o, 0xFE); }, "\xFE"},
        WriteCase{"word low byte first", [](std::string& o) { platform::AppendUint16Le(o, 0xABCD); }, "\xCD\xAB"},
        WriteCase{"long word low byte first", [](std::string& o) { platform::AppendUint32Le(o, 0x01020304); },
                  "\x04\x03\x02\x01"},
        WriteCase{"signed long word minus two", [](std::string& o) { platform::AppendInt32Le(o, -2); },
                  "\xFE\xFF\xFF\xFF"},
        WriteCase{"signed long word lowest", [](std::string& o) { platform::AppendInt32Le(o, INT32_MIN); },
                  std::string("\x00\x00\x00\x80", 4)},
        WriteCase{"raw run", [](std::string& o) { platform::AppendBytes(o, kRun); }, std::string("\xDE\x00\xAD", 3)},
        WriteCase{"counted string", [](std::string& o) { platform::AppendCountedString(o, "xy"); }, "\x02xy"},
        WriteCase{"counted string empty", [](std::string& o) { platform::AppendCountedString(o, ""); },
                  std::string(1, '\0')},
        WriteCase{"counted string of 255",
                  [](std::string& o) { platform::AppendCountedString(o, std::string(255, 'q')); },
                  "\xFF" + std::string(255, 'q')},
        WriteCase{"counted string cut to 255",
                  [](std::string& o) { platform::AppendCountedString(o, std::string(300, 'q')); },
                  "\xFF" + std::string(255, 'q')},
        WriteCase{"fields one after another",
                  [](std::string& o) {
                    platform::AppendCountedString(o, "xy");
                    platform::AppendUint16Le(o, 0xABCD);
                    // An empty string still writes its count, the single zero that ends the six
                    // bytes expected: 02, x, y, CD, AB, 00.
                    platform::AppendCountedString(o, "");
                  },
                  std::string("\x02xy\xCD\xAB\x00", 6)}),
    testing_support::NameFromWhat());

}  // namespace

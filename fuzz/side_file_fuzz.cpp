// A test's side file of any content, read as the side file and as the side
// log: a file is either understood or refused with a message, never taken for
// the defaults; what is understood is written back to a file that reads the
// same and rewrites to the same bytes; a side log's records write back to
// lines that read the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/side/side_log.h"
#include "data/side/test_side_file.h"
#include "require.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const side::TSideFileRead read = side::ParseTestSideFile(bytes, "Test001.jsn");
  Require(read.State != side::TSideFileState::kMissing);
  Require(read.Usable() == (read.State == side::TSideFileState::kRead));
  Require(read.Usable() == read.Message.empty());
  if (read.Usable()) {
    const side::TTestSettings& settings = read.File.Settings;
    Require(!side::TitleFault(settings.Title) && !side::TimeLimitFault(settings.TimeLimitMinutes));
    Require(!settings.Marks || !side::MarksFault(*settings.Marks));
    Require(!side::ClassesFault(settings.Classes));
    for (const side::TItemSide& item : read.File.Items) Require(item.Id != 0);

    const std::string rewritten = side::TestSideFileBytes(read.File);
    const side::TSideFileRead again = side::ParseTestSideFile(rewritten, "Test001.jsn");
    Require(again.State == side::TSideFileState::kRead);
    Require(again.File.Settings == settings && again.File.Items == read.File.Items);
    Require(side::TestSideFileBytes(again.File) == rewritten);
  } else {
    Require(read.File.Settings == side::TTestSettings{} && read.File.Items.empty() && read.File.Kept.empty());
  }

  const side::TSideLog log = side::ParseSideLog(bytes);
  for (const side::TSideRecord& record : log.Records) {
    const std::string line = side::SideRecordLine(record);
    const side::TSideLineRead back = side::ParseSideRecordLine(std::string_view(line).substr(0, line.size() - 1));
    Require(back.State == side::TSideLineState::kRead && back.Record == record);
  }
  return 0;
}

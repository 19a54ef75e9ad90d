#include "data/bank/bank_creation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "data/bank/bank_files.h"
#include "data/bank/item_index.h"
#include "data/bank/item_packing.h"
#include "data/bank/item_text_file.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"
#include "support/test_accounts.h"

namespace bank {
namespace {

using namespace testing_support;

// Whether an account that is not the folder's owner may make a bank file,
// by the folder's mode, with the file missing or there; and whether the
// owner may.
TEST(BankCreation, OnAFolderOthersMayWriteOnlyItsOwnerMakesTheBanksFiles) {
  if (::geteuid() != 0) GTEST_SKIP() << "Skipped: only root can ask as another account";
  const struct {
    mode_t Mode;
    bool Missing;
    bool AnotherMay;
  } cases[] = {
      {0755, true, true},    // only the owner can write it anyway
      {0775, true, false},   // the group may write it
      {03775, true, false},  // as lab-setup leaves it
      {0757, true, false},   // everyone may write it
      {03775, false, true},  // the file is there: nothing is made
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Mode) + (c.Missing ? " missing" : " there"));
    TempFolder temp;
    if (!c.Missing) temp.Write("VOData.Dat", "");
    ASSERT_EQ(::chmod(temp.Path().c_str(), c.Mode), 0);
    const auto ask = [&] {
      const platform::TDiskFolder folder(temp.Path());
      return std::string(MayCreateBankFile(folder, kTextFileName) ? "may" : "may not");
    };
    EXPECT_EQ(RunAs(Nobody(), ask).Output, c.AnotherMay ? "may" : "may not");
    EXPECT_EQ(ask(), "may");  // the owner
    ::chmod(temp.Path().c_str(), 0700);
  }
}

// Saving an item, saving the index and packing make no bank file for
// another account there, and say so by failing.
TEST(BankCreation, NoWritingMakesABankFileForAnotherAccount) {
  if (::geteuid() != 0) GTEST_SKIP() << "Skipped: only root can write as another account";
  TempFolder temp;
  ASSERT_EQ(::chmod(temp.Path().c_str(), 03777), 0);
  const TAccountRun run = RunAs(Nobody(), [&] {
    platform::TDiskFolder folder(temp.Path());
    TItemIndex index;
    index.LoadIndex(folder);
    TIndexRecord* record = index.InsertRecord(std::make_unique<TIndexRecord>(1, kMessageItem), nullptr);
    ItemData data;
    data.Text = "Hello";
    std::string outcome;
    outcome += WriteItem(folder, index, *record, data) ? "written" : "not written";
    outcome += index.SaveIndex(folder) ? ", saved" : ", not saved";
    outcome += PackItemTexts(folder, index) == TPackOutcome::kPacked ? ", packed" : ", not packed";
    return outcome;
  });
  EXPECT_EQ(run.Output, "not written, not saved, not packed");
  for (const std::string_view name : {kIndexFileName, kTextFileName, kNewIndexFileName, kNewTextFileName})
    EXPECT_FALSE(temp.Has(name)) << name;
  ::chmod(temp.Path().c_str(), 0700);
}

}  // namespace
}  // namespace bank

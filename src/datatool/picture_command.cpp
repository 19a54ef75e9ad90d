/*
 * Attaches a picture to one item of a test or takes it away, and returns the exit code and
 * messages instead of printing them. Control runs through a series of gates, each ending the run
 * with a refusal: the hold on the item bank, a readable index, an existing item, and last the
 * change itself. The record found in the index is passed by reference to the attaching or removing
 * call, so the index has to outlive it.
 */
#include "datatool/picture_command.h"

#include "data/bank/bank_editing.h"
#include "data/bank/item_index.h"
#include "data/side/picture_attach.h"
#include "datatool/data_tool.h"
#include "datatool/join.h"
#include "platform/cp866.h"

namespace datatool {

TPictureRun RunPicture(platform::TDataFolder& folder, const TPictureRequest& request, platform::TRandom& random) {
  TPictureRun run;
  // Moves `run` out as the result, so a refusal has to be returned at once and `run` not used
  // after it.
  const auto refuse = [&](int code, std::string message) {
    run.ExitCode = code;
    run.Err.push_back(std::move(message));
    return std::move(run);
  };
  // Taken before the index is loaded and kept in scope until the return, so that the lookup and
  // the change both happen under the hold.
  const bank::TBankEditing editing = bank::TBankEditing::Take(folder);
  if (!editing.Held())
    return refuse(
        kExitFailed,
        Join("вопросы сейчас изменяет другой учитель"_cp,
             editing.OtherComputer().empty() ? std::string() : Join(" (компьютер "_cp, editing.OtherComputer(), ")"),
             "; рисунок не изменён, попробуйте позже"_cp));
  bank::TItemIndex index;
  index.LoadIndex(folder);
  if (!index.Readable()) return refuse(kExitFailed, std::string("файл Indexes.Dat есть, но прочитать его нельзя"_cp));
  // The K-th record of the test, walked to (a test may hold more than 16 bits count).
  bank::TIndexRecord* found = request.Item == 0 ? nullptr : index.FirstOfTest(request.Test);
  std::uint32_t count = found ? 1 : 0;
  // `count` is the position of `found`: for item 3 it starts at 1 on the first record, steps twice
  // and stops at 3. If the records run out first, `found` becomes null and ends the walk.
  for (; found && count < request.Item; ++count) found = index.NextOfTest(found);
  if (!found) {
    std::uint32_t items = 0;
    // A second walk from the start, made just for the message, because the first one does not run
    // at all for item 0.
    for (const bank::TIndexRecord* r = index.FirstOfTest(request.Test); r; r = index.NextOfTest(r)) ++items;
    return refuse(kExitUsage, Join("в контрольной "_cp, request.Test, " вопросов: "_cp, items, "; вопроса "_cp,
                                   request.Item, " нет"_cp));
  }
  bank::TIndexRecord& record = *found;
  // The presence of `Bytes` chooses the action, not its length: an empty file still goes to the
  // attaching call.
  const side::TPictureChange change = request.Bytes ? side::AttachPicture(folder, index, record, *request.Bytes, random)
                                                    : side::RemovePicture(folder, index, record);
  if (!change.Done)
    return refuse(kExitFailed, request.Bytes ? Join(request.FileShown, ": ", change.Message) : change.Message);
  run.Out.push_back(
      request.Bytes ? Join("Рисунок вопроса "_cp, request.Item, " контрольной "_cp, request.Test, " записан в "_cp,
                           change.FileName, ".")
                    : Join("У вопроса "_cp, request.Item, " контрольной "_cp, request.Test, " рисунка больше нет."_cp));
  return run;
}

}  // namespace datatool

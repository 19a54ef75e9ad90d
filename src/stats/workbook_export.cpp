/*
 * Turns what the results dialog shows into a workbook file. The list becomes a sheet, the sheet
 * becomes bytes, and the bytes are written to a folder worked out from the data folder and its
 * settings. Each step that can fail ends in the same error box with its reason, and nothing is
 * written before the bytes are complete.
 */
#include "stats/workbook_export.h"

#include "data/side/folder_settings.h"
#include "platform/cp866.h"
#include "printers/report_file_stem.h"
#include "results/results_workbook.h"
#include "results/workbook_bytes.h"
#include "results/workbook_saving.h"
#include "stats/print_reports.h"
#include "stats/results_dialog.h"
#include "toolkit/message_box.h"

namespace stats {
namespace {

// The reason comes as UTF-8 and is converted, since the box's text is cp866. The full stop is
// added only when the reason lacks one.
void SayNotSaved(TProgram& program, const std::string& whyUtf8) {
  std::string text("Таблица не сохранена."_cp);
  text += '\r';
  text += cp866::FromUtf8(whyUtf8);
  if (!text.ends_with('.')) text += '.';
  MessageBox(program, text, mfError | mfOKButton);
}

}  // namespace

void SaveResultsWorkbook(TStatsContext& context, const TResultsDialog& dialog) {
  TProgram& program = context.Program;
  // The workbooks' folder is found from the data folder's place on disk.
  const auto* disk = dynamic_cast<const platform::TDiskFolder*>(&context.Folder);
  if (!disk) {
    SayNotSaved(program, "у папки данных нет места на диске");
    return;
  }
  const std::string& className = context.Selection.CurrentClassName;
  const TResultsSheet sheet = ResultsSheet(className, dialog.Test(), dialog.Lines(), dialog.Sessions());
  std::string why;
  const std::optional<std::string> bytes = WorkbookBytes(sheet, why);
  if (!bytes) {
    SayNotSaved(program, why);
    return;
  }
  const std::filesystem::path folder = WorkbookFolderOf(disk->Directory(), side::ReadFolderSettings(context.Folder));
  // The file's name is built from the class, the test and the program clock's date.
  const TWorkbookSaving saving =
      SaveWorkbookIn(folder, platform::ReportFileStem({className, dialog.Test()}, program.Clock().Today()), *bytes);
  if (saving.Path)
    ShowFileWritten(program, "Таблица сохранена в файл"_cp, saving.Path->string());
  else
    SayNotSaved(program, saving.Why);
}

}  // namespace stats

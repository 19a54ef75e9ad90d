#include "datatool/data_tool.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "data/bank/bank_editing.h"
#include "data/bank/item_index.h"
#include "data/data_file_names.h"
#include "data/people/class_list.h"
#include "data/people/name_list.h"
#include "data/people/pupil_list.h"
#include "data/session/session_reader.h"
#include "data/side/picture_attach.h"
#include "data/side/test_settings.h"
#include "data/side/test_side_file.h"
#include "datatool/analysis_report.h"
#include "datatool/bank_write_access.h"
#include "datatool/command_line.h"
#include "datatool/csv_stream.h"
#include "datatool/csv_table.h"
#include "datatool/folder_check.h"
#include "datatool/forget_command.h"
#include "datatool/help_texts.h"
#include "datatool/import_summary.h"
#include "datatool/item_analysis.h"
#include "datatool/join.h"
#include "datatool/lab_setup.h"
#include "datatool/log_facts.h"
#include "datatool/media_folder.h"
#include "datatool/output_file.h"
#include "datatool/picture_command.h"
#include "datatool/results_table.h"
#include "datatool/session_facts.h"
#include "datatool/session_side_facts.h"
#include "datatool/settings_command.h"
#include "datatool/stopped_journals.h"
#include "datatool/test_export.h"
#include "datatool/test_import.h"
#include "datatool/text_encoding.h"
#include "platform/atomic_file.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "platform/random.h"
#include "results/result_lines.h"
#include "results/results_workbook.h"
#include "results/test_sessions.h"
#include "results/workbook_bytes.h"

namespace datatool {
namespace {

// The largest GIFT file read: far beyond what 1024-byte items fill.
constexpr std::size_t kMaxGiftFileSize = std::size_t{64} << 20;

void WriteLines(platform::TConsole& console, std::string_view text) {
  while (true) {
    const std::size_t end = text.find('\n');
    console.WriteLine(text.substr(0, end));
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

// A name from the command line (a file or a folder) for a cp866 message.
std::string Shown(std::string_view name, bool inCp866) { return inCp866 ? std::string(name) : cp866::FromUtf8(name); }

class TDataTool {
 public:
  TDataTool(const TDataCommandLine& line, TDataToolIo& io, const TLineReader& readLine)
      : line_(line), io_(io), readLine_(readLine), folder_(line.Dir) {}

  int Run() {
    std::error_code ec;
    if (!std::filesystem::is_directory(line_.Dir, ec)) {
      Say(Join("папка данных "_cp, Shown(line_.Dir, io_.ArgumentsInCp866), " не найдена"_cp));
      return kExitUsage;
    }
    switch (line_.Command) {
      case TCommand::kResults: return Results();
      case TCommand::kExport: return Export();
      case TCommand::kImport: return Import();
      case TCommand::kCheck: return Check();
      case TCommand::kAnalysis: return Analysis();
      case TCommand::kSettings: return Settings();
      case TCommand::kLabSetup: return LabSetup();
      case TCommand::kPicture: return Picture();
      case TCommand::kForget: return Forget();
      case TCommand::kNone: break;
    }
    return kExitUsage;
  }

 private:
  void Say(std::string_view message) { io_.Err.WriteLine(Join("zunta-data: ", message)); }

  // A text of the command line in cp866, or nothing (said) when the
  // terminal's text holds a character that cp866 lacks and that has no
  // nearest form there; `where` names it.
  std::optional<std::string> FromTerminal(const std::string& text, std::string_view where) {
    if (io_.ArgumentsInCp866) return text;
    const TConversion converted = Utf8ToCp866(text);
    if (converted.Malformed) {
      Say(Join(where, " есть байты не в кодировке UTF-8"_cp));
      return std::nullopt;
    }
    if (!converted.Ok()) {
      Say(Join(where, " есть символ "_cp, CodePointNames(converted.Unknown), ", которого нет в кодировке 866"_cp));
      return std::nullopt;
    }
    return converted.Text;
  }

  // The class name of the command line in cp866, or nothing (said).
  std::optional<std::string> ClassName() { return FromTerminal(*line_.ClassName, "в названии класса"_cp); }

  // The sessions of a class no longer listed stay in the log, so a name
  // missing from the class list is only pointed out (a Latin letter typed
  // for a Cyrillic one looks the same).
  void WarnOfUnlistedClass(const std::string& className) {
    // This only prints a note; the caller goes on with the name as given.
    if (!people::LoadClassList(folder_).IndexOf(className))
      Say(Join("класса \""_cp, className, "\" нет в списке классов Class.dat"_cp));
  }

  // Writes what `produce` hands to its sink to -o FILE or to standard
  // output; `produce` returns false when the sink failed.
  bool Deliver(const std::function<bool(const TByteSink& sink)>& produce) {
    if (!line_.Output) {
      if (produce(io_.WriteOut)) return true;
      Say("не удалось записать в стандартный вывод"_cp);
      return false;
    }
    // Whatever the folder: another data folder's files are as much zunta's.
    if (IsZuntaFileName(std::filesystem::path(*line_.Output).filename().string())) {
      Say(Join(Shown(*line_.Output, io_.ArgumentsInCp866),
               " - так называются файлы данных zunta; выберите для вывода другое имя"_cp));
      return false;
    }
    std::string why;
    const auto writeContent = [&](int fd) {
      return produce([fd](std::string_view bytes) { return platform::WriteFully(fd, bytes); });
    };
    if (WriteFileAtomicallyWith(*line_.Output, writeContent, why)) return true;
    Say(Join("не удалось записать файл "_cp, Shown(*line_.Output, io_.ArgumentsInCp866), ": ", cp866::FromUtf8(why)));
    return false;
  }

  bool Deliver(std::string_view bytes) {
    return Deliver([bytes](const TByteSink& sink) { return sink(bytes); });
  }

  // Says what the listing lacks; true when the log is damaged, which the
  // exit code tells too, so that a script never takes the listing for whole.
  bool ReportLogDamage(const session::TSessionList& list) {
    if (!StoppedSessionJournals(folder_).empty())
      Say("в папке есть журналы сеансов, которых ещё нет в Statist.prn: их допишет "
          "следующий запуск zunta (подробнее: zunta-data check)"_cp);
    if (list.DataDamaged)
      Say("журнал сеансов Statist.prn повреждён; повреждённые места пропущены, выведены все целые сеансы "
          "(подробнее: zunta-data check)"_cp);
    return list.DataDamaged;
  }

  bool LoadIndex(bank::TItemIndex& index) {
    index.LoadIndex(folder_);
    if (index.Readable()) return true;
    Say("файл Indexes.Dat есть, но прочитать его нельзя"_cp);
    return false;
  }

  int Results() {
    // The items as they are now, for the items the answers belong to; an
    // index that cannot be read places the answers by their order.
    bank::TItemIndex index;
    index.LoadIndex(folder_);
    return line_.All ? ResultsOfAll(index) : ResultsOfClass(index);
  }

  // Every session of the log, read twice and held in neither reading: once
  // for the shape of the table, once for its rows, which are written as
  // they are read. Sessions that came in between are left to the next run.
  // With --with-absent, the pupils of every listed class who have no session
  // in the log follow, in class and pupil order.
  int ResultsOfAll(const bank::TItemIndex& index) {
    const people::TClassCollection classes = people::LoadClassList(folder_);
    TResultsShape shape;
    std::size_t sessions = 0;
    std::set<std::pair<std::string, std::string>> present;  // class, pupil
    const session::TSessionList list = ForEachSessionFacts(folder_, index, classes, [&](const TSessionFacts& facts) {
      shape.Learn(facts);
      ++sessions;
      if (line_.WithAbsent) present.emplace(facts.ClassName, facts.Pupil);
    });
    const bool damaged = ReportLogDamage(list);
    if (sessions == 0) Say("сеансов не найдено"_cp);
    const bool written = Deliver([&](const TByteSink& sink) {
      const TCsvRow header = ResultsHeader(shape);
      TCsvStream csv(sink, header.size());
      csv.Row(header);
      std::size_t left = sessions;
      ForEachSessionFacts(folder_, index, classes, [&](const TSessionFacts& facts) {
        if (left == 0) return;
        --left;
        WriteResultsRow(csv, facts, shape);
      });
      if (line_.WithAbsent)
        for (const people::TClassItem& item : classes)
          for (const std::string& pupil : people::LoadPupilList(folder_, item.Number))
            if (!pupil.empty() && !present.contains({item.Name, std::string(PickedName(pupil))}))
              csv.Row(AbsentRow(pupil, item.Name, std::nullopt, "", shape));
      return csv.Finish();
    });
    return written && !damaged ? kExitOk : kExitFailed;
  }

  int ResultsOfClass(const bank::TItemIndex& index) {
    const std::optional<std::string> className = ClassName();
    if (!className) return kExitFailed;
    WarnOfUnlistedClass(*className);
    const auto test = static_cast<std::uint8_t>(*line_.Test);
    const session::TSessionList list = session::LoadSessions(folder_, test, *className);
    const bool damaged = ReportLogDamage(list);
    if (line_.Output && IsWorkbookName(*line_.Output))
      return ResultsWorkbook(*className, test, list, index) && !damaged ? kExitOk : kExitFailed;
    std::vector<TSessionFacts> facts;
    facts.reserve(list.Sessions.size());
    for (const session::TSessionRecord& record : list.Sessions)
      facts.push_back(FactsOfClassSession(record, *className));
    AddSideData(facts, list, folder_, index);
    if (facts.empty()) Say("сеансов не найдено"_cp);
    TResultsShape shape;
    for (const TSessionFacts& session : facts) shape.Learn(session);
    const bool written = Deliver([&](const TByteSink& sink) {
      const TCsvRow header = ResultsHeader(shape);
      TCsvStream csv(sink, header.size());
      csv.Row(header);
      for (const TSessionFacts& session : facts) WriteResultsRow(csv, session, shape);
      if (line_.WithAbsent)
        for (const std::string& pupil : PupilsOf(*className))
          if (!pupil.empty() &&
              std::none_of(list.Sessions.begin(), list.Sessions.end(), [&](const session::TSessionRecord& record) {
                return stats::IsSessionOf(record, pupil, *className);
              }))
            csv.Row(AbsentRow(pupil, *className, test, TitleOf(test), shape));
      return csv.Finish();
    });
    return written && !damaged ? kExitOk : kExitFailed;
  }

  // The name a session's start record holds of a pupil.
  static std::string_view PickedName(std::string_view pupil) {
    return pupil.substr(0, std::min(pupil.size(), people::kMaxNameLength));
  }

  // The pupils of the class; none when it is not listed.
  people::TPupilCollection PupilsOf(const std::string& className) {
    const people::TClassCollection classes = people::LoadClassList(folder_);
    const std::optional<std::size_t> at = classes.IndexOf(className);
    return at ? people::LoadPupilList(folder_, classes.At(*at).Number) : people::TPupilCollection{};
  }

  std::string TitleOf(std::uint8_t test) {
    const side::TSideFileRead read = side::ReadTestSideFile(folder_, test);
    return read.Usable() ? read.File.Settings.Title : std::string();
  }

  // The workbook of the class and test, as the statistics save it: every
  // pupil of the class, each session of the test.
  bool ResultsWorkbook(const std::string& className, std::uint8_t test, const session::TSessionList& list,
                       const bank::TItemIndex& index) {
    const stats::TTestSessions sessions(list, folder_, index, test, TitleOf(test));
    const stats::TResultLines lines = stats::BuildResultLines(PupilsOf(className), list, className);
    if (lines.Empty()) Say("ни учеников, ни сеансов не найдено"_cp);
    std::string why;
    const std::optional<std::string> bytes =
        stats::WorkbookBytes(stats::ResultsSheet(className, test, lines, sessions), why);
    if (!bytes) {
      Say(Join("не удалось составить таблицу: "_cp, cp866::FromUtf8(why)));
      return false;
    }
    return Deliver(*bytes);
  }

  int Export() {
    bank::TItemIndex index;
    if (!LoadIndex(index)) return kExitFailed;
    const auto test = static_cast<std::uint8_t>(*line_.Test);
    if (!index.FirstOfTest(test)) {
      Say(Join("в контрольной "_cp, *line_.Test, " нет вопросов"_cp));
      return kExitFailed;
    }
    TExportedTest exported = ExportTest(folder_, index, test);
    for (const std::string& warning : exported.Warnings) Say(warning);
    if (!ExportPictures(exported)) return kExitFailed;
    return Deliver(ExportTestText(exported, test)) ? kExitOk : kExitFailed;
  }

  // With --media the pictures go to that folder and the questions refer to
  // them; without it the questions are written as text alone, which is
  // said once. False when a picture could not be written.
  bool ExportPictures(TExportedTest& exported) {
    if (!line_.Media) {
      std::size_t withPictures = 0;
      for (TGiftQuestion& question : exported.Questions)
        if (!question.Pictures.empty()) {
          question.Pictures.clear();
          ++withPictures;
        }
      if (withPictures > 0)
        Say(Join("рисунки не выгружены (вопросов с рисунками: "_cp, withPictures,
                 "); папку для них называет параметр --media ПАПКА"_cp));
      return true;
    }
    const TMediaWrite written = WriteMediaPictures(folder_, exported, *line_.Media);
    for (const std::string& message : written.Messages) Say(message);
    return written.Written;
  }

  int Import() {
    std::string gift, why;
    if (!ReadWholeFile(*line_.File, kMaxGiftFileSize, gift, why)) {
      Say(Join("не удалось прочитать файл "_cp, Shown(*line_.File, io_.ArgumentsInCp866), ": ", cp866::FromUtf8(why)));
      return kExitFailed;
    }
    // A pupil's account on a lab's folder changes no bank file, and takes
    // the bank from no teacher.
    if (const std::optional<std::string> refusal = WhyBankIsNotWritable(folder_)) {
      Say(Join(*refusal, "; ничего не импортировано"_cp));
      return kExitFailed;
    }
    // One teacher at a time changes the bank, as in the item editor; the
    // index is read once the bank is ours, with every change saved before.
    const bank::TBankEditing editing = bank::TBankEditing::Take(folder_);
    if (!editing.Held()) {
      Say(Join("вопросы сейчас изменяет другой учитель"_cp,
               editing.OtherComputer().empty() ? std::string() : Join(" (компьютер "_cp, editing.OtherComputer(), ")"),
               "; ничего не импортировано, попробуйте позже"_cp));
      return kExitFailed;
    }
    bank::TItemIndex index;
    if (!LoadIndex(index)) return kExitFailed;
    const TImportMode mode = line_.SkipUnsupported ? TImportMode::kSkipUnsupported : TImportMode::kAllOrNothing;
    const std::optional<std::filesystem::path> media =
        line_.Media ? std::optional<std::filesystem::path>(*line_.Media) : std::nullopt;
    const TImportResult result = ImportGift(folder_, index, static_cast<std::uint8_t>(*line_.Test), gift, mode, media);
    const std::string file = Shown(*line_.File, io_.ArgumentsInCp866);
    for (const TImportProblem& problem : result.Problems) Say(Join(file, ", ", problem.Text));
    for (const std::string& warning : result.Warnings) Say(Join(file, ", ", warning));
    if (!result.Error.empty()) Say(Join(file, ", ", result.Error));
    if (!result.Ok) {
      if (result.Error.empty() && mode == TImportMode::kAllOrNothing && result.Importable > 0)
        Say(Join("ничего не импортировано: можно импортировать "_cp, result.Importable, " из "_cp, result.Questions,
                 "; с --skip-unsupported они будут импортированы, а остальные пропущены"_cp));
      else
        Say("ничего не импортировано"_cp);
    }
    for (const std::string& line : ImportSummary(result, static_cast<std::uint8_t>(*line_.Test), mode))
      io_.Out.WriteLine(line);
    return result.Ok ? kExitOk : kExitFailed;
  }

  int Check() {
    const TCheckReport report = CheckFolder(folder_);
    for (const std::string& finding : report.Findings) io_.Out.WriteLine(finding);
    if (report.Clean()) {
      io_.Out.WriteLine("Неполадок не найдено."_cp);
      return kExitOk;
    }
    io_.Out.WriteLine(Join("Найдено неполадок: "_cp, static_cast<int>(report.Findings.size()), "."));
    return kExitFailed;
  }

  int Analysis() {
    const std::optional<std::string> className = ClassName();
    if (!className) return kExitFailed;
    WarnOfUnlistedClass(*className);
    bank::TItemIndex index;
    if (!LoadIndex(index)) return kExitFailed;
    const auto test = static_cast<std::uint8_t>(*line_.Test);
    // The sessions are taken as they are read, none of them kept.
    TTestAnalyser analyser(folder_, index, test);
    TSideFacts sideFacts(folder_, index);
    const session::TSessionList list =
        session::StreamSessions(folder_, test, *className, [&](session::TSessionRecord&& record) {
          TSessionFacts facts = FactsOfClassSession(record, *className);
          sideFacts.Add(facts, record);
          analyser.Add(facts);
        });
    const bool damaged = ReportLogDamage(list);
    const TTestAnalysis analysis = analyser.Result();
    if (analysis.Items.empty()) {
      Say(Join("в контрольной "_cp, *line_.Test, " нет вопросов с выбором или с ответом"_cp));
      return kExitFailed;
    }
    if (line_.Csv) return Deliver(CsvBytes(AnalysisTable(analysis))) && !damaged ? kExitOk : kExitFailed;
    for (const std::string& line : AnalysisLines(analysis, static_cast<std::uint8_t>(*line_.Test), *className))
      io_.Out.WriteLine(line);
    return damaged ? kExitFailed : kExitOk;
  }

  int Settings() {
    TSettingsRequest request{static_cast<std::uint8_t>(*line_.Test), line_.Settings, std::nullopt, std::nullopt};
    if (line_.Settings.Title && !(request.Title = FromTerminal(*line_.Settings.Title, "в названии (--title)"_cp)))
      return kExitUsage;
    if (line_.Settings.Classes) {
      const std::optional<std::string> names =
          FromTerminal(*line_.Settings.Classes, "в названиях классов (--classes)"_cp);
      if (!names) return kExitUsage;
      request.Classes = side::SplitClassNames(*names);
    }
    const TSettingsRun run = RunSettings(folder_, request);
    for (const std::string& message : run.Err) Say(message);
    for (const std::string& line : run.Out) io_.Out.WriteLine(line);
    return run.ExitCode;
  }

  int Picture() {
    TPictureRequest request{static_cast<std::uint8_t>(*line_.Test), *line_.Item, std::nullopt, {}};
    if (line_.File) {
      std::string bytes, why;
      if (!ReadWholeFile(*line_.File, picture::kMaxPictureBytes, bytes, why)) {
        Say(Join(Shown(*line_.File, io_.ArgumentsInCp866), ": ",
                 why == "too large" ? side::PictureProblem(picture::TDecodeState::kTooManyBytes)
                                    : Join("не удалось прочитать файл: "_cp, cp866::FromUtf8(why))));
        return kExitFailed;
      }
      request.Bytes = std::move(bytes);
      request.FileShown = Shown(*line_.File, io_.ArgumentsInCp866);
    }
    if (const std::optional<std::string> refusal = WhyBankIsNotWritable(folder_)) {
      Say(Join(*refusal, "; рисунок не изменён"_cp));
      return kExitFailed;
    }
    platform::TRandom random(platform::SeedFromTimeOfDay());
    const TPictureRun run = RunPicture(folder_, request, random);
    for (const std::string& message : run.Err) Say(message);
    for (const std::string& line : run.Out) io_.Out.WriteLine(line);
    return run.ExitCode;
  }

  int LabSetup() {
    const TLabSetupRun run = SetUpLabFolder(folder_, *line_.Group, Shown(*line_.Group, io_.ArgumentsInCp866));
    for (const std::string& line : run.Out) io_.Out.WriteLine(line);
    for (const std::string& message : run.Err) Say(message);
    return run.ExitCode;
  }

  int Forget() {
    const std::optional<std::string> className = ClassName();
    const std::optional<std::string> pupil =
        className ? FromTerminal(*line_.Pupil, "в имени ученика"_cp) : std::nullopt;
    if (!pupil) return kExitUsage;
    const TForgetIo forgetIo{io_.Out, [this](std::string_view message) { Say(message); },
                             [this]() -> std::optional<std::string> {
                               std::optional<std::string> answer = readLine_ ? readLine_() : std::nullopt;
                               if (answer && !io_.ArgumentsInCp866) answer = cp866::FromUtf8(*answer);
                               return answer;
                             }};
    return RunForget(folder_, {*className, *pupil, line_.Yes}, forgetIo);
  }

  const TDataCommandLine& line_;
  TDataToolIo& io_;
  const TLineReader& readLine_;
  platform::TDiskFolder folder_;
};

}  // namespace

int RunDataTool(const std::vector<std::string>& arguments, TDataToolIo& io, const TLineReader& readLine) {
  const TDataCommandLine line = ParseDataCommandLine(arguments);
  if (line.Help) {
    WriteLines(io.Out, HelpText(line.Command));
    return kExitOk;
  }
  if (line.Version) {
    WriteLines(io.Out, VersionText());
    return kExitOk;
  }
  if (!line.Usable() || line.Command == TCommand::kNone) {
    io.Err.WriteLine(Join("zunta-data: ", line.Usable() ? std::string("не указана команда"_cp) : line.Error));
    io.Err.WriteLine(line.Command == TCommand::kNone
                         ? "Справка: zunta-data --help"_cp
                         : Join("Справка: zunta-data "_cp, CommandName(line.Command), " --help"));
    return kExitUsage;
  }
  return TDataTool(line, io, readLine).Run();
}

}  // namespace datatool

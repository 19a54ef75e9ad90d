/*
 * Builds the form that edits one test's settings, checks what was typed and saves it to the test's
 * side file. Edit reads the side file, hands its settings to the constructor, which fills the
 * fields, and sets folder_ before the run. Enter then reaches OnEnter, where Collected turns the
 * fields back into settings or a fault text. Only settings without a fault go on to the write, and
 * EndModal carries the outcome back to Edit.
 */
#include "editor/test_settings_dialog.h"

#include "data/people/class_list.h"
#include "data/side/test_side_file.h"
#include "kit/help_topic.h"
#include "kit/prompt_layout.h"
#include "platform/cp866.h"
#include "toolkit/input_box.h"
#include "toolkit/label.h"
#include "toolkit/message_box.h"
#include "toolkit/static_text.h"
#include "toolkit/validator.h"

namespace {

// The client area, and its columns: labels, fields, hints.
constexpr int kWidth = 600, kHeight = 318;
// Hints and wide fields end at kRight, 600 - 10 = 590.
constexpr int kFieldLeft = 200, kRight = kWidth - 10;
constexpr int kRowHeight = 20;
// 4294967295 has ten digits; the field is one cell wider.
constexpr int kNumberWidth = 11 * kCellWidth;  // a 32-bit count
constexpr int kPercentWidth = 4 * kCellWidth;

std::string Digits(std::uint32_t value) { return value == 0 ? std::string("0") : std::to_string(value); }
// The pointer to member lets one function serve all three thresholds. Without marks the text is
// empty, which Collected reads back as no thresholds.
std::string Percent(const std::optional<side::TMarkThresholds>& marks, std::uint8_t side::TMarkThresholds::*field) {
  return marks ? std::to_string((*marks).*field) : std::string();
}

// A count typed as digits: 0 for none, nothing when it is beyond 32 bits.
std::optional<std::uint32_t> Count(const std::string& text) {
  // The text must hold digits alone; an empty one skips the loop and gives 0. In 64 bits the step
  // past the limit cannot overflow.
  std::uint64_t value = 0;
  for (const char c : text) {
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // 4294967295 passes and 4294967296 does not. Leaving at once keeps value small enough for the
    // next multiplication.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// The separator goes in front of each name but the first. Collected takes the text apart again
// with SplitClassNames.
std::string ClassList(const std::vector<std::string>& classes) {
  std::string text;
  for (const std::string& name : classes) text.append(text.empty() ? "" : ", ").append(name);
  return text;
}

}  // namespace

// std::to_string turns the std::uint8_t into an int first, so the title ends in a number such as 7
// and not in a character.
TTestSettingsDialog::TTestSettingsDialog(std::uint8_t test, const side::TTestSettings& settings)
    : TDialog(kWidth, kHeight, std::string("Настройки контрольной "_cp) + std::to_string(test)), test_(test) {
  SetHelpTopic(*this, help::TTopic::kTestSettings);
  title_ = &InsertField(10, "Название"_cp, kFieldLeft, kRight, side::kMaxTitleLength, false, {});
  timeLimit_ = &InsertField(40, "Время на работу, мин."_cp, kFieldLeft, kFieldLeft + kNumberWidth, 4, true,
                            "0 - без ограничения"_cp);
  pool_ =
      &InsertField(70, "Вопросов в сеансе"_cp, kFieldLeft, kFieldLeft + kNumberWidth, 10, true, "0 - все вопросы"_cp);
  attempts_ = &InsertField(100, "Попыток у ученика"_cp, kFieldLeft, kFieldLeft + kNumberWidth, 10, true,
                           "0 - сколько угодно"_cp);
  // The three thresholds on one row, each after its mark.
  five_ = &InsertField(130, "Отметка от, % баллов"_cp, kFieldLeft + 24, kFieldLeft + 24 + kPercentWidth, 3, true, {});
  // A hint stands right of its own field, so on this shared row only the last threshold can have
  // one without running into the next field. InsertField skips empty labels and hints.
  four_ = &InsertField(130, {}, kFieldLeft + 104, kFieldLeft + 104 + kPercentWidth, 3, true, {});
  three_ = &InsertField(130, {}, kFieldLeft + 184, kFieldLeft + 184 + kPercentWidth, 3, true, "пусто - как прежде"_cp);
  // The marks stand at 200, 280 and 360, each 24 left of its field at 224, 304 and 384.
  for (const auto& [left, mark] :
       {std::pair{kFieldLeft, "5"}, std::pair{kFieldLeft + 80, "4"}, std::pair{kFieldLeft + 160, "3"}})
    Insert(std::make_unique<TStaticText>(TRect{left, 132, left + 16, 132 + kCellHeight}, mark));
  classes_ = &InsertField(160, "Классы (через запятую)"_cp, kFieldLeft, kRight - 12 * kCellWidth, 255, false,
                          "пусто - все"_cp);

  // The group goes in before its label, because the label takes the pointer to it.
  order_ = &Insert(std::make_unique<TRadioButtons>(
      TRect{kFieldLeft, 192, kRight, 228},
      std::vector<std::string>{std::string("как в контрольной"_cp), std::string("случайный в каждом сеансе"_cp)}));
  Insert(std::make_unique<TLabel>(TRect{10, 192, kFieldLeft - 8, 192 + kRowHeight}, std::string("Порядок вопросов"_cp),
                                  order_));
  feedback_ = &Insert(std::make_unique<TRadioButtons>(
      TRect{kFieldLeft, 236, kRight, 272},
      std::vector<std::string>{std::string("после каждого ответа"_cp), std::string("только итог в конце"_cp)}));
  Insert(std::make_unique<TLabel>(TRect{10, 236, kFieldLeft - 8, 236 + kRowHeight}, std::string("Верно или нет"_cp),
                                  feedback_));
  Insert(std::make_unique<TStaticText>(
      TRect{1, kHeight - 26, kWidth - 1, kHeight - 26 + kCellHeight},
      std::string("\x03<ENTER> - Сохранить;  <ESC> - Отмена;  <TAB> - Следующее поле"_cp)));

  title_->SetText(settings.Title);
  timeLimit_->SetText(Digits(settings.TimeLimitMinutes));
  pool_->SetText(Digits(settings.Pool));
  attempts_->SetText(Digits(settings.Attempts));
  five_->SetText(Percent(settings.Marks, &side::TMarkThresholds::Five));
  four_->SetText(Percent(settings.Marks, &side::TMarkThresholds::Four));
  three_->SetText(Percent(settings.Marks, &side::TMarkThresholds::Three));
  classes_->SetText(ClassList(settings.Classes));
  // Buttons count from 1 in the order of the strings above: 1 is the stored order, 2 the random
  // one. Collected reads the same numbers, so strings that change places need a change there too.
  order_->SetValue(settings.Order == side::TItemOrder::kRandom ? 2 : 1);
  feedback_->SetValue(settings.Feedback == side::TFeedback::kAtEnd ? 2 : 1);
  title_->Focus();
}

// Stacks the input line on its frame box and adds the label on the left and the hint on the right.
// The views are handed over through Insert; the reference returned is for access alone.
TInputLine& TTestSettingsDialog::InsertField(int top, std::string_view label, int left, int right,
                                             std::size_t maxLength, bool digits, std::string_view hint) {
  const TRect box{left, top, right, top + kRowHeight};
  Insert(std::make_unique<TInputBox>(box));
  auto line = digits ? MakeDigitsLine(box, maxLength) : std::make_unique<TInputLine>(LineInBox(box), maxLength);
  // After the move `line` is empty, so the label below has to be tied to the inserted view.
  TInputLine& inserted = Insert(std::move(line));
  if (!label.empty())
    Insert(std::make_unique<TLabel>(TRect{10, top, kFieldLeft - 8, top + kRowHeight}, std::string(label), &inserted));
  if (!hint.empty())
    Insert(std::make_unique<TStaticText>(TRect{right + 8, top + 2, kRight, top + 2 + kCellHeight}, std::string(hint)));
  return inserted;
}

// Checks field after field from the title to the classes and stops at the first fault, so `fault`
// names one field. It is written only on failure, and nothing is saved here.
std::optional<side::TTestSettings> TTestSettingsDialog::Collected(const platform::TDataFolder& folder,
                                                                  std::string& fault) const {
  side::TTestSettings settings;
  // Returning nullopt from the lambda lets a check fill in the text and leave in one statement.
  const auto fail = [&fault](std::string_view field, std::string_view why) {
    fault = std::string(field) + ": " + std::string(why);
    return std::nullopt;
  };
  settings.Title = title_->Text();
  if (const auto why = side::TitleFault(settings.Title)) return fail("Название"_cp, *why);
  const std::optional<std::uint32_t> minutes = Count(timeLimit_->Text());
  if (!minutes) return fail("Время"_cp, "слишком большое число"_cp);
  settings.TimeLimitMinutes = *minutes;
  if (const auto why = side::TimeLimitFault(settings.TimeLimitMinutes)) return fail("Время"_cp, *why);
  const std::optional<std::uint32_t> pool = Count(pool_->Text()), attempts = Count(attempts_->Text());
  // Ten digits fit into the field, so 9999999999 can be typed and is refused here.
  if (!pool) return fail("Вопросов в сеансе"_cp, "слишком большое число"_cp);
  if (!attempts) return fail("Попыток"_cp, "слишком большое число"_cp);
  settings.Pool = *pool;
  settings.Attempts = *attempts;

  // Three empty fields leave settings.Marks without a value; one or two filled ones are a fault.
  const bool anyMark = !five_->Text().empty() || !four_->Text().empty() || !three_->Text().empty();
  if (anyMark) {
    if (five_->Text().empty() || four_->Text().empty() || three_->Text().empty())
      return fail("Отметки"_cp, "задайте все три порога или ни одного"_cp);
    // Three digits reach 999. Without the cap the cast would turn 300 into 300 - 256 = 44, a
    // believable percentage; with it MarksFault gets 255.
    const auto percent = [](const TInputLine& line) {
      return static_cast<std::uint8_t>(std::min(DigitsValue(line), 255));
    };
    settings.Marks = side::TMarkThresholds{percent(*five_), percent(*four_), percent(*three_)};
    if (const auto why = side::MarksFault(*settings.Marks)) return fail("Отметки"_cp, *why);
  }

  settings.Classes = side::SplitClassNames(classes_->Text());
  if (const auto why = side::ClassesFault(settings.Classes)) return fail("Классы"_cp, *why);
  // A Latin letter typed for a Cyrillic one looks the same, and would shut
  // every pupil out: only names of the class list are taken.
  const people::TClassCollection known = people::LoadClassList(folder);
  for (const std::string& name : settings.Classes)
    if (!known.IndexOf(name))
      return fail("Классы"_cp, std::string("класса \""_cp) + name + std::string("\" нет в списке классов"_cp));

  settings.Order = order_->Value() == 2 ? side::TItemOrder::kRandom : side::TItemOrder::kStored;
  settings.Feedback = feedback_->Value() == 2 ? side::TFeedback::kAtEnd : side::TFeedback::kEachAnswer;
  return settings;
}

// Returns true on every path, saved or not. The dialog ends only through EndModal, so after a
// fault in a field it stays open with what was typed.
bool TTestSettingsDialog::OnEnter() {
  TProgram* program = Program();
  // folder_ is null until Edit sets it, and without it Enter saves nothing.
  if (!program || !folder_) return true;
  std::string fault;
  const std::optional<side::TTestSettings> settings = Collected(*folder_, fault);
  if (!settings) {
    MessageBox(*program, fault, mfError | mfOKButton);
    return true;
  }
  // Defaults of a test that has no side file need none.
  if (*settings == side::TTestSettings{} &&
      side::ReadTestSideFile(*folder_, test_).State == side::TSideFileState::kMissing) {
    saved_ = settings;
    EndModal(cmOK);
    return true;
  }
  // The lambda replaces Settings alone, so it leaves whatever else the side file holds as it was
  // handed in.
  const side::TSideUpdate update =
      side::UpdateTestSideFile(*folder_, test_, [&](side::TTestSideFile& file) { file.Settings = *settings; });
  if (update.Outcome == side::TSideUpdateOutcome::kWritten) {
    // Taken from the file as the update reports it, not from the fields.
    saved_ = update.File.Settings;
    EndModal(cmOK);
    return true;
  }
  // The message is shown for each outcome but kWritten. Only a refusal also closes the dialog;
  // otherwise it stays and Enter can be tried again.
  MessageBox(*program, update.Message, mfError | mfOKButton);
  // A file that turned out damaged stays as it is: nothing more to do here.
  if (update.Outcome == side::TSideUpdateOutcome::kRefused) EndModal(cmCancel);
  return true;
}

// False stands for an unusable side file, a refused write and leaving with Esc alike.
bool TTestSettingsDialog::Edit(TProgram& program, platform::TDataFolder& folder, std::uint8_t test) {
  const side::TSideFileRead read = side::ReadTestSideFile(folder, test);
  if (!read.Usable()) {
    MessageBox(program, read.Message, mfError | mfOKButton);
    return false;
  }
  TTestSettingsDialog dialog(test, read.File.Settings);
  // Must come before ExecView, because OnEnter needs it; the folder has to outlive the run.
  dialog.folder_ = &folder;
  return program.Desktop().ExecView(dialog) == cmOK;
}

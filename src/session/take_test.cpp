#include "session/take_test.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/bank/item_text_file.h"
#include "data/session/session_journal.h"
#include "data/session/session_log.h"
#include "data/side/drawn_order.h"
#include "data/side/item_kind_fit.h"
#include "data/side/item_picture.h"
#include "data/side/item_scoring.h"
#include "data/side/mark_rule.h"
#include "kit/shuffled_collection.h"
#include "kit/test_chooser.h"
#include "people/class_list_dialog.h"
#include "people/pupil_list_dialog.h"
#include "platform/cp866.h"
#include "session/choice_view.h"
#include "session/fixed_answer_view.h"
#include "session/matching_view.h"
#include "session/message_view.h"
#include "session/ordering_view.h"
#include "session/pin_gate.h"
#include "session/session_recorder.h"
#include "session/session_timer.h"
#include "session/several_view.h"
#include "session/test_choices.h"
#include "text/program_texts.h"
#include "toolkit/message_box.h"

namespace {

// Class, then pupil, then the pupil's PIN where the class has PINs; Esc in
// the pupil list goes back to the class list, a PIN not passed to the pupil
// list. False when the class list was left without a choice.
bool IdentifyPupil(TSessionContext& context) {
  TGroup& desktop = context.Program.Desktop();
  for (;;) {
    TClassListDialog classes(context.People);
    if (desktop.ExecView(classes) != cmOK) return false;
    for (;;) {
      TPupilListDialog pupils(context.People);
      if (desktop.ExecView(pupils) != cmOK) break;
      const TPinGate gate = PassPinGate(context);
      if (gate == TPinGate::kPass) return true;
      if (gate == TPinGate::kClasses) break;
    }
  }
}

void ReportNoSuchTest(TSessionContext& context) {
  MessageBox(context.Program, "Контрольной с таким номером нет."_cp, mfError | mfOKButton);
}

// The pupil's sessions of every test, for the attempts and the time, read
// when first asked for after each Renew: the log's part again only when the
// log has changed since.
class TPupilSessionsOnce {
 public:
  explicit TPupilSessionsOnce(TSessionContext& context) : context_(context) {}
  const side::TPupilSessions& operator()() {
    if (!fresh_) {
      sessions_ = side::SessionsOfPupil(context_.Folder, context_.Selection.CurrentPupilName,
                                        context_.Selection.CurrentClassName, sessions_ ? &*sessions_ : nullptr);
      fresh_ = true;
    }
    return *sessions_;
  }
  // The next ask reads again.
  void Renew() { fresh_ = false; }

 private:
  TSessionContext& context_;
  std::optional<side::TPupilSessions> sessions_;
  bool fresh_ = false;
};

// Whose session it would be, now: in teacher mode no pupil's.
TTaker TakerNow(TSessionContext& context, TPupilSessionsOnce& sessions) {
  TTaker taker{context.Selection, {}, context.Clock.Read()};
  if (!context.Modes.TeacherConfirmed)
    taker.Sessions = [&sessions]() -> const side::TPupilSessions& { return sessions(); };
  return taker;
}

// A test that has items and that the taker may take, or nothing when the
// chooser was left.
std::optional<std::uint8_t> ChooseTest(TSessionContext& context, TPupilSessionsOnce& sessions) {
  for (;;) {
    sessions.Renew();
    const std::optional<std::uint8_t> test = TTestChooser::Choose(
        context.Program.Desktop(),
        SessionTestChoices(context.Index, context.Sides, context.Folder, TakerNow(context, sessions)));
    if (!test || context.Index.NthOfTest(*test, 0)) return test;
    ReportNoSuchTest(context);
  }
}

// Lets the answer parser fill the shuffling collection.
class TShuffledAnswerList final : public bank::TAnswerList {
 public:
  explicit TShuffledAnswerList(kit::TShuffledCollection& lines) : lines_(lines) {}
  const std::string* Insert(std::string line) override { return &lines_.At(lines_.Insert(std::move(line))); }
  std::size_t Count() const override { return lines_.Count(); }
  const std::string& At(std::size_t index) const override { return lines_.At(index); }
  std::optional<std::size_t> IndexOf(const std::string* entry) const override { return lines_.IndexOf(entry); }

 private:
  kit::TShuffledCollection& lines_;
};

// The view of a new kind of item (item_kind.h), its text read from the bank.
std::unique_ptr<TItemView> MakeKindView(TSessionContext& context, const bank::TIndexRecord& item,
                                        side::TItemKind kind) {
  bank::ItemData data;
  bank::ReadItem(context.Folder, &item, data, bank::kMessageViewMode);
  if (auto* several = std::get_if<side::TSeveralRight>(&kind))
    return std::make_unique<TSeveralView>(context, item, data.Text, std::move(*several));
  if (auto* ordering = std::get_if<side::TOrdering>(&kind))
    return std::make_unique<TOrderingView>(context, item, data.Text, std::move(*ordering));
  if (auto* matching = std::get_if<side::TMatching>(&kind))
    return std::make_unique<TMatchingView>(context, item, data.Text, std::move(*matching));
  if (auto* answers = std::get_if<side::TTypedAnswers>(&kind))
    return std::make_unique<TFixedAnswerView>(context, item, data.Text,
                                              [answers = std::move(*answers)](const std::string& typed) {
                                                return std::optional<side::TCredit>(side::ScoreTyped(answers, typed));
                                              });
  const auto number = std::get<side::TNumberAnswer>(std::move(kind));
  return std::make_unique<TFixedAnswerView>(
      context, item, data.Text,
      [number](const std::string& typed) -> std::optional<side::TCredit> {
        switch (side::CheckNumber(number, typed)) {
          case side::TNumberRead::kRight: return side::kFullCredit;
          case side::TNumberRead::kWrong: return side::kNoCredit;
          case side::TNumberRead::kNotANumber: break;
        }
        return std::nullopt;
      },
      std::string("Ответ должен быть числом, например 12 или 3,14. Исправьте ответ."_cp));
}

// The view of the item's kind with the item's texts read from the bank: a
// choice item's answer lines land in a random order, each showing afresh. An
// item whose side data define a new kind that still fits it is shown as that
// kind; otherwise as the old kind it is stored as.
std::unique_ptr<TItemView> MakeView(TSessionContext& context, const bank::TIndexRecord& item,
                                    const side::TTestSideFile& sideFile, const side::TItemIdCensus& census) {
  side::TItemKindNow now = side::KindOfItem(context.Folder, sideFile, census, item);
  if (now.Fit == side::TKindFit::kApplies) return MakeKindView(context, item, std::move(now.Kind));
  bank::ItemData data;
  switch (item.Kind) {
    case bank::kMessageItem:
      bank::ReadItem(context.Folder, &item, data, bank::kMessageViewMode);
      return std::make_unique<TMessageView>(context, item, data.Text);
    case bank::kChoiceItem: {
      kit::TShuffledCollection lines(context.Random);
      TShuffledAnswerList list(lines);
      data.ListData.List = &list;
      bank::ReadItem(context.Folder, &item, data, bank::kChoiceViewMode);
      return std::make_unique<TChoiceView>(context, item, data.Text, std::move(lines), data.ListData.Selection);
    }
    case bank::kFixedAnswerItem:
      bank::ReadItem(context.Folder, &item, data, bank::kFixedAnswerViewMode);
      return std::make_unique<TFixedAnswerView>(context, item, data.Text, std::move(data.Answer));
    default: return nullptr;  // only a damaged index holds other kinds
  }
}

// "Контрольная 7", and the test's title after a colon when it has one.
std::string ViewTitle(std::uint8_t test, const std::string& title) {
  std::string text = std::string(kTestWord) + std::to_string(test);
  if (!title.empty()) text.append(": ").append(title);
  return text;
}

// Who works, as the status line shows it throughout the session: the pupil
// and the class; nobody in a teacher's try-out.
std::string Who(const TSessionContext& context) {
  if (context.Modes.TeacherConfirmed) return {};
  return context.Selection.CurrentPupilName + session::ClassTag(context.Selection.CurrentClassName);
}

// One session of `test` as `access` allows it: the items drawn, shown one by
// one, and the mark; or the abandoned session.
class TSession {
 public:
  TSession(TSessionContext& context, std::uint8_t test, const TTestAccess& access)
      : context_(context),
        test_(test),
        settings_(access.Settings),
        sideFile_(context.Sides.Get(context.Folder, test).File),
        census_(context.Index),
        drawn_(side::DrawItems(side::TestItemsOf(context.Index, test), settings_, context.Random)),
        pictures_(side::PicturesOfTest(context.Index, context.Sides.Get(context.Folder, test).File, test)),
        secondsAllowed_(access.SecondsAllowed),
        answered_(drawn_.size(), false),
        earned_(drawn_.size(), 0),
        timer_(context.Program, Who(context), access.SecondsAllowed),
        recorder_(
            context.Program, context.Folder, context.Clock, context.Modes, context.Selection, context.JournalTakeIn,
            settings_.Feedback, [this] { return timer_.SecondsUsed(); }, context.LocalJournals) {}

  bool Empty() const { return drawn_.empty(); }

  void Run() {
    std::vector<side::TDrawnItem> shown;
    for (const side::TTestItem& item : drawn_) shown.push_back({item.Position, item.Id});
    if (!recorder_.Start(test_, shown, secondsAllowed_)) return;
    std::size_t at = 0;
    while (at < drawn_.size() && !timer_.TimeIsUp()) {
      const TItemAnswer answer = ShowItem(at);
      // The time ran out while the item was on the screen, unanswered.
      if (timer_.TimeIsUp() && !answer.Answered()) break;
      if (answer.Outcome == TItemOutcome::kLeave) {
        if (recorder_.ConfirmAbandon()) return;  // the abort record ends the session
        continue;                                // the same item again, in a new view
      }
      at = answer.Outcome == TItemOutcome::kPreviousItem ? at - 1 : at + 1;
    }
    timer_.Stop();
    // When the time ran out, every item not answered counts as answered wrong.
    // Points are counted in thousandths: partial credit earns shares.
    std::uint64_t earned = 0, possible = 0;
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
      const bank::TIndexRecord& record = *drawn_[i].Record;
      if (!drawn_[i].Answerable || !(answered_[i] || (timer_.TimeIsUp() && i >= at))) continue;
      possible += record.Points;
      if (answered_[i]) earned += earned_[i];
    }
    recorder_.ShowMark(earned, possible, side::MarkFor(settings_.Marks, earned, possible * 1000), timer_.TimeIsUp());
  }

 private:
  // Shows the item at `at` in its view and returns what the pupil did; a
  // right or wrong answer is recorded (with its box, while the item is still
  // shown) before the view ends.
  TItemAnswer ShowItem(std::size_t at) {
    const side::TTestItem& item = drawn_[at];
    const std::unique_ptr<TItemView> view = MakeView(context_, *item.Record, sideFile_, census_);
    if (!view) return {};  // an item of unknown kind is passed over
    view->SetTitle(ViewTitle(test_, settings_.Title));
    view->MayGoBack = at > 0 && !drawn_[at - 1].Answerable;
    if (item.Id)
      if (const auto picture = pictures_.find(*item.Id); picture != pictures_.end()) view->ShowPicture(picture->second);
    view->OnAnswer = [this, at, &item](const TItemAnswer& answer) {
      const bool right = answer.Outcome == TItemOutcome::kRight;
      const std::uint8_t points = item.Record->Points;
      answered_[at] = true;
      earned_[at] =
          side::EarnedThousandths(points, answer.Credit.value_or(right ? side::kFullCredit : side::kNoCredit));
      recorder_.Answer(answer, side::TItemPoints::Of(item.Position, item.Id, earned_[at], points));
    };
    context_.Program.Desktop().ExecView(*view);
    return view->Answer();
  }

  TSessionContext& context_;
  std::uint8_t test_;
  side::TTestSettings settings_;
  // The items' side data: which are of the new kinds.
  side::TTestSideFile sideFile_;
  side::TItemIdCensus census_;
  std::vector<side::TTestItem> drawn_;
  side::TTestPictures pictures_;
  std::optional<std::uint64_t> secondsAllowed_;
  std::vector<bool> answered_;
  std::vector<std::uint64_t> earned_;  // thousandths of a point, per item drawn
  TSessionTimer timer_;
  TSessionRecorder recorder_;
};

}  // namespace

void TakeTest(TSessionContext& context) {
  if (!context.Modes.TeacherConfirmed && !IdentifyPupil(context)) return;
  // A zunta that stays open all day lists the items a teacher saved since.
  if (context.Index.ChangedOnDisk(context.Folder)) context.Index.LoadIndex(context.Folder);
  TPupilSessionsOnce sessions(context);
  const std::optional<std::uint8_t> test = ChooseTest(context, sessions);
  if (!test) return;
  // While any session runs, packing (which moves item texts) waits for it
  // or is refused; one that packed meanwhile leaves a new index to read.
  // Without working locks nobody packs, and the session needs none.
  const auto running =
      context.Folder.Lock(session::kRunningSessionsLock, platform::TLockKind::kShared, platform::TLockWait::kWait);
  if (!running && context.Folder.LockFault() == platform::TLockFault::kNone) return;  // given up while waiting
  if (context.Index.ChangedOnDisk(context.Folder)) context.Index.LoadIndex(context.Folder);
  // Asked again: the settings, or the sessions of the pupil on other PCs,
  // may have changed since the list was made.
  sessions.Renew();
  const TTestAccess access = AccessOf(context.Sides.Get(context.Folder, *test), *test, TakerNow(context, sessions));
  if (access.Hidden || !access.Choice.Available()) {
    MessageBox(context.Program, access.Hidden ? kCallTheTeacherText : access.Choice.Note, mfError | mfOKButton);
    return;
  }
  TSession session(context, *test, access);
  if (session.Empty()) {
    ReportNoSuchTest(context);
    return;
  }
  session.Run();
}

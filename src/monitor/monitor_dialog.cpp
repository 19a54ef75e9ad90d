/*
 * Shows who is working now and who finished or was refused lately, and keeps both lists up to date
 * by a timer. Refresh has the watch look at the data again, rebuilds the rows and sets the timer
 * for the next round. Row numbers are the link between the lists and the data: the running list
 * follows watch_.Running(), the lower list follows ended_. Enter opens the focused session in a
 * separate view built from copies, since refreshing goes on beneath it.
 */
#include "monitor/monitor_dialog.h"

#include <algorithm>

#include "data/side/drawn_order.h"
#include "kit/help_topic.h"
#include "monitor/monitor_rows.h"
#include "platform/cp866.h"
#include "results/result_lines.h"
#include "results/test_sessions.h"
#include "stats/session_dialog.h"
#include "toolkit/input_box.h"
#include "toolkit/program.h"

namespace {

// The client area, and the rectangles in it: each list in a sunken frame,
// 4 pixels in left and right and 3 top and bottom, its rows exactly
// monitor::kRowColumns characters wide.
constexpr int kClientWidth = 632, kClientHeight = 424;
// The width follows from the row format, so a change of monitor::kRowColumns moves the right edge
// of the whole column.
constexpr int kListLeft = 8, kListRight = kListLeft + static_cast<int>(monitor::kRowColumns) * kCellWidth;
constexpr int kRunningRows = 12, kEndedRows = 8;
constexpr TRect kHeading{kListLeft, 4, kListRight, 4 + kCellHeight};
constexpr TRect kRunningList{kListLeft, 25, kListRight, 25 + 1 + kRunningRows* kCellHeight};
// From here down each rectangle starts a few pixels below the bottom of the one above, so changing
// a row count shifts all that follow.
constexpr TRect kNote{kListLeft, kRunningList.B.Y + 6, kListRight, kRunningList.B.Y + 6 + kCellHeight};
constexpr TRect kEndedLabel{kListLeft, kNote.B.Y + 6, kListRight, kNote.B.Y + 6 + kCellHeight};
constexpr TRect kEndedList{kListLeft, kEndedLabel.B.Y + 5, kListRight,
                           kEndedLabel.B.Y + 5 + 1 + kEndedRows* kCellHeight};
constexpr TRect kSummary{kListLeft, kEndedList.B.Y + 7, kListRight, kEndedList.B.Y + 7 + kCellHeight};

// The frame lies outside the list's bounds, which leaves the list itself its full width for rows.
TRect Framed(const TRect& list) { return list.Grown(4, 3); }

}  // namespace

TMonitorDialog::TMonitorDialog(TStatsContext& context)
    : TDialog(kClientWidth, kClientHeight, std::string("Наблюдение за работой учеников"_cp)),
      context_(context),
      watch_(context.Folder, context.Index, context.Sides) {
  SetHelpTopic(*this, help::TTopic::kMonitor);
  Insert(std::make_unique<TStaticText>(kHeading, monitor::RunningHeading()));
  Insert(std::make_unique<TSunkenFrame>(Framed(kRunningList)));
  runningList_ = &Insert(std::make_unique<TListBox>(kRunningList));
  runningList_->OnSelectionChange = [this](int index) { ShowNote(index); };
  note_ = &Insert(std::make_unique<TStaticText>(kNote, std::string()));
  Insert(std::make_unique<TStaticText>(kEndedLabel, std::string("Закончили работу за последний час:"_cp)));
  Insert(std::make_unique<TSunkenFrame>(Framed(kEndedList)));
  endedList_ = &Insert(std::make_unique<TListBox>(kEndedList));
  summary_ = &Insert(std::make_unique<TStaticText>(kSummary, std::string()));
  // Needs all four views in place, as it fills both lists, the note and the summary; it also
  // starts the timer.
  Refresh();
  runningList_->Focus();
}

// The timer's callback holds this dialog's address, so it must not outlive the dialog.
TMonitorDialog::~TMonitorDialog() { context_.Program.ClearTimer(); }

// Sets one deadline, kRefreshMilliseconds from now. Refresh calls this again at its end, so the
// interval is counted from the end of one round and slow rounds do not pile up.
void TMonitorDialog::SetTimer() {
  TProgram& program = context_.Program;
  program.SetTimer(program.Clock().MonotonicMilliseconds() + kRefreshMilliseconds, [this] { Refresh(); });
}

void TMonitorDialog::Refresh() {
  // The focus stays on the session it was on, wherever its row went.
  const int runningAt = runningList_->Focused();
  // The journal name identifies a session across refreshes. It is copied before Look, which may
  // change the list it is read from; the bounds check covers an empty list, where the name stays
  // empty.
  const std::string focusedJournal = runningAt >= 0 && static_cast<std::size_t>(runningAt) < watch_.Running().size()
                                         ? watch_.Running()[static_cast<std::size_t>(runningAt)].Running.Journal
                                         : std::string();
  watch_.Look(context_.Program.Clock().Read());

  std::vector<std::string> rows;
  // When the focused session is no longer running, the focus stays at its old row number; with
  // nothing focused before, it starts at row 0.
  int focus = std::max(runningAt, 0);
  for (const side::TWatchedSession& session : watch_.Running()) {
    if (session.Running.Journal == focusedJournal) focus = static_cast<int>(rows.size());
    rows.push_back(monitor::RunningRow(session));
  }
  runningList_->SetList(std::move(rows), focus);
  // The row number may be unchanged while the session under it is another, so the note is always
  // rewritten.
  ShowNote(runningList_->Focused());

  // The ended sessions and the refused PINs, newest first together.
  ended_.clear();
  // Merges two lists that are each newest first. Sessions ended at 1000 and 900 and a refusal at
  // 950 come out as 1000, 950, 900.
  auto session = watch_.Ended().begin();
  auto refusal = watch_.Refused().begin();
  while (session != watch_.Ended().end() || refusal != watch_.Refused().end()) {
    // A refusal goes first only when it is strictly later, so at equal times the session leads. A
    // refusal whose time cannot be read counts as 0 and sinks below the sessions.
    const bool refusalFirst =
        refusal != watch_.Refused().end() &&
        (session == watch_.Ended().end() || session::SecondsOf(refusal->At).value_or(0) > session->At);
    // Each entry has exactly one of its two pointers set. They point into the watch's own lists,
    // so ended_ must be rebuilt after every Look.
    if (refusalFirst)
      ended_.push_back({nullptr, &*refusal++});
    else
      ended_.push_back({&*session++, nullptr});
  }
  rows.clear();
  for (const TEndedEntry& entry : ended_)
    rows.push_back(entry.Session ? monitor::EndedRow(*entry.Session) : monitor::RefusedRow(*entry.Refusal));
  // Here the focus keeps its row number, not its entry: a newly ended session on top moves the
  // others down under it.
  endedList_->SetList(std::move(rows), endedList_->Focused());
  summary_->SetText(monitor::Summary(watch_));
  SetTimer();
}

void TMonitorDialog::ShowNote(int index) {
  // An index outside the running sessions, as with an empty list, gives the text that nobody is
  // working.
  const bool shown = index >= 0 && static_cast<std::size_t>(index) < watch_.Running().size();
  note_->SetText(shown ? monitor::RunningNote(watch_.Running()[static_cast<std::size_t>(index)])
                       : std::string("Сейчас никто не выполняет задания."_cp));
}

namespace {

// The session view of one session, over what it is at this moment: the
// view keeps its own copy while the lists are looked at again beneath it.
// Its answers are shown whole with the items as the index holds them now.
void ShowSession(TStatsContext& context, session::TSessionRecord session, const std::string& pupil,
                 const std::string& className, stats::TSessionExtras extras) {
  // A selection of its own gives the view this session's class and pupil, whatever was picked
  // elsewhere. The class number is not known here and stays 0.
  TCurrentSelection selection{className, 0, pupil};
  TStatsContext viewed{context.Program, context.Menus,  context.Folder,  context.Modes, selection,
                       context.Index,   context.People, context.Printer, context.Sides};
  // The line points at the local copy of the session, which therefore has to live until the dialog
  // has finished.
  const stats::TResultLine line{&session, stats::ResultLineText(pupil, session, 0)};
  const side::TTestSideFile& sideFile = context.Sides.Get(context.Folder, session.Test).File;
  // Must come before the dialog is built, since extras, whose ItemNumbers are read here, is moved
  // into it.
  std::vector<stats::TAnswerDetail> answers = stats::AnswerDetailsOf(
      context.Folder, context.Index, sideFile, side::TestItemsOf(context.Index, session.Test), session,
      extras.ItemNumbers, {}, side::PicturesOfTest(context.Index, sideFile, session.Test));
  TSessionDialog dialog(viewed, line, std::move(extras), std::move(answers));
  // Refreshes may run during this call and change the watch's lists. The pupil and className
  // references can point into those lists, so they must not be read after this point.
  context.Program.Desktop().ExecView(dialog);
}

}  // namespace

// An index past the end or below zero does nothing, so Enter on an empty list is harmless.
void TMonitorDialog::ShowRunning(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= watch_.Running().size()) return;
  const side::TWatchedSession& watched = watch_.Running()[static_cast<std::size_t>(index)];
  const side::TRunningSession& running = watched.Running;
  // A session that has not stopped is passed on as still running, together with the item numbers
  // the watch holds for it.
  stats::TSessionExtras extras{watched.ItemNumbers, false, watched.TestTitle, !running.Stopped, {}};
  ShowSession(context_, running.Session, running.Pupil, running.ClassName, std::move(extras));
}

void TMonitorDialog::ShowEnded(int index) {
  // A refused PIN has a row but no session to open, so Enter on it does nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= ended_.size() || !ended_[static_cast<std::size_t>(index)].Session)
    return;
  const side::TEndedSession& ended = *ended_[static_cast<std::size_t>(index)].Session;
  // Only the title is filled in; the other extras keep their defaults, unlike for a running
  // session.
  stats::TSessionExtras extras;
  extras.TestTitle = ended.TestTitle;
  ShowSession(context_, ended.Session, ended.Pupil, ended.ClassName, std::move(extras));
}

// Enter acts on the list that has the focus; anything other than the ended list counts as the
// running one.
bool TMonitorDialog::OnEnter() {
  if (Current() == endedList_)
    ShowEnded(endedList_->Focused());
  else
    ShowRunning(runningList_->Focused());
  return true;
}

#include "session/choice_view.h"

#include "data/bank/item_text_file.h"
#include "platform/cp866.h"
#include "toolkit/input_box.h"
#include "toolkit/wrapping_list_box.h"

namespace {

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

}  // namespace

TChoiceView::TChoiceView(TSessionContext& context, TSessionRecorder& recorder, const bank::TIndexRecord& record)
    : TItemView(context, recorder, record), AnswerLines(context.random) {
  const int w = ClientWidth(), h = ClientHeight();
  bank::ItemData data;
  TShuffledAnswerList list(AnswerLines);
  data.ListData.List = &list;
  bank::ReadItem(context.folder, &record, data, bank::kChoiceViewMode);
  RightIndex = data.ListData.Selection;

  TMemoViewer& memo = InsertTextMemo({10, 14, w - 20, 250}, data.Text);
  ArrowsScrollText = false;  // Up and Down move in the answer list
  InsertCentredLabel(1, "Вопрос"_cp, &memo);
  const TRect listFrame{10, 274, w - 20, h - 35};
  Insert(std::make_unique<TSunkenFrame>(listFrame));
  // A variant longer than a row goes on over further rows, so the pupil reads
  // every variant whole before choosing.
  AnswerList = &Insert(std::make_unique<TWrappingListBox>(listFrame.Grown(-1, -1)));
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < AnswerLines.Count(); ++i) lines.push_back(AnswerLines.At(i));
  AnswerList->SetList(std::move(lines), 0);
  InsertCentredLabel(261, "Ответ"_cp, AnswerList);
  AnswerList->Focus();
  AnswerList->onChosen = [this](int) { OnEnter(); };
}

bool TChoiceView::OnEnter() {
  const int selected = AnswerList->Focused();
  if (selected < 0) {
    // An item without answer lines cannot be answered: it is passed over
    // unscored, as a message is.
    EndModal(cmOK);
    return true;
  }
  const bool right = selected == RightIndex;
  Recorder.Answer(right, AnswerLines.At(static_cast<std::size_t>(selected)));
  EndModal(right ? cmYes : cmNo);
  return true;
}

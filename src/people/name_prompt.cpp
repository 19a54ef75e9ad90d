/*
 * Runs a one-line modal dialog inside the owner's view and turns its closing command and text into
 * an optional name.
 */
#include "people/name_prompt.h"

#include "data/people/name_list.h"
#include "kit/help_topic.h"
#include "people/key_dialog.h"
#include "people/labeled_line.h"

std::optional<std::string> AskForName(TGroup& owner, std::string_view label) {
  TKeyDialog dialog(540, 80, "");
  SetHelpTopic(dialog, help::TTopic::kNamePrompt);
  auto line = std::make_unique<TLabeledLine>(20, 20, label, people::kMaxNameLength, dialog);
  // The unique_ptr is empty after this, so the line is reached through the returned reference.
  TLabeledLine& inserted = dialog.Insert(std::move(line));
  inserted.Focus();
  const TCommand result = owner.ExecView(dialog);
  std::string text = inserted.Text();
  if (result != cmOK || text.empty()) return std::nullopt;
  return text;
}

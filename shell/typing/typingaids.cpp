// The page's typing aids: the completion popup ("Code Assistant") fed from the language's
// completion list, and AutoText templates expanded by Shift+Space.

#include "shell/typing/typingaids.h"

#include "editor/completion/autocomplete.h"
#include "editor/completion/proposal.h"
#include "platform/keys/keycodes.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/typing/typinglists.h"
#include "shellapi/myedit.h"

namespace {

constexpr int kCompletionTimerMs = 500;

// Languages with a highlighter; plain text (-1) has none.
bool HasHighlighter(const TMyEdit& editor) { return editor.Highlighter() != nullptr; }

}  // namespace

// The popup starts with no editor and with its timer option off: LoadCompletion attaches a page,
// and SetCompletionTimer turns the timer on.
TTypingAids::TTypingAids(std::function<void(int)> showMode)
    : completion_(std::make_unique<TCodeCompletionProposal>()), showMode_(std::move(showMode)) {
  TCodeCompletionProposal& completion = *completion_;
  completion.SetOptions(scoAnsiStrings | scoLimitToMatchedText | scoEndCharCompletion);
  completion.Width = 262;
  completion.SetEndOfTokenChr("> ");
  completion.SetTriggerChars("<");
  completion.ShortCut = ShortCut(VK_SPACE, ssCtrl);
  completion.SetTimerInterval(kCompletionTimerMs);
}

// The popup is detached while its lists change and attached again only at the end.
void TTypingAids::LoadCompletion(TMyEdit* editor) {
  TCodeCompletionProposal& completion = *completion_;
  completion.SetEditor(nullptr);
  const std::string fileName =
      editor && HasHighlighter(*editor)
          ? CompletionFileName(editor->FLangIndex, ProgramTypingListPlaces())
          : std::string();
  // With no page, no highlighter or no list file, the popup stays detached, so the old lists it
  // still holds are not offered.
  if (fileName.empty()) return;
  completion.ClearLists();
  // An unreadable list leaves the popup attached but empty. A list with items sets its trigger
  // characters even when it names none; one with neither keeps those set before.
  if (std::optional<TCompletionList> list = ReadCompletionList(fileName)) {
    completion.SetItemList(std::move(list->Items));
    if (!list->TriggerChars.empty() || !completion.ItemList().empty())
      completion.SetTriggerChars(list->TriggerChars);
  }
  completion.SetEditor(editor);
}

void TTypingAids::SetupAutoText(TMyEdit* editor) {
  if (!editor) return;
  // Created at the first page, so AutoText() gives null until then.
  if (!autoText_) autoText_ = std::make_unique<TCodeAutoComplete>();
  const bool on = Program().CurrentUser->EditorOpt.AutoText;
  autoText_->SetEditor(on ? editor : nullptr);
  // Moves the language index up by one, so that plain text (-1) becomes item 0.
  showMode_(editor->FLangIndex + 1);
  // A language without a file of its own (nor the default one) gets no templates, never the
  // previous page's.
  autoText_->SetAutoCompleteList(
      LoadAutoTextList(editor->FLangIndex, true, ProgramTypingListPlaces())
          .value_or(std::vector<std::string>()));
  // Clears every earlier binding before adding one: repeated calls leave no duplicates, and
  // switching AutoText off leaves none.
  for (int index; (index = editor->Keystrokes().IndexOfCommand(ecAutoCompletion)) >= 0;)
    editor->Keystrokes().Delete(index);
  if (on) editor->AddKeystroke(ecAutoCompletion, VK_SPACE, ssShift);
}

// Defined here because the header only declares the popup classes, and unique_ptr needs their full
// types to delete them.
TTypingAids::~TTypingAids() = default;

void TTypingAids::SetCompletionTimer(bool on) {
  const TCodeCompletionOptions options = completion_->Options();
  // Only the timer's bit changes; the options set in the constructor stay.
  completion_->SetOptions(on ? options | scoUseBuiltInTimer : options & ~scoUseBuiltInTimer);
}

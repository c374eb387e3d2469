// The page's typing aids: the completion popup ("Code Assistant") fed from the language's
// completion list, and AutoText templates expanded by Shift+Space.

#include "bars/items/button.h"
#include "editor/completion/autocomplete.h"
#include "editor/completion/proposal.h"
#include "platform/keycodes.h"
#include "project/settings/currentuser.h"
#include "project/typing/typinglists.h"
#include "shell/mainform.h"

namespace {

constexpr int kCompletionTimerMs = 500;

// Languages with a highlighter; plain text (-1) has none.
bool HasHighlighter(const TMyEdit& editor) { return editor.Highlighter() != nullptr; }

}  // namespace

// Has to run before LoadCompletion and CodeCompletionBtnClick, which dereference FCodeCompletion
// untested. The built-in timer option is not set here; CodeCompletionBtnClick switches it.
void TMainForm::CreateCodeCompletion() {
  FCodeCompletion = std::make_unique<TCodeCompletionProposal>();
  TCodeCompletionProposal& completion = *FCodeCompletion;
  completion.SetOptions(scoAnsiStrings | scoLimitToMatchedText | scoEndCharCompletion);
  completion.Width = 262;
  completion.SetEndOfTokenChr("> ");
  completion.SetTriggerChars("<");
  completion.ShortCut = ShortCut(VK_SPACE, ssCtrl);
  completion.SetTimerInterval(kCompletionTimerMs);
}

void TMainForm::LoadCompletion(TMyEdit* editor) {
  TCodeCompletionProposal& completion = *FCodeCompletion;
  // Detached first, so the early return below leaves a page without a completion list with no
  // popup, instead of the previous page's entries.
  completion.SetEditor(nullptr);
  const std::string fileName =
      editor && HasHighlighter(*editor)
          ? CompletionFileName(editor->FLangIndex, ProgramTypingListPlaces())
          : std::string();
  if (fileName.empty()) return;
  completion.ClearLists();
  // If reading fails, the lists stay empty but the editor is still attached.
  if (std::optional<TCompletionList> list = ReadCompletionList(fileName)) {
    completion.SetItemList(std::move(list->Items));
    // A list with neither trigger characters nor items leaves the current triggers alone. A list
    // with items but no triggers does replace them, with an empty set.
    if (!list->TriggerChars.empty() || !completion.ItemList().empty())
      completion.SetTriggerChars(list->TriggerChars);
  }
  completion.SetEditor(editor);
}

std::optional<std::vector<std::string>> TMainForm::LoadAutoTextList(int langIndex,
                                                                    bool allowDefault) const {
  // The leading :: is needed: without it the name would resolve to this member, which does not
  // take three arguments.
  return ::LoadAutoTextList(langIndex, allowDefault, ProgramTypingListPlaces());
}

void TMainForm::SetupAutoText(TMyEdit* editor) {
  if (!editor) return;
  if (!FAutoText) FAutoText = std::make_unique<TCodeAutoComplete>();
  const bool on = FCurrentUser->EditorOpt.AutoText;
  // When AutoText is off the expander is detached, though the mode display and the template list
  // are still updated for the page.
  FAutoText->SetEditor(on ? editor : nullptr);
  // Shifts the index by one so that plain text, -1, becomes 0.
  ShowEditorMode(editor->FLangIndex + 1);
  // A language without a file of its own (nor the default one) gets no templates, never the
  // previous page's.
  FAutoText->SetAutoCompleteList(
      LoadAutoTextList(editor->FLangIndex, true).value_or(std::vector<std::string>()));
  // Old bindings are removed on each call, so repeated calls do not pile up shortcuts and
  // switching the option off takes the key away. The index is looked up again after each deletion
  // because the remaining entries may have moved.
  for (int index; (index = editor->Keystrokes().IndexOfCommand(ecAutoCompletion)) >= 0;)
    editor->Keystrokes().Delete(index);
  if (on) editor->AddKeystroke(ecAutoCompletion, VK_SPACE, ssShift);
}

void TMainForm::CodeCompletionBtnClick() {
  const bool on = Action("CodeCompletionBtn")->Down();
  FCurrentUser->EditorOpt.CodeInsight = on;
  const TCodeCompletionOptions options = FCodeCompletion->Options();
  // Changes just the timer bit and keeps the other options.
  FCodeCompletion->SetOptions(on ? options | scoUseBuiltInTimer : options & ~scoUseBuiltInTimer);
}

void TMainForm::AutoTextBtnClick() {
  FCurrentUser->EditorOpt.AutoText = Action("AutoTextBtn")->Down();
  // Applied to the active page at once; with no page open SetupAutoText returns and only the
  // setting changes.
  SetupAutoText(ActiveEditor());
}

void TMainForm::TagCompletionBtnClick() {
  FCurrentUser->EditorOpt.TagCompletion = Action("TagCompletionBtn")->Down();
}

/*
 * Expands a named template at the caret, or offers the names when the word there is none of them.
 * The shortcut handler reads the word and calls Execute, which either types the body through
 * editor commands or fills and opens the popup. A choice in the popup inserts the bare name, and
 * AfterLookup then runs Execute on it as if it had been typed. The popup object exists only while
 * look-up is enabled.
 */
#include "editor/completion/proposalautocomplete.h"

#include "editor/completion/templatetext.h"
#include "editor/control/codeedit.h"
#include "editor/control/guard.h"
#include "platform/text/wintext.h"

namespace {

// Goes through editor commands, so each character is handled like typed input. If mark is given,
// it ends up just behind the last '|' typed.
void TypeText(TCustomCodeEdit& editor, std::string_view text, TBufferCoord* mark) {
  for (char c : text) {
    editor.ProcessCommand(c == '\t' ? ecTab : ecChar, c, nullptr);
    if (c == '|' && mark) *mark = editor.CaretXY();
  }
}

std::string IndentText(const TCustomCodeEdit& editor, int indent) {
  const int tab = editor.TabWidth();
  // Tests the tab width before the divisions below. With a tab width of 4, an indent of 10 becomes
  // two tabs and two spaces, while an indent of 3 stays spaces.
  if ((editor.Options() & eoTabsToSpaces) || indent < tab || tab <= 0)
    return std::string(static_cast<size_t>(indent), ' ');
  return std::string(static_cast<size_t>(indent / tab), '\t') +
         std::string(static_cast<size_t>(indent % tab), ' ');
}

// The look-up shows names in bold with their descriptions and inserts the bare name, so it
// always takes its texts from the insert list.
TCodeCompletionOptions ProposalOptions(TCodeCompletionOptions options) {
  // The timer is masked out because this popup is opened by OfferNames, not by trigger characters.
  return (options | scoUsePrettyText | scoUseInsertList) & ~scoUseBuiltInTimer;
}

}  // namespace

TCodeProposalAutoComplete::TCodeProposalAutoComplete(QObject* owner)
    : QObject(owner), ShortCut(::ShortCut(' ', ssShift)) {
  CreateProposal();
}

TCodeProposalAutoComplete::~TCodeProposalAutoComplete() { Unhook(); }

void TCodeProposalAutoComplete::CreateProposal() {
  proposal_ = std::make_unique<TCodeCompletionProposal>();
  proposal_->SetOptions(ProposalOptions(scoLimitToMatchedText | scoEndCharCompletion |
                                        scoCompleteWithTab | scoCompleteWithEnter));
  proposal_->SetEndOfTokenChr(EndOfTokenChr);
  // The popup's own shortcut is off, so only the key handler of this class reacts.
  proposal_->ShortCut = 0;
  TProposalColumn column;
  column.BiggestWord = "XXXXXXXX";
  proposal_->Columns().push_back(column);
  proposal_->OnAfterCodeCompletion = [this](const std::string&, TShiftState, int, char) {
    AfterLookup();
  };
}

// The popup's existence is the setting itself: DoLookupWhenNotExact just tests the pointer.
// Turning it off destroys the popup, which unhooks its editors.
void TCodeProposalAutoComplete::SetDoLookupWhenNotExact(bool value) {
  if (value && !proposal_)
    CreateProposal();
  else if (!value)
    proposal_.reset();
}

void TCodeProposalAutoComplete::SetOptions(TCodeCompletionOptions value) {
  // Kept as given, so Options() does not show the flags that ProposalOptions forces on or off for
  // the popup.
  options_ = value;
  if (proposal_) proposal_->SetOptions(ProposalOptions(value));
}

void TCodeProposalAutoComplete::Unhook() {
  // The pointer clears itself when the editor is destroyed, and then there is nothing left to
  // unhook.
  if (!editor_) return;
  editor_->KbdHandler().RemoveKeyDownHandler(
      TKeyEventMethod::Of<&TCodeProposalAutoComplete::EditorKeyDown>(this));
  editor_->KbdHandler().RemoveKeyPressHandler(
      TKeyPressMethod::Of<&TCodeProposalAutoComplete::EditorKeyPress>(this));
}

void TCodeProposalAutoComplete::SetEditor(TCustomCodeEdit* editor) {
  if (editor_ == editor) return;
  Unhook();
  editor_ = editor;
  if (!editor) return;
  editor->KbdHandler().AddKeyDownHandler(
      TKeyEventMethod::Of<&TCodeProposalAutoComplete::EditorKeyDown>(this));
  editor->KbdHandler().AddKeyPressHandler(
      TKeyPressMethod::Of<&TCodeProposalAutoComplete::EditorKeyPress>(this));
}

void TCodeProposalAutoComplete::EditorKeyDown(QObject* sender, TKeyCode& key, TShiftState shift) {
  auto* editor = qobject_cast<TCustomCodeEdit*>(sender);
  if (!editor || editor->ReadOnly() || ShortCut == 0 || ::ShortCut(key, shift) != ShortCut) return;
  std::string token;
  TokenLeftOf(editor->GetCaretLineText(), editor->CaretX(), EndOfTokenChr, token);
  Execute(token, editor, DoLookupWhenNotExact());
  // Drops the key press belonging to this shortcut, so that it is not typed after the template.
  // The queued reset keeps a later key from being lost if no such press arrives.
  swallowNextKey_ = true;
  QMetaObject::invokeMethod(
      this, [this] { swallowNextKey_ = false; }, Qt::QueuedConnection);
  key = 0;
}

void TCodeProposalAutoComplete::EditorKeyPress(QObject*, char& key) {
  if (!swallowNextKey_) return;
  swallowNextKey_ = false;
  key = 0;
}

void TCodeProposalAutoComplete::Execute(const std::string& token, TCustomCodeEdit* editor,
                                        bool lookup) {
  if (OnBeforeExecute) OnBeforeExecute();
  // OnAfterExecute follows on each way out, including a null editor.
  TScopeExit after([this] {
    if (OnAfterExecute) OnAfterExecute();
  });
  if (!editor) return;
  for (size_t i = 0; i < AutoCompleteList.size(); ++i)
    if (wintext::SameText(AutoCompleteList[i], token)) {
      ExpandBody(i, *editor, token);
      return;
    }
  if (lookup && proposal_) OfferNames(*editor);
}

void TCodeProposalAutoComplete::ExpandBody(size_t nameLine, TCustomCodeEdit& editor,
                                           const std::string& token) {
  const TCodeEditorOptions saved = editor.Options();
  // Auto indent is off because indentText is typed explicitly and would be doubled.
  editor.SetOptions(saved & ~(eoAutoIndent | eoTrimTrailingSpaces));
  editor.UndoList().RecordChange(urCompletionBegin, editor.CaretXY(), editor.CaretXY(), {},
                                 editor.SelectionMode());
  TScopeExit restore([&editor, saved] {
    editor.SetOptions(saved);
    editor.UndoList().RecordChange(urCompletionEnd, editor.CaretXY(), editor.CaretXY(), {},
                                   editor.SelectionMode());
  });
  for (size_t n = 0; n < token.size(); ++n) editor.ProcessCommand(ecDeleteLastChar, 0, nullptr);
  // Measured after the token is deleted, in display columns: a caret at display column 5 gives an
  // indent of 4 for the following lines.
  const int indent = editor.BufferToDisplayPos(editor.CaretXY()).Column - 1;
  const std::string indentText = IndentText(editor, indent);
  size_t j = nameLine + 1;
  if (j < AutoCompleteList.size() && AutoCompleteList[j].starts_with('|')) ++j;
  TBufferCoord mark{0, 0};
  for (bool first = true; j < AutoCompleteList.size() && AutoCompleteList[j].starts_with('=');
       ++j, first = false) {
    // The first body line continues where the token stood; only later lines need a break and the
    // indent.
    if (!first) {
      editor.ProcessCommand(ecLineBreak, 0, nullptr);
      TypeText(editor, indentText, nullptr);
    }
    TypeText(editor, std::string_view(AutoCompleteList[j]).substr(1), &mark);
  }
  // Line stays 0 if the body has no '|'. Otherwise the caret goes behind the bar and deletes it,
  // so "=for (|)" leaves "for ()" with the caret between the parentheses.
  if (mark.Line > 0) {
    editor.SetCaretXY(mark);
    editor.ProcessCommand(ecDeleteLastChar, 0, nullptr);
  }
}

void TCodeProposalAutoComplete::OfferNames(TCustomCodeEdit& editor) {
  // ActivateForEditor refuses editors that are not hooked; hooking one again does nothing.
  proposal_->HookEditor(&editor);
  proposal_->ClearLists();
  std::vector<std::string> items, inserts;
  for (size_t i = 0; i < AutoCompleteList.size(); ++i) {
    const std::string& line = AutoCompleteList[i];
    if (line.empty() || line.starts_with('=') || line.starts_with('|')) continue;
    std::string description = line;
    // A template without a description line shows its name in the second column as well.
    if (i + 1 < AutoCompleteList.size() && AutoCompleteList[i + 1].starts_with('|'))
      description = AutoCompleteList[i + 1].substr(1);
    items.push_back("\\style{+B}" + line + "\\style{-B}\\column{}" + description);
    inserts.push_back(line);
  }
  // Set before the items, because SetItemList filters at once and matches against the insert
  // texts.
  proposal_->SetInsertList(std::move(inserts));
  proposal_->SetItemList(std::move(items));
  proposal_->ActivateForEditor(&editor);
}

void TCodeProposalAutoComplete::AfterLookup() {
  TCustomCodeEdit* editor = proposal_->Form().ServedEditor;
  if (editor) {
    std::string token;
    TokenLeftOf(editor->GetCaretLineText(), editor->CaretX(), EndOfTokenChr, token);
    // Look-up is off here, so a name that fails to match cannot open the popup again.
    Execute(token, editor, false);
  }
  proposal_->SetEditor(nullptr);
}

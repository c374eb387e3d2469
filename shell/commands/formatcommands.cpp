#include "shell/commands/formatcommands.h"

#include "shell/commands/commandregistry.h"

#include <iterator>

#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "shell/pages/pagelist.h"
#include "shell/textcmds/indent.h"
#include "shell/views/mainviews.h"
#include "shellapi/shellservices.h"

namespace {

// Without a selection the command may act on the whole page: true when the user agrees.
bool WholePageAgreed() {
  return desktop::MessageDlg(
             "В окне нет выделенного текста\nПрименить действие ко всему документу?"_w,
             desktop::Icon::Warning, desktop::mbYes | desktop::mbCancel) == desktop::mrYes;
}

// Replaces the selection by its transform and selects the result (a column block's in its own
// columns, from its top left corner).
void ReplaceSelection(TMyEdit& editor, const TTextTransform& transform) {
  const TBufferCoord a = editor.BlockBegin(), b = editor.BlockEnd();
  const bool aFirst = a.Line < b.Line || (a.Line == b.Line && a.Char <= b.Char);
  const TBufferCoord start = editor.ActiveSelectionMode() == smColumn
                                 ? editor.ColumnBlockCorner(a, b)
                             : aFirst ? a
                                      : b;
  editor.EnterText(transform(editor.GetSelText()));
  editor.SetBlockBegin(start);
  editor.SetBlockEnd(editor.CaretXY());
}

// The editor modes: plain text, then the languages from 0.
const char* const kEditorModeCommands[] = {"none1",     "HTML1", "CSS1",   "JavaScript1",
                                           "VBScript1", "PHP1",  "Perl1",  "Java1",
                                           "SQL1",      "C1",    "Pascal1"};

}  // namespace

void TFormatCommands::Register() {
  Bind({{"AddIndentBtn",
         [this] {
           if (TMyEdit* editor = c_.Shell.ActiveEditor()) AddIndent(editor);
         }},
        {"UnIndentBtn", [this] {
           if (TMyEdit* editor = c_.Shell.ActiveEditor()) RemoveIndent(editor);
         }}});
  for (int mode = 0; mode < static_cast<int>(std::size(kEditorModeCommands)); ++mode)
    c_.Commands.Bind(kEditorModeCommands[mode], [this, mode] { EditorModeClick(mode - 1); });
  for (const auto* transforms : {&SelectionTransforms(), &KeyboardLayoutFixes()})
    for (const TTextCommand& command : *transforms)
      c_.Commands.Bind(command.Id,
                       [this, transform = command.Transform] { TransformSelection(transform); });
  for (const TTextCommand& command : CodePageConversions())
    c_.Commands.Bind(command.Id,
                     [this, convert = command.Transform] { ConvertPageCodePage(convert); });
}

// Item i of the box is language i - 1.
void TFormatCommands::ModeBoxChange(int item) {
  TMyEdit* editor = c_.Shell.ActiveEditor();
  if (!editor || item < 0) return;
  c_.Pages.SetPageLanguage(editor, item - 1);
}

void TFormatCommands::EditorModeClick(int language) {
  if (!c_.Shell.ActiveEditor()) return;
  ModeBoxChange(language + 1);
  c_.Views.ShowEditorMode(language + 1);
}

void TFormatCommands::TransformSelection(const TTextTransform& transform) {
  TMyEdit* editor = c_.Shell.ActiveEditor();
  if (!editor || editor->ReadOnly()) return;
  if (!editor->SelAvail()) {
    if (!WholePageAgreed()) return;
    editor->SelectAll();
  }
  ReplaceSelection(*editor, transform);
}

void TFormatCommands::ConvertPageCodePage(const TTextTransform& convert) {
  TMyEdit* editor = c_.Shell.ActiveEditor();
  if (!editor || editor->ReadOnly()) return;
  if (editor->SelAvail()) {
    ReplaceSelection(*editor, convert);
    return;
  }
  if (!WholePageAgreed()) return;
  // One undo step that keeps every byte the conversion keeps; the page is not left selected.
  const TBufferCoord caret = editor->CaretXY();
  editor->SelectAll();
  editor->EnterText(convert(editor->GetSelText()));
  editor->SetCaretXY(caret);
}

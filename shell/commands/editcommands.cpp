/*
 * Binds the edit menu's commands to their handlers. Undo, copy, cut, paste and delete first offer
 * themselves to a focused edit box and go to the active editor only when none took them; redo,
 * select all and word wrap go straight to the editor. Without an active editor, the editor step
 * does nothing.
 */
#include "shell/commands/editcommands.h"

#include "shell/commands/commandregistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "editor/control/blockclip.h"
#include "editor/keys/commandtable.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/text/textroutines.h"
#include "shell/projtree.h"
#include "shell/textcmds/focusededitbox.h"
#include "shellapi/shellservices.h"

void TEditCommands::Register() {
  Bind({{"UndoEditM", [this] { UndoEditMClick(); }},
        {"RedoEditM",
         [this] {
           if (TMyEdit* editor = c_.Shell.ActiveEditor(); editor && editor->IsRedoAvailable())
             editor->Redo();
         }},
        {"CopyEditM", [this] { CopyEditMClick(); }},
        {"PasteEditM", [this] { PasteEditMClick(); }},
        {"CutEditM", [this] { CutEditMClick(); }},
        {"DeleteEditM", [this] { DeleteEditMClick(); }},
        {"SelectAllEditM",
         [this] {
           if (TMyEdit* editor = c_.Shell.ActiveEditor()) editor->SelectAll();
         }},
        {"WWBtn", [this] {
           // Takes the wrap state from the command's own check mark rather than toggling the
           // editor's.
           if (TMyEdit* editor = c_.Shell.ActiveEditor()) editor->SetWordWrap(Checked("WWBtn"));
         }}});
  BindDialogs({"FindReplaceEditM", "FindNextEditM", "ExFindReplaceEditM"});
}

void TEditCommands::UndoEditMClick() {
  if (OnFocusedEditBox([](auto& box) { box.undo(); })) return;
  if (TMyEdit* editor = c_.Shell.ActiveEditor(); editor && editor->IsUndoAvailable())
    editor->Undo();
}

void TEditCommands::CopyEditMClick() {
  if (OnFocusedEditBox([](auto& box) { box.copy(); })) return;
  if (TMyEdit* editor = c_.Shell.ActiveEditor()) editor->CopySelectionToClipboard();
}

void TEditCommands::CutEditMClick() {
  if (OnFocusedEditBox([](auto& box) { box.cut(); })) return;
  if (TMyEdit* editor = c_.Shell.ActiveEditor()) editor->CutSelectionToClipboard();
}

void TEditCommands::DeleteEditMClick() {
  if (OnFocusedEditBox([](auto& box) {
        // The box types differ: one with del() uses it, the others delete through their text
        // cursor. The cursor is a copy, but its edits still reach the box's document.
        if constexpr (requires { box.del(); })
          box.del();
        else
          box.textCursor().deleteChar();
      }))
    return;
  // The focused tree takes the key even with no handler set, so the active editor's text is not
  // deleted by a key meant for the tree.
  if (c_.Tree.hasFocus()) {
    if (c_.Tree.OnDeleteKey) c_.Tree.OnDeleteKey();
    return;
  }
  if (TMyEdit* editor = c_.Shell.ActiveEditor()) editor->ProcessCommand(ecDeleteChar, 0, nullptr);
}

void TEditCommands::PasteEditMClick() {
  if (OnFocusedEditBox([](auto& box) { box.paste(); })) return;
  TMyEdit* editor = c_.Shell.ActiveEditor();
  if (!editor) return;
  // Without line breaking no soft breaks need inserting, so the editor's own paste does the whole
  // job.
  if (!Program().CurrentUser->EditorOpt.BreakLine) {
    editor->PasteFromClipboard();
    return;
  }
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return;
  TCodeSelectionMode mode = smNormal;
  std::string text;
  // A text the program's own editor copied: its soft breaks go, and its true bytes come where
  // the block holds them.
  const bool fromEditor = data->hasFormat(kBlockClipboardFormat);
  // Decoding runs only if the format is present. If it fails, the plain clipboard text is used,
  // yet fromEditor stays true and the soft breaks are still removed.
  const bool block =
      fromEditor &&
      DecodeClipboardBlock(data->data(kBlockClipboardFormat).toStdString(), mode, text);
  text = editor->ImportedText(block ? std::move(text) : wintext::FromQt(data->text()));
  // Old soft breaks must go before the text is wrapped anew for this editor's right edge and caret
  // column.
  if (fromEditor) text = RemoveSoftBreaks(text);
  const std::string wrapped =
      InsertSoftBreaks(text, editor->RightEdge(), editor->CaretX(), nullptr, editor->FileName());
  // The document is marked only when wrapping really changed the text; a paste that fits leaves
  // the mark alone.
  if (wrapped != text) editor->Document().SetSoftBreaksInserted();
  editor->SetSelText(wrapped);
}

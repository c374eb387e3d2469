// The Format menu's text transforms and code-page conversions on the active page, and paste.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>

#include "platform/desktop.h"
#include "platform/wintext.h"
#include "project/settings/currentuser.h"
#include "project/text/textroutines.h"
#include "shell/mainform.h"
#include "shell/textcmds/focusededitbox.h"
#include "shell/textcmds/replaceboxplace.h"

namespace {

// Without a selection the command may act on the whole page: true when the user agrees.
bool WholePageAgreed() {
  return desktop::MessageDlg(
             "В окне нет выделенного текста\nПрименить действие ко всему документу?"_w,
             desktop::Icon::Warning, desktop::mbYes | desktop::mbCancel) == desktop::mrYes;
}

// Replaces the selection by its transform and selects the result.
void ReplaceSelection(TMyEdit& editor, const TTextTransform& transform) {
  const TBufferCoord a = editor.BlockBegin(), b = editor.BlockEnd();
  const bool aFirst = a.Line < b.Line || (a.Line == b.Line && a.Char <= b.Char);
  const TBufferCoord start = aFirst ? a : b;
  editor.SetSelText(transform(editor.GetSelText()));
  editor.SetBlockBegin(start);
  editor.SetBlockEnd(editor.CaretXY());
}

}  // namespace

void TMainForm::TransformSelection(const TTextTransform& transform) {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return;
  if (!editor->SelAvail()) {
    if (!WholePageAgreed()) return;
    editor->SelectAll();
  }
  ReplaceSelection(*editor, transform);
}

void TMainForm::ConvertPageCodePage(const TTextTransform& convert) {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return;
  if (editor->SelAvail()) {
    ReplaceSelection(*editor, convert);
    return;
  }
  if (!WholePageAgreed()) return;
  editor->SetText(convert(editor->GetText()));
  editor->SetModified(true);
}

// With BreakLine on, the pasted text is wrapped for the page's right edge from the caret's
// column; a copy from an editor loses its own soft breaks first.
void TMainForm::PasteEditMClick() {
  if (OnFocusedEditBox([](auto& box) { box.paste(); })) return;
  TMyEdit* editor = ActiveEditor();
  if (!editor) return;
  if (!FCurrentUser->EditorOpt.BreakLine) {
    editor->PasteFromClipboard();
    return;
  }
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return;
  std::string text = wintext::FromQt(data->text());
  if (data->hasFormat(kBlockClipboardFormat)) text = RemoveSoftBreaks(text);
  const std::string wrapped =
      InsertSoftBreaks(text, editor->RightEdge(), editor->CaretX(), nullptr, editor->FileName());
  if (wrapped != text) editor->Document().SetSoftBreaksInserted();
  editor->SetSelText(wrapped);
}

// Asked for each hit of a replace with confirmation, in a box near the caret.
void TMainForm::EditReplaceText(TMyEdit& editor, const std::string& search,
                                TCodeReplaceAction& action) {
  const QPoint caret(editor.GetCaretPixelX(), editor.GetCaretPixelY());
  const QScreen* screen = editor.screen() ? editor.screen() : QGuiApplication::primaryScreen();
  const QSize desktopSize = screen ? screen->availableGeometry().size() : QSize(1024, 768);
  const QPoint place = ReplaceBoxPlace(editor.mapToGlobal(QPoint(0, 0)), caret, desktopSize);
  const int answer = desktop::Get().MessageAt(
      "Заменить это находжение \""_w + search + "\"?", desktop::Icon::Question,
      desktop::mbYes | desktop::mbNo | desktop::mbCancel | desktop::mbAll, place);
  switch (answer) {
    case desktop::mrYes:
      action = raReplace;
      break;
    case desktop::mrNo:
      action = raSkip;
      break;
    case desktop::mrAll:
      action = raReplaceAll;
      break;
    default:
      action = raCancel;
      break;
  }
}

/*
 * Turns the user's answer in a message box into the editor's replace action, handed back through
 * action. ReplaceBoxPlace works out the box's place from the editor's desktop origin and the
 * caret's pixel place.
 */
#include "shell/textcmds/replacequestion.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "shell/textcmds/replaceboxplace.h"

// Asked for each hit of a replace with confirmation, in a box near the caret.
void AskReplace(TMyEdit& editor, const std::string& search, TCodeReplaceAction& action) {
  const QPoint caret(editor.GetCaretPixelX(), editor.GetCaretPixelY());
  // The editor's own screen is preferred, then the primary one; with neither, a 1024 by 768
  // desktop is assumed.
  const QScreen* screen = editor.screen() ? editor.screen() : QGuiApplication::primaryScreen();
  const QSize desktopSize = screen ? screen->availableGeometry().size() : QSize(1024, 768);
  const QPoint place = ReplaceBoxPlace(editor.mapToGlobal(QPoint(0, 0)), caret, desktopSize);
  const int answer = desktop::Get().MessageAt(
      "Заменить это находжение \""_w + search + "\"?", desktop::Icon::Question,
      desktop::mbYes | desktop::mbNo | desktop::mbCancel | desktop::mbAll, place);
  // Cancel has no case of its own: it and any unexpected answer become raCancel, so nothing is
  // replaced without a clear yes.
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

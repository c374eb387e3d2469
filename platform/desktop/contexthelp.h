#pragma once
// Help by context number for a window and its controls. F1 opens the help context of the focused
// control, or of the nearest widget around it that has one (the window's own context last); in
// What's This mode (the title-bar help button where the window manager shows one, or Shift+F1)
// a click on a control with a context opens that help instead of doing what the click would.
// Help opens through desktop::Get().ShowHelp.
class QWidget;

namespace contexthelp {

// Gives the window the F1 key.
void AddHelpKey(QWidget* window);
// Gives the dialog the title-bar help button with Shift+F1 beside it, and the F1 key.
void AddHelpButton(QWidget* dialog);
// The widget's own help context; 0 leaves it to the widgets around it.
void SetContext(QWidget* widget, int context);
// The context of the widget or of the nearest widget around it that has one; 0 for none.
int ContextOf(const QWidget* widget);

}  // namespace contexthelp

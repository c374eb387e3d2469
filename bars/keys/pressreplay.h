#pragma once
// A press that closed the menus goes on to the window under it, as if they had not been there,
// once the closing event is done. A quick tap may bring its release before that: the release
// then follows the handed-on press at once, so that the click completes and nothing that waits
// for the release (a bar drag) keeps going without a button held. The widget takes the focus
// as a click gives it; a press on text goes no further, as with Qt's own menus: the caret stays.
class QMouseEvent;
class QWidget;

// `under` is the widget under the press.
void ReplayPress(QWidget& under, const QMouseEvent& event);

#pragma once
// The window commands of an MDI child's system menu: the sub-window's own entries are known by
// the captions it gives them. Each command has its glyph for the menu, drawn on first use.
#include <QImage>

class QAction;
class QMenu;

enum class TSystemCommand { None, Restore, Minimize, Maximize, Close };

TSystemCommand SystemCommandOf(const QAction& action);
// The command's entry in the menu; nullptr when the menu has none.
QAction* SystemCommandAction(const QMenu& menu, TSystemCommand command);
// Whether the menu offers the command: its entry is shown and enabled.
bool SystemCommandEnabled(const QMenu& menu, TSystemCommand command);

// 16 x 16, black on a transparent colour (its bottom-left pixel); null for None.
const QImage& SystemCommandGlyph(TSystemCommand command);

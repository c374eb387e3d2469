#pragma once
// Sheets drawn by one look through fake views: a dock of two rows, a toolbar (buttons idle, hot,
// checked and disabled, a group separator, the grip, frame and mark) and the main menu bar with
// the MDI buttons of a maximized child (idle, hot, pressed); a popup menu (items with and
// without images, hot, checked and disabled, a group separator, frame and border); and a menu
// scrolled between its scroll buttons with its expand button hot. The golden tests compare them
// with checked-in images; the showcase shows them.
#include <QFont>
#include <QImage>

#include "bars/model/style.h"

QImage ToolbarSheet(TbxPainterKind kind, const QFont& font);
QImage MenuSheet(TbxPainterKind kind, const QFont& font);
QImage MenuExtrasSheet(TbxPainterKind kind, const QFont& font);

#pragma once
// Sheets of a docked toolbar and a popup menu drawn by one look through fake views: buttons
// idle, hot, checked and disabled, a group separator, the grip and mark; menu items with and
// without images, hot, checked and disabled, a group separator, frame and border. The golden
// tests compare them with checked-in images; the showcase shows them.
#include <QFont>
#include <QImage>

#include "bars/style.h"

QImage ToolbarSheet(TbxPainterKind kind, const QFont& font);
QImage MenuSheet(TbxPainterKind kind, const QFont& font);

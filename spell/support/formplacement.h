#pragma once
// Placing the spell dialog on the screen next to a word without leaving the monitor. The pure
// forms work on the monitor's full area (QScreen::geometry); the widget forms use the monitor
// the widget is on.
#include <QPoint>
#include <QRect>

class QWidget;

// The top-left (x, y) raised to the monitor's left and top and pulled back from its right and
// bottom edges.
QPoint ClampToMonitor(const QRect& monitor, const QSize& form, int x, int y);
// Below the rectangle (or above it when the form does not fit below) and aligned with its left
// edge (or the monitor's right edge), starting from the form's own place; then clamped.
QPoint PlaceBesideRect(const QRect& monitor, const QRect& form, const QRect& rect, bool alignLeft,
                       bool aboveOrBelow);

void ClampFormToMonitor(QWidget* form, int x, int y);
void PlaceFormBesideRect(QWidget* form, const QRect& rect, bool alignLeft, bool aboveOrBelow);

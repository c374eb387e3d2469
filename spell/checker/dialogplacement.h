#pragma once
// Where the spell dialog goes: pure rules over screen rectangles (monitor, dialog, control,
// selected word). Points are the dialog's new top-left corner.
#include <QPoint>
#include <QRect>

#include "spell/checker/spellcheckerbase.h"

// Below, right of, above or left of the control, whichever fits first on the monitor; centred
// on it when none fits and `centreWhenNoRoom`. False when the dialog is to be placed by the
// selection instead.
bool PlaceByControl(const QRect& monitor, const QSize& dialog, const QRect& control,
                    bool centreWhenNoRoom, QPoint& place);
// The dialog's place after keeping it off the selection; its own place when it stays.
QPoint KeepOffSelection(const QRect& monitor, const QRect& dialog, const QRect& selection,
                        TSpellDialogAvoidPos avoid);

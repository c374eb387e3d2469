#pragma once
// Short cuts and accelerator keys of a form's bars, pressed in any widget of the form.
// Short cuts: KeyManager, then FormManager, each its main menu first and then every shown
// toolbar in collection order; a hidden toolbar's short cuts do not fire. Accelerators (Alt
// held): FormManager, then KeyManager, each its main menu bar and then every shown toolbar; the
// character the key types in the active layout is tried before the key's code. A unique
// accelerator runs its control; a doubled one, or one whose control keeps menus open, puts the
// bar into menu mode with the control selected.
#include <QString>

#include "platform/keys/keycodes.h"

struct TKeyManagers;
class TbxBarItemLink;

// True when an item ran.
bool DoBarShortCut(const TKeyManagers& managers, TKeyCode key, TShiftState shift);
// True when a link took the key.
bool DoBarAccelerator(const TKeyManagers& managers, const QString& typed, TKeyCode key,
                      TShiftState shift);
// Whether Alt with the link's accelerator letter reaches its bar: no link of the main menu bar or
// of a bar searched before answers the letter first. A toolbar link whose letter another bar
// takes neither shows nor reports it. False without a letter.
bool AcceleratorReachesLink(const TbxBarItemLink& link);

#pragma once
// Keys arrive as Qt key events; key bindings and short cuts speak virtual-key codes and shift
// states. One table maps between the two.
#include <Qt>

#include "platform/keys/keycodes.h"

class QKeyEvent;

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ShiftStateToQt(TShiftState shift);
// The virtual-key code of a Qt key; false for a key without one.
bool QtKeyToVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers, TKeyCode& key);
bool KeyEventToVirtualKey(const QKeyEvent& event, TKeyCode& key, TShiftState& shift);
// Whether the event's text is typed: Alt or Meta with a key makes no character, AltGr (the
// group switch, or Ctrl+Alt where the system reports it so) does.
bool KeyEventTypesText(const QKeyEvent& event);
// The Qt key of a virtual-key code; 0 when none. A key found only on the numeric keypad sets
// `keypad` when given.
int VirtualKeyToQtKey(TKeyCode key, bool* keypad = nullptr);

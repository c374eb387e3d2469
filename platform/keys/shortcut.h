#pragma once
// A short cut in one 16-bit value: the virtual-key code in the low byte, 0x2000 Shift, 0x4000
// Ctrl, 0x8000 Alt. Menus, items and key bindings store short cuts this way.
#include <cstdint>
#include <string>

#include "platform/keys/keycodes.h"

using TShortCut = std::uint16_t;

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

TShortCut ShortCut(TKeyCode key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, TKeyCode& key, TShiftState& shift);
// The text of a short cut in Qt's portable form, Windows-1251: "Ctrl+Shift+Ins"; empty for 0.
std::string ShortCutToText(TShortCut shortCut);

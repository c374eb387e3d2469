/*
 * Plain constants for key input: shift states are single bits joined with |, while key codes are
 * the system's own numbers and must stay as they are. VK_NUMPAD0 and VK_F1 start runs whose other
 * members are reached by adding an offset.
 */
#pragma once
// Keys as the system numbers them: virtual-key codes (letters and digits are their capital ASCII
// codes) and the shift state of an input event.
#include <cstdint>

// A virtual-key code.
using TKeyCode = std::uint16_t;

// Keyboard and mouse state of an input event.
using TShiftState = std::uint8_t;
// Each flag is a bit of its own, so Shift with Ctrl is 0x01 | 0x04 = 0x05.
inline constexpr TShiftState ssShift = 0x01;
inline constexpr TShiftState ssAlt = 0x02;
inline constexpr TShiftState ssCtrl = 0x04;
inline constexpr TShiftState ssLeft = 0x08;
inline constexpr TShiftState ssRight = 0x10;
inline constexpr TShiftState ssMiddle = 0x20;
inline constexpr TShiftState ssDouble = 0x40;

inline constexpr TKeyCode VK_BACK = 0x08;
inline constexpr TKeyCode VK_TAB = 0x09;
inline constexpr TKeyCode VK_CLEAR = 0x0C;
// Serves both Enter keys, the main one and the keypad's.
inline constexpr TKeyCode VK_RETURN = 0x0D;
inline constexpr TKeyCode VK_SHIFT = 0x10;
inline constexpr TKeyCode VK_CONTROL = 0x11;
// The Alt key; the menu key is VK_APPS.
inline constexpr TKeyCode VK_MENU = 0x12;
inline constexpr TKeyCode VK_PAUSE = 0x13;
inline constexpr TKeyCode VK_CAPITAL = 0x14;
inline constexpr TKeyCode VK_ESCAPE = 0x1B;
inline constexpr TKeyCode VK_SPACE = 0x20;
inline constexpr TKeyCode VK_PRIOR = 0x21;  // Page Up
inline constexpr TKeyCode VK_NEXT = 0x22;   // Page Down
inline constexpr TKeyCode VK_END = 0x23;
inline constexpr TKeyCode VK_HOME = 0x24;
inline constexpr TKeyCode VK_LEFT = 0x25;
inline constexpr TKeyCode VK_UP = 0x26;
inline constexpr TKeyCode VK_RIGHT = 0x27;
inline constexpr TKeyCode VK_DOWN = 0x28;
inline constexpr TKeyCode VK_SNAPSHOT = 0x2C;
inline constexpr TKeyCode VK_INSERT = 0x2D;
inline constexpr TKeyCode VK_DELETE = 0x2E;
inline constexpr TKeyCode VK_HELP = 0x2F;
inline constexpr TKeyCode VK_APPS = 0x5D;
// Keypad 0; keypad 7 is 0x60 + 7 = 0x67.
inline constexpr TKeyCode VK_NUMPAD0 = 0x60;
inline constexpr TKeyCode VK_MULTIPLY = 0x6A;
inline constexpr TKeyCode VK_ADD = 0x6B;
inline constexpr TKeyCode VK_SUBTRACT = 0x6D;
inline constexpr TKeyCode VK_DECIMAL = 0x6E;
inline constexpr TKeyCode VK_DIVIDE = 0x6F;
// F5 is 0x70 + 4 = 0x74; VK_F24, 23 further on, ends the run.
inline constexpr TKeyCode VK_F1 = 0x70;
inline constexpr TKeyCode VK_F24 = 0x87;
inline constexpr TKeyCode VK_NUMLOCK = 0x90;
inline constexpr TKeyCode VK_SCROLL = 0x91;
// The VK_OEM codes stand for key places; the signs noted are those of the US layout.
inline constexpr TKeyCode VK_OEM_1 = 0xBA;  // ;:
inline constexpr TKeyCode VK_OEM_PLUS = 0xBB;
inline constexpr TKeyCode VK_OEM_COMMA = 0xBC;
inline constexpr TKeyCode VK_OEM_MINUS = 0xBD;
inline constexpr TKeyCode VK_OEM_PERIOD = 0xBE;
inline constexpr TKeyCode VK_OEM_2 = 0xBF;  // /?
inline constexpr TKeyCode VK_OEM_3 = 0xC0;  // `~
inline constexpr TKeyCode VK_OEM_4 = 0xDB;  // [{
inline constexpr TKeyCode VK_OEM_5 = 0xDC;  // \|
inline constexpr TKeyCode VK_OEM_6 = 0xDD;  // ]}
inline constexpr TKeyCode VK_OEM_7 = 0xDE;  // '"

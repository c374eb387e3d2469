/*
 * Translates between Qt keys and virtual-key codes, both ways from one table, and between their
 * modifier flags. A Qt key and its modifiers pick a row of kKeyRuns, and the offset inside the row
 * gives the code; the way back searches the same rows by code. Several rows can lead to one code,
 * so the first match wins and row order is part of the result. Nothing here keeps state between
 * calls.
 */
#include "platform/keys/qtkeys.h"

#include <QKeyEvent>

#include "platform/keys/keycodes.h"

namespace {

// A run of Qt keys mapped onto a run of virtual keys. Keypad rows apply only to keys of the
// numeric keypad. Shift+digit and Shift+punctuation arrive as the symbol on the key (US layout);
// those rows come after the unshifted ones, so the way back finds the plain key.
struct TKeyRun {
  // First and last both belong to the run; a single key has them equal.
  int QtFirst;
  int QtLast;
  TKeyCode VkFirst;
  // Compared for equality in each search, so a keypad row does not answer for a main key.
  bool Keypad;
};

// A second key for the same code goes below the one that VirtualKeyToQtKey should return:
// Key_Return stands before Key_Enter and Key_Tab before Key_Backtab, so VK_RETURN and VK_TAB give
// the first of each pair. Rows that differ in the keypad flag do not compete.
constexpr TKeyRun kKeyRuns[] = {
    {Qt::Key_A, Qt::Key_Z, 'A', false},
    {Qt::Key_0, Qt::Key_9, '0', false},
    {Qt::Key_F1, Qt::Key_F24, VK_F1, false},
    {Qt::Key_Backspace, Qt::Key_Backspace, VK_BACK, false},
    {Qt::Key_Tab, Qt::Key_Tab, VK_TAB, false},
    {Qt::Key_Backtab, Qt::Key_Backtab, VK_TAB, false},
    {Qt::Key_Clear, Qt::Key_Clear, VK_CLEAR, false},
    {Qt::Key_Return, Qt::Key_Return, VK_RETURN, false},
    {Qt::Key_Enter, Qt::Key_Enter, VK_RETURN, false},
    {Qt::Key_Shift, Qt::Key_Shift, VK_SHIFT, false},
    {Qt::Key_Control, Qt::Key_Control, VK_CONTROL, false},
    {Qt::Key_Alt, Qt::Key_Alt, VK_MENU, false},
    {Qt::Key_Pause, Qt::Key_Pause, VK_PAUSE, false},
    {Qt::Key_CapsLock, Qt::Key_CapsLock, VK_CAPITAL, false},
    {Qt::Key_Escape, Qt::Key_Escape, VK_ESCAPE, false},
    {Qt::Key_Space, Qt::Key_Space, VK_SPACE, false},
    {Qt::Key_PageUp, Qt::Key_PageUp, VK_PRIOR, false},
    {Qt::Key_PageDown, Qt::Key_PageDown, VK_NEXT, false},
    {Qt::Key_End, Qt::Key_End, VK_END, false},
    {Qt::Key_Home, Qt::Key_Home, VK_HOME, false},
    {Qt::Key_Left, Qt::Key_Left, VK_LEFT, false},
    {Qt::Key_Up, Qt::Key_Up, VK_UP, false},
    {Qt::Key_Right, Qt::Key_Right, VK_RIGHT, false},
    {Qt::Key_Down, Qt::Key_Down, VK_DOWN, false},
    {Qt::Key_Print, Qt::Key_Print, VK_SNAPSHOT, false},
    {Qt::Key_Insert, Qt::Key_Insert, VK_INSERT, false},
    {Qt::Key_Delete, Qt::Key_Delete, VK_DELETE, false},
    {Qt::Key_Help, Qt::Key_Help, VK_HELP, false},
    {Qt::Key_Menu, Qt::Key_Menu, VK_APPS, false},
    {Qt::Key_NumLock, Qt::Key_NumLock, VK_NUMLOCK, false},
    {Qt::Key_ScrollLock, Qt::Key_ScrollLock, VK_SCROLL, false},
    {Qt::Key_Semicolon, Qt::Key_Semicolon, VK_OEM_1, false},
    {Qt::Key_Equal, Qt::Key_Equal, VK_OEM_PLUS, false},
    {Qt::Key_Comma, Qt::Key_Comma, VK_OEM_COMMA, false},
    {Qt::Key_Minus, Qt::Key_Minus, VK_OEM_MINUS, false},
    {Qt::Key_Period, Qt::Key_Period, VK_OEM_PERIOD, false},
    {Qt::Key_Slash, Qt::Key_Slash, VK_OEM_2, false},
    {Qt::Key_QuoteLeft, Qt::Key_QuoteLeft, VK_OEM_3, false},
    {Qt::Key_BracketLeft, Qt::Key_BracketLeft, VK_OEM_4, false},
    {Qt::Key_Backslash, Qt::Key_Backslash, VK_OEM_5, false},
    {Qt::Key_BracketRight, Qt::Key_BracketRight, VK_OEM_6, false},
    {Qt::Key_Apostrophe, Qt::Key_Apostrophe, VK_OEM_7, false},
    {Qt::Key_0, Qt::Key_9, VK_NUMPAD0, true},
    {Qt::Key_Asterisk, Qt::Key_Asterisk, VK_MULTIPLY, true},
    {Qt::Key_Plus, Qt::Key_Plus, VK_ADD, true},
    {Qt::Key_Minus, Qt::Key_Minus, VK_SUBTRACT, true},
    {Qt::Key_Period, Qt::Key_Period, VK_DECIMAL, true},
    {Qt::Key_Comma, Qt::Key_Comma, VK_DECIMAL, true},
    {Qt::Key_Slash, Qt::Key_Slash, VK_DIVIDE, true},
    {Qt::Key_ParenRight, Qt::Key_ParenRight, '0', false},
    {Qt::Key_Exclam, Qt::Key_Exclam, '1', false},
    {Qt::Key_At, Qt::Key_At, '2', false},
    {Qt::Key_NumberSign, Qt::Key_NumberSign, '3', false},
    {Qt::Key_Dollar, Qt::Key_Dollar, '4', false},
    {Qt::Key_Percent, Qt::Key_Percent, '5', false},
    {Qt::Key_AsciiCircum, Qt::Key_AsciiCircum, '6', false},
    {Qt::Key_Ampersand, Qt::Key_Ampersand, '7', false},
    {Qt::Key_Asterisk, Qt::Key_Asterisk, '8', false},
    {Qt::Key_ParenLeft, Qt::Key_ParenLeft, '9', false},
    {Qt::Key_Colon, Qt::Key_Colon, VK_OEM_1, false},
    {Qt::Key_Plus, Qt::Key_Plus, VK_OEM_PLUS, false},
    {Qt::Key_Less, Qt::Key_Less, VK_OEM_COMMA, false},
    {Qt::Key_Underscore, Qt::Key_Underscore, VK_OEM_MINUS, false},
    {Qt::Key_Greater, Qt::Key_Greater, VK_OEM_PERIOD, false},
    {Qt::Key_Question, Qt::Key_Question, VK_OEM_2, false},
    {Qt::Key_AsciiTilde, Qt::Key_AsciiTilde, VK_OEM_3, false},
    {Qt::Key_BraceLeft, Qt::Key_BraceLeft, VK_OEM_4, false},
    {Qt::Key_Bar, Qt::Key_Bar, VK_OEM_5, false},
    {Qt::Key_BraceRight, Qt::Key_BraceRight, VK_OEM_6, false},
    {Qt::Key_QuoteDbl, Qt::Key_QuoteDbl, VK_OEM_7, false},
    // A Russian layout delivers its letters (as upper-case code points); each stands for the
    // virtual key of its place on the keyboard, so Ctrl+C copies whichever layout is active.
    {0x0419, 0x0419, 'Q', false},            // Й
    {0x0426, 0x0426, 'W', false},            // Ц
    {0x0423, 0x0423, 'E', false},            // У
    {0x041A, 0x041A, 'R', false},            // К
    {0x0415, 0x0415, 'T', false},            // Е
    {0x041D, 0x041D, 'Y', false},            // Н
    {0x0413, 0x0413, 'U', false},            // Г
    {0x0428, 0x0428, 'I', false},            // Ш
    {0x0429, 0x0429, 'O', false},            // Щ
    {0x0417, 0x0417, 'P', false},            // З
    {0x0425, 0x0425, VK_OEM_4, false},       // Х
    {0x042A, 0x042A, VK_OEM_6, false},       // Ъ
    {0x0424, 0x0424, 'A', false},            // Ф
    {0x042B, 0x042B, 'S', false},            // Ы
    {0x0412, 0x0412, 'D', false},            // В
    {0x0410, 0x0410, 'F', false},            // А
    {0x041F, 0x041F, 'G', false},            // П
    {0x0420, 0x0420, 'H', false},            // Р
    {0x041E, 0x041E, 'J', false},            // О
    {0x041B, 0x041B, 'K', false},            // Л
    {0x0414, 0x0414, 'L', false},            // Д
    {0x0416, 0x0416, VK_OEM_1, false},       // Ж
    {0x042D, 0x042D, VK_OEM_7, false},       // Э
    {0x042F, 0x042F, 'Z', false},            // Я
    {0x0427, 0x0427, 'X', false},            // Ч
    {0x0421, 0x0421, 'C', false},            // С
    {0x041C, 0x041C, 'V', false},            // М
    {0x0418, 0x0418, 'B', false},            // И
    {0x0422, 0x0422, 'N', false},            // Т
    {0x042C, 0x042C, 'M', false},            // Ь
    {0x0411, 0x0411, VK_OEM_COMMA, false},   // Б
    {0x042E, 0x042E, VK_OEM_PERIOD, false},  // Ю
    {0x0401, 0x0401, VK_OEM_3, false},       // Ё
};

// The keypad flag selects the rows: Key_Asterisk gives the VK_MULTIPLY row with it and the '8' row
// without. Returns nullptr when no run holds the key.
const TKeyRun* FindQtKey(int qtKey, bool keypad) {
  for (const TKeyRun& run : kKeyRuns)
    if (run.Keypad == keypad && qtKey >= run.QtFirst && qtKey <= run.QtLast) return &run;
  return nullptr;
}

}  // namespace

// Carries over Shift, Alt and Ctrl alone; the mouse bits stay clear and Qt's other modifiers are
// dropped.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers) {
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  return shift;
}

// The keypad modifier is not restored here, as a shift state has no bit for it; VirtualKeyToQtKey
// reports it separately. Mouse bits are ignored.
Qt::KeyboardModifiers ShiftStateToQt(TShiftState shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift & ssShift) modifiers |= Qt::ShiftModifier;
  if (shift & ssAlt) modifiers |= Qt::AltModifier;
  if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
  return modifiers;
}

bool QtKeyToVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers, TKeyCode& key) {
  const TKeyRun* run = nullptr;
  // The keypad rows go first, or keypad 7, which has the same Qt code as the main 7, would come
  // out as '7'.
  if (modifiers & Qt::KeypadModifier) run = FindQtKey(qtKey, true);
  // Keypad keys without a row of their own, such as Enter and Home, use the main one.
  if (run == nullptr) run = FindQtKey(qtKey, false);
  if (run == nullptr) return false;
  // For Key_F5 this is 0x70 + 4 = 0x74; for keypad 7 it is 0x60 + 7 = 0x67.
  key = static_cast<TKeyCode>(run->VkFirst + (qtKey - run->QtFirst));
  return true;
}

// Returns false for a key the table does not hold, and then leaves both key and shift as they
// were.
bool KeyEventToVirtualKey(const QKeyEvent& event, TKeyCode& key, TShiftState& shift) {
  if (!QtKeyToVirtualKey(event.key(), event.modifiers(), key)) return false;
  shift = ShiftStateFromQt(event.modifiers());
  return true;
}

// Judges by the modifiers alone, not by the text the event holds; Ctrl without Alt passes.
bool KeyEventTypesText(const QKeyEvent& event) {
  Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers & Qt::GroupSwitchModifier) return true;
  // Windows reports AltGr as Ctrl with Alt, so this pair counts as typing. It has to be tested
  // before the last line, which turns down Alt.
  if ((modifiers & Qt::AltModifier) && (modifiers & Qt::ControlModifier)) return true;
  return !(modifiers & (Qt::AltModifier | Qt::MetaModifier));
}

int VirtualKeyToQtKey(TKeyCode key, bool* keypad) {
  // Main keys are tried first; VK_NUMPAD0 + 5 = 0x65 is in no main row, so the second pass gives
  // Key_5 with keypad true.
  for (bool onKeypad : {false, true}) {
    for (const TKeyRun& run : kKeyRuns) {
      // Rows store only the first code, so the last is worked out: for the digits '0' + 9 = '9'.
      int last = run.VkFirst + (run.QtLast - run.QtFirst);
      if (run.Keypad != onKeypad || key < run.VkFirst || key > last) continue;
      // The pointer may be null, and its target is written only on a match.
      if (keypad) *keypad = onKeypad;
      return run.QtFirst + (key - run.VkFirst);
    }
  }
  return 0;
}

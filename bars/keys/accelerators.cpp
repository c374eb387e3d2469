/*
 * Compares a caption's accelerator with input in two forms: a key code with its shift state, or a
 * character already typed. Both ignore Alt and refuse Ctrl, and a caption without an accelerator
 * matches nothing.
 */
#include "bars/keys/accelerators.h"

#include <QString>

#include "bars/items/itemnames.h"
#include "platform/keys/qtkeys.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

bool AcceleratorMatches(const std::string& caption, TKeyCode key, TShiftState shift) {
  const char32_t accel = AcceleratorChar(caption);
  if (accel == 0) return false;
  shift &= static_cast<TShiftState>(~ssAlt);
  const char32_t c = wintext::LowerChar(accel);
  // Lower-casing the "F" of "&File" changes it, so Shift is dropped and the key matches with or
  // without it.
  if (c != accel) shift &= static_cast<TShiftState>(~ssShift);
  shift &= ssShift | ssCtrl;
  if (c >= '0' && c <= '9') return key == c && shift == 0;
  // The key that types the character, as the keyboard's key scan gives it.
  const QString upper = wintext::ToQt(utf8::CharText(c)).toUpper();
  if (upper.size() != 1)
    return false;  // beyond the keys' plane, or a letter that upper-cases to two
  const QChar ch = upper.at(0);
  TKeyCode scanKey = 0;
  if (!QtKeyToVirtualKey(ch.unicode(), Qt::NoModifier, scanKey)) return false;
  // A sign that differs from its key's unshifted character needs Shift, such as "?" where it
  // shares a key with "/".
  const bool shifted = !ch.isLetter() && VirtualKeyToQtKey(scanKey) != ch.unicode();
  return key == scanKey && shift == (shifted ? ssShift : 0);
}

bool AcceleratorMatchesChar(const std::string& caption, char32_t typed, TShiftState shift) {
  const char32_t accel = AcceleratorChar(caption);
  return accel != 0 && !(shift & ssCtrl) && wintext::LowerChar(accel) == wintext::LowerChar(typed);
}

#include "bars/keys/accelerators.h"

#include <QString>

#include "bars/items/itemnames.h"
#include "platform/qtkeys.h"
#include "platform/wintext.h"

bool AcceleratorMatches(const std::string& caption, TKeyCode key, TShiftState shift) {
  const char accel = AcceleratorChar(caption);
  if (accel == 0) return false;
  shift &= static_cast<TShiftState>(~ssAlt);
  const char c = wintext::Lower(accel);
  if (c != accel) shift &= static_cast<TShiftState>(~ssShift);
  shift &= ssShift | ssCtrl;
  if (c >= '0' && c <= '9') return key == static_cast<unsigned char>(c) && shift == 0;
  // The key that types the character, as the keyboard's key scan gives it.
  const QChar ch = wintext::ToQt(std::string(1, c)).at(0).toUpper();
  TKeyCode scanKey = 0;
  if (!QtKeyToVirtualKey(ch.unicode(), Qt::NoModifier, scanKey)) return false;
  const bool shifted = !ch.isLetter() && VirtualKeyToQtKey(scanKey) != ch.unicode();
  return key == scanKey && shift == (shifted ? ssShift : 0);
}

bool AcceleratorMatchesChar(const std::string& caption, char typed, TShiftState shift) {
  const char accel = AcceleratorChar(caption);
  return accel != 0 && !(shift & ssCtrl) && wintext::Lower(accel) == wintext::Lower(typed);
}

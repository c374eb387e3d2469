/*
 * Packs a key code and its Shift, Ctrl and Alt flags into one TShortCut and unpacks it again; the
 * key keeps only its low byte.
 */
#include "platform/shortcut.h"

TShortCut ShortCut(TKeyCode key, TShiftState shift) {
  TShortCut value = static_cast<TShortCut>(key & 0xFF);
  if (shift & ssShift) value |= scShift;
  if (shift & ssCtrl) value |= scCtrl;
  if (shift & ssAlt) value |= scAlt;
  return value;
}

void ShortCutToKey(TShortCut shortCut, TKeyCode& key, TShiftState& shift) {
  key = shortCut & 0xFF;
  shift = 0;
  if (shortCut & scShift) shift |= ssShift;
  if (shortCut & scCtrl) shift |= ssCtrl;
  if (shortCut & scAlt) shift |= ssAlt;
}

/*
 * Packs a key code and its shift state into one 16-bit value, unpacks it, and spells it out by way
 * of a Qt key sequence.
 */
#include "platform/keys/shortcut.h"

#include <QKeySequence>

#include "platform/keys/qtkeys.h"
#include "platform/text/wintext.h"

TShortCut ShortCut(TKeyCode key, TShiftState shift) {
  // Only the low byte of the key is kept, so higher bits cannot run into the flags: 0x2D with
  // ssCtrl gives 0x402D.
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

std::string ShortCutToText(TShortCut shortCut) {
  TKeyCode key;
  TShiftState shift;
  ShortCutToKey(shortCut, key, shift);
  bool keypad = false;
  int qtKey = VirtualKeyToQtKey(key, &keypad);
  if (qtKey == 0) return {};
  Qt::KeyboardModifiers modifiers = ShiftStateToQt(shift);
  if (keypad) modifiers |= Qt::KeypadModifier;
  QKeySequence sequence(QKeyCombination(modifiers, static_cast<Qt::Key>(qtKey)));
  return wintext::FromQt(sequence.toString(QKeySequence::PortableText));
}

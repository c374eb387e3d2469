/*
 * Turns a short cut into menu text through Qt's key sequence, giving an empty string when the key
 * has no Qt counterpart.
 */
#include "bars/controls/shortcuttext.h"

#include <QKeySequence>

#include "platform/qtkeys.h"
#include "platform/wintext.h"

std::string ShortCutToText(TShortCut shortCut) {
  TKeyCode key = 0;
  TShiftState shift = 0;
  ShortCutToKey(shortCut, key, shift);
  const int qtKey = VirtualKeyToQtKey(key);
  if (!qtKey) return {};
  const QKeySequence sequence(QKeyCombination(ShiftStateToQt(shift), Qt::Key(qtKey)));
  return wintext::FromQt(sequence.toString(QKeySequence::PortableText));
}

/*
 * Looks a colour up in a table and turns entry counts into bit widths, either strictly for exact
 * powers of two or by rounding up.
 */
#include "images/gif/giftypes.h"

#include "images/gif/gifmessages.h"

namespace gif {

// Alpha is ignored: qRgb rebuilds both sides as opaque.
int TGIFColorTable::IndexOf(QRgb color) const {
  for (int i = 0; i < count; ++i)
    if (qRgb(qRed(colors[i]), qGreen(colors[i]), qBlue(colors[i])) ==
        qRgb(qRed(color), qGreen(color), qBlue(color)))
      return i;
  return -1;
}

int ColorCountToBits(int count) {
  for (int bits = 1; bits <= 8; ++bits)
    if (count == 1 << bits) return bits;
  RaiseGIFError(msg::kWrongColorCount);
}

int BitsForCount(int count) {
  int bits = 1;
  while ((1 << bits) < count) ++bits;
  return bits;
}

}  // namespace gif

// The base painter's drop-down window frame.
#include "bars/paint/painter.h"

TRect TbxBarItemControlPainter::CalcDropDownNonClient(const TRect& window, int corner,
                                                      bool sizable) const {
  // One pixel on each side goes to the frame.
  TRect client = window.Inflated(-1, -1);
  if (!sizable) return client;
  // The strip comes off the edge that holds the sizing corner.
  if (corner == dcTopLeft || corner == dcTopRight)
    client.Top += GetDropDownNonClientHeight();
  else
    client.Bottom -= GetDropDownNonClientHeight();
  return client;
}

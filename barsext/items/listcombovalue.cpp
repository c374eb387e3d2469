/*
 * Fills the whole rectangle before the combo draws its entry, so that parts the entry leaves
 * unpainted still show the edit colour.
 */
#include "barsext/items/listcombovalue.h"

#include "bars/items/edititems.h"

void DrawListComboValue(const TbxBarComboControl& control, TDC& dc, const TRect& rect) {
  const TbxCaptionColors colors = control.GetPainter().GetEditColors(control);
  dc.FillRect(rect, colors.Shadow);
  const TbxBarCustomCombo& combo = control.ListCombo();
  const int index = control.Focused() ? control.CurItemIndex() : combo.ItemIndex();
  combo.DrawItem(dc, rect, index, colors.Shadow, colors.Text);
}

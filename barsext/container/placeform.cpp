/*
 * Paints the background behind the hosted widget through the link control's painter, and is built
 * so that showing it takes neither activation nor focus.
 */
#include "barsext/container/placeform.h"

#include <QPainter>

#include "bars/controls/itemcontrol.h"

TPlaceForm::TPlaceForm() : QWidget(nullptr, Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
}

void TPlaceForm::Detach() {
  hide();
  setParent(nullptr);
}

void TPlaceForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TDC dc(painter);
  const TRect client = TRect::FromQRect(rect());
  // Before the first placing, or once the link control has gone, only the brush's colour is
  // filled.
  if (ItemControl)
    ItemControl->GetPainter().DrawItemBackground(*ItemControl, dc, client, Brush, true);
  else
    dc.FillRect(client, Brush.Color);
}

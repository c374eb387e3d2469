// The extended items' painter operations of every look on one sheet, against checked-in images
// in tests/barsext/golden. A difference fails and writes the drawn sheet and a diff image beside
// the test; BP_UPDATE_GOLDEN=1 rewrites the checked-in images instead.
#include "bars/paint/painters.h"
#include "tests/bars/golden_images.h"
#include "tests/bars/painter_canvas.h"
#include "tests/bars/painter_fakes.h"

namespace barsexttest {
namespace {

using BarExtItemsGolden = PainterCanvas;

// Static borders, progress bars, spin buttons, colour buttons with a swatch and in-place sub
// items, each in its states, on the look's bar and menu brushes.
QImage ExtendedItemsSheet(TbxPainterKind kind) {
  const TbxBarItemControlPainter& painter = BarPainter(kind);
  QImage sheet(330, 76, QImage::Format_RGB32);
  QPainter qp(&sheet);
  TDC dc(qp);
  QFont font(testfonts::Proportional());
  font.setPixelSize(11);
  dc.SetFont(font);
  FakePaintedItem item;
  item.bar.barBrush = painter.GetBarBrush(item.bar);
  FillWithBrush(dc, {0, 0, sheet.width(), sheet.height()}, item.bar.barBrush);
  for (int style = 1; style <= 4; ++style) {
    const TRect box{4 + 26 * (style - 1), 4, 26 * style, 24};
    painter.DrawStaticBorder(item, dc, box, style <= 2 ? 1 : 2, style);
  }
  TbxProgressBar progress;
  progress.Color = painter.GetProgressBarColor();
  progress.Position = 60;
  painter.DrawProgressBar(item, dc, {4, 30, 100, 42}, progress);
  progress.Solid = true;
  progress.Position = 35;
  painter.DrawProgressBar(item, dc, {4, 46, 100, 58}, progress);
  progress.Vertical = true;
  painter.DrawProgressBar(item, dc, {106, 4, 118, 58}, progress);
  const struct {
    bool selected, pressed, enabled;
  } states[] = {
      {false, false, true}, {true, false, true}, {true, true, true}, {false, false, false}};
  for (int i = 0; i < 4; ++i) {
    item.enabled = states[i].enabled;
    const TRect buttons =
        painter.DrawSpinButtonsFrame(item, dc, {124 + 22 * i, 4, 143 + 22 * i, 26});
    for (int k : {1, 2})
      painter.DrawSpinButton(
          item, dc, buttons,
          {k, 7, 4, buttons.Height() / 2, states[i].selected, 1, states[i].pressed});
    painter.DrawColorComboButton(item, dc, {124 + 22 * i, 32, 142 + 22 * i, 54}, states[i].selected,
                                 states[i].pressed);
  }
  item.enabled = true;
  TbxBarItemControlPainter::DrawColorSwatch(dc, {214, 34, 244, 50}, clWindow, RGB(0, 128, 128));
  item.bar.menu = true;
  item.caption = "Items";
  painter.DrawInPlaceSubItem(item, dc, {250, 4, 326, 24}, false, false, 7);
  painter.DrawInPlaceSubItem(item, dc, {250, 28, 326, 48}, true, true, 7);
  item.enabled = false;
  painter.DrawInPlaceSubItem(item, dc, {250, 52, 326, 72}, false, true, 7);
  return sheet;
}

TEST_F(BarExtItemsGolden, ExtendedItemsOfEveryClassicLook) {
  for (const TGoldenLook& look : kClassicGoldenLooks)
    ExpectGolden(ExtendedItemsSheet(look.kind), QString(look.name) + "_extitems");
}

TEST_F(BarExtItemsGolden, ThemedExtendedItemsWithFusion) {
  const FusionThemes fusion;
  ExpectGolden(ExtendedItemsSheet(TbxPainterKind::XP), "themed_fusion_extitems");
}

}  // namespace
}  // namespace barsexttest

#include "tests/bars/barsheets.h"

#include <QPainter>
#include <functional>

#include "bars/paint/painters.h"
#include "platform/wintext.h"
#include "tests/bars/painter_fakes.h"

namespace {

// A 16 x 16 image on a magenta key (its bottom-left pixel): a framed square, a disc or a
// triangle in its own colours.
QImage Icon(int shape) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(QColor(255, 0, 255));
  QPainter p(&image);
  p.setPen(QColor(0, 0, 128));
  static const QColor fills[] = {QColor(255, 224, 96), QColor(64, 160, 64), QColor(208, 64, 48)};
  p.setBrush(fills[shape % 3]);
  if (shape % 3 == 0) {
    p.drawRect(2, 3, 11, 10);
  } else if (shape % 3 == 1) {
    p.drawEllipse(2, 2, 11, 11);
  } else {
    const QPoint points[3] = {{8, 2}, {14, 13}, {1, 13}};
    p.drawPolygon(points, 3);
  }
  return image;
}

// An item of `bar` with a Windows-1251 caption from UTF-8.
FakePaintedItem Item(const FakePaintedBar& bar, const char* utf8, int icon) {
  FakePaintedItem item;
  item.bar = bar;
  item.caption = wintext::FromUtf8(utf8);
  if (icon >= 0) item.image = Icon(icon);
  return item;
}

// A w x h sheet drawn by `draw` with `font`, given the sheet's rectangle.
QImage Sheet(int w, int h, const QFont& font, const std::function<void(TDC&, const TRect&)>& draw) {
  QImage image(w, h, QImage::Format_RGB32);
  QPainter painter(&image);
  TDC dc(painter);
  dc.SetFont(font);
  draw(dc, {0, 0, w, h});
  painter.end();
  return image;
}

TbxGlyphState State(bool selected, bool down) {
  TbxGlyphState state;
  state.Selected = selected;
  state.Down = down;
  return state;
}

}  // namespace

QImage ToolbarSheet(TbxPainterKind kind, const QFont& font) {
  const TbxBarItemControlPainter& look = BarPainter(kind);
  FakePaintedBar bar;
  bar.font = font;
  bar.dockingStyle = dsTop;
  bar.hiddenItems = true;
  const TbxBrush brush = look.GetToolbarBrush(bar);
  bar.barBrush = bar.ownerBrush = bar.backgroundBrush = brush;
  const int width = 220;
  bar.windowSize = {width, 26};
  return Sheet(width, 26, font, [&](TDC& dc, const TRect& window) {
    bar.DrawBackground(dc, window, brush);
    look.DrawGrip(bar, dc, window, brush);
    int x = 2 + std::max(look.GetGripAreaSize(), look.GetGriplessIndent());
    auto button = [&](FakePaintedItem item, TbxGlyphState state) {
      look.DrawGlyph(item, dc, {x, 2, x + 23, 24}, nullptr, ptHorizontal, false, state, false);
      x += 23;
    };
    button(Item(bar, "Открыть", 0), State(false, false));
    button(Item(bar, "Сохранить", 1), State(true, false));
    button(Item(bar, "Линейка", 2), State(false, true));
    look.DrawSeparator(bar, dc, {x, 2, x + look.GetSeparatorSize(), 24}, brush, false);
    x += look.GetSeparatorSize();
    FakePaintedItem disabled = Item(bar, "Печать", 0);
    disabled.enabled = false;
    button(disabled, State(false, false));
    // A caption button, hot.
    const FakePaintedItem text = Item(bar, "Вид", -1);
    const TRect textRect{x, 2, x + 40, 24};
    look.DrawGlyphFrame(text, dc, brush, true, textRect, ptHorizontal, State(true, false));
    look.DrawCaption(text, dc, text.caption, textRect, 1, true, false, false, true, false);
    if (look.ShowsToolbarMark()) look.DrawMark(bar, dc, {width - 13, 2, width - 2, 24}, brush);
  });
}

QImage MenuSheet(TbxPainterKind kind, const QFont& font) {
  const TbxBarItemControlPainter& look = BarPainter(kind);
  FakePaintedBar menu;
  menu.menu = true;
  menu.font = font;
  int itemHeight = 20;
  look.AdjustMenuItemHeight(itemHeight);
  menu.glyphColumnWidth = itemHeight;
  menu.barBrush = look.AdjustMenuItemBrush(menu, look.GetBarBrush(menu));
  menu.backgroundBrush = menu.ownerBrush = look.GetMenuBrush(menu);
  // Items drawn on the window's own background show the menu's band, as in a menu window.
  menu.background = [&look, plain = menu](TDC& dc, const TRect& rect, const TbxBrush& brush) {
    look.DrawMenuBackground(plain, dc, rect, brush, false);
  };
  const int frame = look.GetMenuFrameWidth();
  const int width = 170, height = 2 * frame + 4 * itemHeight + look.GetMenuSeparatorHeight();
  return Sheet(width, height, font, [&](TDC& dc, const TRect& window) {
    look.DrawMenuFrame(menu, dc, window);
    const TRect items = look.DrawMenuBorder(menu, dc, window.Inflated(-1, -1), menu.barBrush);
    look.DrawMenuBackground(menu, dc, items, menu.backgroundBrush, false);
    int y = frame;
    auto row = [&](const FakePaintedItem& item, bool selected, bool down) {
      look.DrawMenuButton(item, dc, {frame, y, width - frame, y + itemHeight}, selected, true,
                          down);
      y += itemHeight;
    };
    row(Item(menu, "&Открыть", 0), false, false);
    row(Item(menu, "&Сохранить", 1), true, false);
    y += look.GetMenuSeparatorHeight();
    const FakePaintedItem ruler = Item(menu, "&Линейка", -1);
    look.DrawMenuGroupSeparator(ruler, dc, {frame, y, width - frame, y + itemHeight}, 0, false);
    row(ruler, false, true);
    FakePaintedItem disabled = Item(menu, "&Печать", 2);
    disabled.enabled = false;
    row(disabled, false, false);
  });
}

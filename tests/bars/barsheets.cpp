/*
 * Draws sample toolbars and menus with one look and returns them as images. Each of the three
 * sheet functions holds the Office 11 resources, takes the look from BarPainter, and fills fake
 * bars with the sizes and brushes that look gives. It then calls the look's drawing methods in
 * paint order, backgrounds and frames before the items on them. A bar's flags and brushes have to
 * be set before items are made from it, because an item takes the bar by assignment. Sheet
 * supplies the image and its device context, and DrawWindow puts a separately drawn window onto a
 * finished sheet.
 */
#include "tests/bars/barsheets.h"

#include <QPainter>
#include <functional>

#include "bars/paint/painters.h"
#include "look/office11colors.h"
#include "platform/text/wintext.h"
#include "tests/bars/painter_fakes.h"

namespace {

// A 16 x 16 image on a magenta key (its bottom-left pixel): a framed square, a disc or a
// triangle in its own colours.
QImage Icon(int shape) {
  // The shapes start at x = 1 or further right and end at y = 13, so the bottom-left pixel (0, 15)
  // keeps the magenta that serves as the key.
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(QColor(255, 0, 255));
  QPainter p(&image);
  p.setPen(QColor(0, 0, 128));
  static const QColor fills[] = {QColor(255, 224, 96), QColor(64, 160, 64), QColor(208, 64, 48)};
  // The remainder picks both colour and shape, so 3 gives the framed square again. The index must
  // not be negative; Item filters that out.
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
  // The item receives the bar as it is now. Brushes set on the bar afterwards do not reach it, and
  // TextButton reads item.bar.barBrush. A negative icon leaves the image unset.
  FakePaintedItem item;
  item.bar = bar;
  item.caption = std::string(utf8);
  if (icon >= 0) item.image = Icon(icon);
  return item;
}

// A w x h sheet drawn by `draw` with `font`, given the sheet's rectangle.
QImage Sheet(int w, int h, const QFont& font, const std::function<void(TDC&, const TRect&)>& draw) {
  // The device context wraps the painter and gets the font before `draw` runs, so callbacks can
  // measure and write text at once. Their coordinates start at 0, 0.
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));  // shows what a sheet leaves unpainted
  QPainter painter(&image);
  TDC dc(painter);
  dc.SetFont(font);
  draw(dc, {0, 0, w, h});
  // Painting has to end before the image is handed back, because the painter still refers to this
  // local image.
  painter.end();
  return image;
}

TbxGlyphState State(bool selected, bool down) {
  TbxGlyphState state;
  state.Selected = selected;
  state.Down = down;
  return state;
}

// The Office-2003 bitmaps exist while a manager uses them; a sheet uses them itself.
struct UsesOffice11Resources {
  // Ties the retain to the release by scope. The sheet functions declare it as their first local,
  // so it is destroyed last, after the brushes and fake bars that may depend on the bitmaps.
  UsesOffice11Resources() { RetainOffice11Resources(); }
  ~UsesOffice11Resources() { ReleaseOffice11Resources(); }
};

// A window drawn by `draw` in its own coordinates and copied to `at` in sheet.
void DrawWindow(QImage& sheet, QPoint at, QSize size, const QFont& font,
                const std::function<void(TDC&, const TRect&)>& draw) {
  // The window gets an image of its own, so the look sees coordinates from 0, 0 wherever the
  // window stands. The copy is opaque: pixels the callback leaves out arrive magenta and hide the
  // dock beneath.
  const QImage window = Sheet(size.width(), size.height(), font, draw);
  QPainter painter(&sheet);
  painter.drawImage(at, window);
}

// A toolbar window of `look` docked in `dock` at `at`: its background continues the dock's.
FakePaintedBar DockedBar(const TbxBarItemControlPainter& look, const FakePaintedDock& dock,
                         QPoint at, QSize size, const QFont& font) {
  // Keeps a pointer to `dock`, which must outlive the bar. The client area lies inside a 2-pixel
  // border: a 220 x 26 window gives clientWidth 216 and clientRect 2, 2, 218, 24. Brushes and the
  // background callback are left to the caller.
  FakePaintedBar bar;
  bar.font = font;
  bar.dockingStyle = dock.dockingStyle;
  bar.dock = &dock;
  bar.positionInDock = at;
  bar.windowSize = size;
  bar.clientWidth = size.width() - 4;
  bar.clientRect = {2, 2, size.width() - 2, size.height() - 2};
  return bar;
}

// A caption-only item of `bar` in rect, hot when `selected`.
void TextButton(const TbxBarItemControlPainter& look, TDC& dc, const FakePaintedItem& item,
                const TRect& rect, bool selected) {
  // The frame goes first so that the caption lies on top of it.
  look.DrawGlyphFrame(item, dc, item.bar.barBrush, true, rect, ptHorizontal,
                      State(selected, false));
  look.DrawCaption(item, dc, item.caption, rect, 1, true, false, false, true, false);
}

// A popup menu of `look` with 20-pixel items as the look adjusts them, its glyph column as wide.
FakePaintedBar SheetMenu(const TbxBarItemControlPainter& look, const QFont& font) {
  FakePaintedBar menu;
  menu.menu = true;
  menu.font = font;
  menu.itemHeight = 20;
  // The look changes itemHeight in place. This must come before the next lines, which derive the
  // expand button's height and the glyph column's width from the adjusted value.
  look.AdjustMenuItemHeight(menu.itemHeight);
  menu.expandHeight = look.CalcMenuMetrics(menu, menu.itemHeight).ExpandHeight;
  menu.glyphColumnWidth = menu.itemHeight;
  menu.barBrush = look.AdjustMenuItemBrush(menu, look.GetBarBrush(menu));
  menu.backgroundBrush = menu.ownerBrush = look.GetMenuBrush(menu);
  // Items drawn on the window's own background show the menu's band, as in a menu window.
  menu.background = [&look, plain = menu](TDC& dc, const TRect& rect, const TbxBrush& brush) {
    // `plain` is a copy taken before the callback is assigned, so it carries no callback itself
    // and stays valid when the menu is returned. Flags that a caller sets on the menu later do not
    // show in it. The look is held by reference and must outlive the menu.
    look.DrawMenuBackground(plain, dc, rect, brush, false);
  };
  return menu;
}

}  // namespace

QImage ToolbarSheet(TbxPainterKind kind, const QFont& font) {
  const UsesOffice11Resources office11;
  const TbxBarItemControlPainter& look = BarPainter(kind);
  const int width = 232, height = 50;
  FakePaintedDock dock;
  dock.clientSize = {width, height};
  // The rows start at 0 and 26 and are 26 and 24 high, which adds up to the sheet's height of 50.
  // The two windows below use the same positions and heights.
  dock.rows = {{0, 26, false}, {26, 24, false}};
  dock.background = [&](TDC& dc, const TRect& dest, const TRect& source) {
    look.DrawDockBackground(dock, dc, dest, source, TbxBrush::Solid(dock.color));
  };
  QImage sheet = Sheet(width, height, font,
                       [&](TDC& dc, const TRect& all) { dock.DrawBackground(dc, all, all); });

  FakePaintedBar bar = DockedBar(look, dock, {0, 0}, {220, 26}, font);
  bar.hiddenItems = true;
  bar.showsMark = look.ShowsToolbarMark();
  // The look is asked for the brush after the bar's flags are set, since it is given the bar to
  // decide from.
  const TbxBrush brush = look.GetToolbarBrush(bar);
  bar.barBrush = bar.ownerBrush = bar.backgroundBrush = brush;
  // Refers to the local `bar`, also from the copies held by items. Those items live inside the
  // drawing callback below, so the bar outlasts them.
  bar.background = [&look, &bar](TDC& dc, const TRect& rect, const TbxBrush& b) {
    look.DrawDockedBarBackground(bar, dc, rect, rect, b);
  };
  DrawWindow(sheet, bar.positionInDock, bar.windowSize, font, [&](TDC& dc, const TRect& window) {
    bar.DrawBackground(dc, window, brush);
    // Items begin after the 2-pixel border and the wider of the grip area and the gripless indent,
    // so the grip drawn later has its space free.
    int x = 2 + std::max(look.GetGripAreaSize(), look.GetGriplessIndent());
    auto button = [&](FakePaintedItem item, TbxGlyphState state) {
      // Draws a 23 x 22 button and moves x on. The three buttons start at x, x + 23 and x + 46,
      // which puts the separator at x + 69.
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
    TextButton(look, dc, Item(bar, "Вид", -1), {x, 2, x + 40, 24}, true);
    look.DrawGrip(bar, dc, window, brush);
    if (bar.showsMark) look.DrawMark(bar, dc, look.GetMarkRectBase(bar), brush);
  });

  // This window fills the second row across the whole dock, while the toolbar above stops at 220
  // and leaves 12 pixels of dock visible.
  FakePaintedBar menuBar = DockedBar(look, dock, {0, 26}, {width, 24}, font);
  menuBar.mainMenu = true;
  const TbxBrush menuBrush = look.GetToolbarBrush(menuBar);
  menuBar.barBrush = menuBar.ownerBrush = menuBar.backgroundBrush = menuBrush;
  menuBar.background = [&look, &menuBar](TDC& dc, const TRect& rect, const TbxBrush& b) {
    look.DrawDockedBarBackground(menuBar, dc, rect, rect, b);
  };
  DrawWindow(
      sheet, menuBar.positionInDock, menuBar.windowSize, font, [&](TDC& dc, const TRect& window) {
        menuBar.DrawBackground(dc, window, menuBrush);
        const int x = 2 + std::max(look.GetGripAreaSize(), look.GetGriplessIndent());
        FakePaintedItem file = Item(menuBar, "Файл", -1), edit = Item(menuBar, "Правка", -1);
        file.subItem = edit.subItem = true;
        TextButton(look, dc, file, {x, 2, x + 40, 22}, false);
        TextButton(look, dc, edit, {x + 40, 2, x + 94, 22}, true);
        // Minimize idle, restore hot, close hot and pressed.
        for (int kind = 0; kind < 3; ++kind) {
          // With width 232 the buttons start at 178, 195 and 214. The 2 extra pixels set close
          // apart and bring its right edge to 230, at the window's border. The loop's `kind` hides
          // the function's parameter of that name.
          const int left = width - 54 + kind * 17 + (kind == 2 ? 2 : 0);
          look.DrawMDIButton(menuBar, kind, kind > 0, kind == 2, dc, {left, 5, left + 16, 19});
        }
        look.DrawGrip(menuBar, dc, window, menuBrush);
      });
  return sheet;
}

QImage MenuSheet(TbxPainterKind kind, const QFont& font) {
  const UsesOffice11Resources office11;
  const TbxBarItemControlPainter& look = BarPainter(kind);
  const FakePaintedBar menu = SheetMenu(look, font);
  const int itemHeight = menu.itemHeight;
  const int frame = look.GetMenuFrameWidth();
  // Room for the frame above and below, four rows and the gap of one group separator, matching the
  // steps of y below.
  const int width = 170, height = 2 * frame + 4 * itemHeight + look.GetMenuSeparatorHeight();
  return Sheet(width, height, font, [&](TDC& dc, const TRect& window) {
    look.DrawMenuFrame(menu, dc, window);
    // The border comes before the background because it returns the rectangle that the background
    // then fills.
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
    // The gap is skipped first, so the separator call receives the rectangle of the item beneath
    // the gap, the same one that row then draws.
    y += look.GetMenuSeparatorHeight();
    const FakePaintedItem ruler = Item(menu, "&Линейка", -1);
    look.DrawMenuGroupSeparator(ruler, dc, {frame, y, width - frame, y + itemHeight}, 0, false);
    row(ruler, false, true);
    FakePaintedItem disabled = Item(menu, "&Печать", 2);
    disabled.enabled = false;
    row(disabled, false, false);
  });
}

QImage MenuExtrasSheet(TbxPainterKind kind, const QFont& font) {
  const UsesOffice11Resources office11;
  const TbxBarItemControlPainter& look = BarPainter(kind);
  FakePaintedBar menu = SheetMenu(look, font);
  const int itemHeight = menu.itemHeight;
  menu.scrollsUp = menu.scrollsDown = true;
  menu.expandButton = menu.expandButtonHot = true;
  const int frame = look.GetMenuFrameWidth();
  // Three items take three of the four item heights; the last one stays free of items at the
  // bottom.
  const int width = 120, height = 2 * frame + 4 * itemHeight;
  menu.clientRect = {1, 1, width - 1, height - 1};
  const char* captions[] = {"&Вырезать", "&Копировать", "&Вставить"};
  std::vector<FakePaintedItem> items;
  for (int i = 0; i < 3; ++i) {
    items.push_back(Item(menu, captions[i], i == 1 ? 1 : -1));
    items.back().itemRect = {frame, frame + i * itemHeight, width - frame,
                             frame + (i + 1) * itemHeight};
  }
  // These are pointers into the vector, so they are taken after the last push_back; a later one
  // could move the items and leave them dangling.
  for (const FakePaintedItem& item : items) menu.shownItems.push_back(&item);
  // The items were made before shownItems was filled, so they are given the completed menu again.
  for (FakePaintedItem& item : items) item.bar = menu;
  return Sheet(width, height, font, [&](TDC& dc, const TRect& window) {
    look.DrawMenuFrame(menu, dc, window);
    look.DrawMenuBorder(menu, dc, menu.clientRect, menu.barBrush);
    look.DrawMenuExtras(menu, dc, 3);
    // Only the item between the scroll buttons is painted.
    const FakePaintedItem& shown = items[1];
    look.DrawMenuItemBorder(shown, dc, shown.itemRect, 1, 0);
    look.DrawMenuButton(shown, dc, shown.itemRect, false, true, false);
  });
}

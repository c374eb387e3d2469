/*
 * Answers queries for metrics, fonts and monitor areas from one of two sources, chosen by a
 * file-wide flag: a fixed table or the running Qt style. The style path hands indices without a
 * rule of its own to the table, so both paths end in the same 0 for an unknown index. Monitor
 * queries ignore the flag: a point is matched to a screen by squared distance, and the style path
 * reuses that for the full-screen height. The style and the screens are Qt's, so the application
 * object must exist before they are asked.
 */
#include "platform/style/sysmetrics.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace sysmetrics {
namespace {

// Read afresh on each query, so a switch affects the next call, while numbers a caller already
// holds stay as they were.
bool classic = false;

struct TMetricValue {
  int Index;
  int Classic;
};

// Lookup is by Index, so the order of rows is free. The table also serves the style path: the
// border widths and SM_SWAPBUTTON have no case there, and a change to them here shows in both
// modes.
constexpr TMetricValue kClassic[] = {
    {SM_CXSCREEN, 1024},     {SM_CYSCREEN, 768},     {SM_CXVSCROLL, 16},   {SM_CYHSCROLL, 16},
    {SM_CYCAPTION, 19},      {SM_CXBORDER, 1},       {SM_CYBORDER, 1},     {SM_CXDLGFRAME, 3},
    {SM_CYDLGFRAME, 3},      {SM_CXICON, 32},        {SM_CYICON, 32},      {SM_CYMENU, 19},
    {SM_CXFULLSCREEN, 1024}, {SM_CYFULLSCREEN, 715}, {SM_CYVSCROLL, 16},   {SM_CXHSCROLL, 16},
    {SM_SWAPBUTTON, 0},      {SM_CXSIZE, 18},        {SM_CYSIZE, 18},      {SM_CXFRAME, 4},
    {SM_CYFRAME, 4},         {SM_CXDOUBLECLK, 4},    {SM_CYDOUBLECLK, 4},  {SM_CXEDGE, 2},
    {SM_CYEDGE, 2},          {SM_CXSMICON, 16},      {SM_CYSMICON, 16},    {SM_CYSMCAPTION, 16},
    {SM_CXSMSIZE, 12},       {SM_CYSMSIZE, 15},      {SM_CXMENUSIZE, 18},  {SM_CYMENUSIZE, 18},
    {SM_CXDRAG, 4},          {SM_CYDRAG, 4},         {SM_CXMENUCHECK, 13}, {SM_CYMENUCHECK, 13},
};

int ClassicMetric(int index) {
  for (const TMetricValue& value : kClassic)
    if (value.Index == index) return value.Classic;
  // A caller cannot tell this from a stored 0, such as that of SM_SWAPBUTTON.
  return 0;
}

QRect PrimaryScreen() {
  // Qt gives a null primary screen when none is connected; the substitute has the size of the
  // classic table's screen.
  return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                          : QRect(0, 0, 1024, 768);
}

// Each value is asked of Qt only for its own index: bar windows ask for metrics while painting.
int StyleMetric(int index) {
  QStyle* style = QApplication::style();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return PrimaryScreen().width();
    case SM_CYSCREEN:
      return PrimaryScreen().height();
    case SM_CYFULLSCREEN:
      // The primary screen's own corner picks that screen, whose available height leaves out space
      // reserved by panels. With no screen at all this gives 768, not the table's 715.
      return MonitorWorkArea(PrimaryScreen().topLeft()).height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
      return style->pixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CYCAPTION:
      return style->pixelMetric(QStyle::PM_TitleBarHeight);
    case SM_CYSMCAPTION:
      // The 3 pixels are the gap between the classic captions, 19 and 16: a title bar of 24 gives
      // 21 here.
      return style->pixelMetric(QStyle::PM_TitleBarHeight) - 3;
    case SM_CXICON:
    case SM_CYICON:
      return style->pixelMetric(QStyle::PM_LargeIconSize);
    case SM_CXSMICON:
    case SM_CYSMICON:
      return style->pixelMetric(QStyle::PM_SmallIconSize);
    case SM_CYMENU:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
      // The menu font's line plus 6 pixels of padding: a 15-pixel line gives 21.
      return QFontMetrics(QApplication::font("QMenu")).height() + 6;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return style->pixelMetric(QStyle::PM_TitleBarButtonSize);
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
      return style->pixelMetric(QStyle::PM_TitleBarButtonSize) - 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      // A frame width of 3 gives 4, the classic value.
      return style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) + 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      // One pixel more than the edge below: a default frame of 2 gives 3 here and 2 there, as in
      // the table.
      return style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return style->pixelMetric(QStyle::PM_IndicatorWidth);
    case SM_CXDRAG:
    case SM_CYDRAG:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      // Qt's drag distance also stands in for the double-click tolerance; the table likewise has
      // one number, 4, for both.
      return QApplication::startDragDistance();
    default:
      return ClassicMetric(index);
  }
}

}  // namespace

int GetSystemMetrics(int index) { return classic ? ClassicMetric(index) : StyleMetric(index); }

QFont SystemFont(TSystemFont font) {
  if (classic) {
    // In classic mode the kind of font matters just for the weight. The size is in pixels, so the
    // screen's resolution does not change it.
    QFont f("DejaVu Sans");
    f.setPixelSize(11);
    f.setBold(font == TSystemFont::SmallCaption);
    return f;
  }
  switch (font) {
    case TSystemFont::Menu:
      return QApplication::font("QMenu");
    case TSystemFont::Status:
      return QApplication::font("QStatusBar");
    case TSystemFont::SmallCaption:
      return QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    case TSystemFont::IconTitle:
      return QApplication::font();
  }
  return QApplication::font();
}

int NearestMonitor(QPoint point, const std::vector<QRect>& monitors) {
  int nearest = -1;
  long long best = 0;
  for (int i = 0; i < static_cast<int>(monitors.size()); ++i) {
    const QRect& m = monitors[i];
    // QRect's right and bottom are the last pixels inside, so a point on them is at distance 0.
    // For a monitor spanning 0 to 1023, x = 1030 gives dx = 7.
    const long long dx = point.x() < m.left()    ? m.left() - point.x()
                         : point.x() > m.right() ? point.x() - m.right()
                                                 : 0;
    const long long dy = point.y() < m.top()      ? m.top() - point.y()
                         : point.y() > m.bottom() ? point.y() - m.bottom()
                                                  : 0;
    const long long distance = dx * dx + dy * dy;
    // The first monitor is taken whatever its distance; after that the strict comparison keeps the
    // earlier one on a tie.
    if (nearest < 0 || distance < best) {
      nearest = i;
      best = distance;
    }
  }
  return nearest;
}

QRect MonitorWorkArea(QPoint point) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  std::vector<QRect> geometries;
  for (const QScreen* screen : screens) geometries.push_back(screen->geometry());
  // The rectangles were pushed in the order of the screen list, so the index fits both. It is -1
  // just when that list is empty.
  const int nearest = NearestMonitor(point, geometries);
  return nearest < 0 ? QRect(0, 0, 1024, 768) : screens[nearest]->availableGeometry();
}

void UseClassicValues(bool value) { classic = value; }
bool UsesClassicValues() { return classic; }

}  // namespace sysmetrics

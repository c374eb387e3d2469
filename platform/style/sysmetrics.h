#pragma once
// System metrics (SM_...) and system fonts behind one facade: the running Qt style's values in
// the program, fixed classic values once a test asks for them. The monitor work area always
// comes from QScreen.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <vector>

enum TSystemMetric : int {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CYCAPTION = 4,
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
  SM_CXDLGFRAME = 7,
  SM_CYDLGFRAME = 8,
  SM_CXICON = 11,
  SM_CYICON = 12,
  SM_CYMENU = 15,
  SM_CXFULLSCREEN = 16,
  SM_CYFULLSCREEN = 17,
  SM_CYVSCROLL = 20,
  SM_CXHSCROLL = 21,
  SM_SWAPBUTTON = 23,
  SM_CXSIZE = 30,
  SM_CYSIZE = 31,
  SM_CXFRAME = 32,
  SM_CYFRAME = 33,
  SM_CXDOUBLECLK = 36,
  SM_CYDOUBLECLK = 37,
  SM_CXEDGE = 45,
  SM_CYEDGE = 46,
  SM_CXSMICON = 49,
  SM_CYSMICON = 50,
  SM_CYSMCAPTION = 51,
  SM_CXSMSIZE = 52,
  SM_CYSMSIZE = 53,
  SM_CXMENUSIZE = 54,
  SM_CYMENUSIZE = 55,
  SM_CXDRAG = 68,
  SM_CYDRAG = 69,
  SM_CXMENUCHECK = 71,
  SM_CYMENUCHECK = 72,
};

enum class TSystemFont { Menu, Status, SmallCaption, IconTitle };

namespace sysmetrics {

// The metric; 0 for an index the facade does not know.
int GetSystemMetrics(int index);
QFont SystemFont(TSystemFont font);
// The work area of the monitor nearest to `point`.
QRect MonitorWorkArea(QPoint point);
// Of monitors given by their geometries, the index of the one holding `point`, else of the one
// nearest to it (the first of equals); -1 for none.
int NearestMonitor(QPoint point, const std::vector<QRect>& monitors);

// Fixed classic values (16-pixel scroll bars, 19-pixel menus, DejaVu Sans at 11 pixels) instead
// of the style's: what tests and the program's own numbers assume.
void UseClassicValues(bool classic);
bool UsesClassicValues();

}  // namespace sysmetrics

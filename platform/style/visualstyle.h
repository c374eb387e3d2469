#pragma once
// The visual-style layer: themed drawing of the controls' parts, keyed by the theme class
// (opened from a class list such as "Button" or "Explorer::ToolBar;ToolBar"), the part and the
// state numbers of the published theme schema. Linux has no such layer of its own: the program
// installs one drawn with the running Qt style, tests install a recording fake or none. Without
// an installed layer nothing is themed.
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>

#include "platform/style/color.h"
#include "platform/style/edgeflags.h"

class QPainter;

using HTHEME = std::intptr_t;
using HRESULT = long;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(static_cast<std::int32_t>(0x80004005u));

// The theme classes by number, as the bar framework orders them.
enum TThemeClassId : int {
  tcButton,
  tcClock,
  tcComboBox,
  tcEdit,
  tcExplorerBar,
  tcHeader,
  tcListView,
  tcMenu,
  tcPage,
  tcProgress,
  tcRebar,
  tcScrollBar,
  tcSpin,
  tcStartPanel,
  tcStatus,
  tcTab,
  tcTaskBand,
  tcTaskBar,
  tcToolBar,
  tcToolTip,
  tcTrackBar,
  tcTrayNotify,
  tcTreeView,
  tcWindow,
  tcThemeClassCount
};

// The default class list of a class ("Button" ...).
QString ThemeClassName(TThemeClassId id);
// The class a class list names: its first name that is a known class (case-insensitive, an
// "Application::" prefix ignored); -1 when it names none.
int ThemeClassFromList(const QString& classList);

enum TThemeSize { TS_MIN = 0, TS_TRUE = 1, TS_DRAW = 2 };

class TVisualStyle {
 public:
  virtual ~TVisualStyle() = default;

  virtual bool IsThemeActive() = 0;
  // 0 when the layer has no such class.
  virtual HTHEME OpenThemeData(const QString& classList) = 0;
  virtual HRESULT CloseThemeData(HTHEME theme) = 0;
  virtual HRESULT DrawThemeBackground(HTHEME theme, QPainter& painter, int part, int state,
                                      const QRect& rect, const QRect* clip) = 0;
  // `flags` are DrawText flags (DT_...).
  virtual HRESULT DrawThemeText(HTHEME theme, QPainter& painter, int part, int state,
                                const QString& text, unsigned flags, const QRect& rect) = 0;
  virtual HRESULT DrawThemeEdge(HTHEME theme, QPainter& painter, int part, int state,
                                const QRect& rect, unsigned edge, unsigned flags,
                                QRect* content) = 0;
  virtual HRESULT GetThemeBackgroundContentRect(HTHEME theme, int part, int state,
                                                const QRect& bounds, QRect& content) = 0;
  virtual HRESULT GetThemePartSize(HTHEME theme, int part, int state, const QRect* rect,
                                   TThemeSize kind, QSize& size) = 0;
  virtual HRESULT GetThemeBackgroundRegion(HTHEME theme, int part, int state, const QRect& rect,
                                           QRegion& region) = 0;
  virtual bool IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) = 0;
  virtual HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, TColor& color) = 0;
  virtual HRESULT GetCurrentThemeName(QString& fileName, QString& colorName, QString& sizeName) = 0;
};

// The installed layer (not owned), nullptr for none.
void InstallVisualStyle(TVisualStyle* style);
TVisualStyle* InstalledVisualStyle();
// Counts the installations: what was cached from a layer is stale once this moved on.
unsigned VisualStyleGeneration();

#pragma once
// A visual-style layer for tests: every call is written to `calls` as one line ("open
// Button", "draw 5 1 3 0,0,10,10" ...); answers come from the public fields.
#include <QColor>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/style/visualstyle.h"

class TRecordingVisualStyle : public TVisualStyle {
 public:
  bool active = true;
  QString themeFile = "C:\\WINDOWS\\Resources\\Themes\\Classic\\classic.msstyles";
  QString themeColor = "Standard";
  QString themeSize = "NormalSize";
  std::set<int> missingClasses;  // theme class ids that fail to open
  QSize partSize{13, 13};
  int contentMargin = 2;
  bool partiallyTransparent = false;
  std::map<int, TColor> colors;  // property id -> colour; others fail
  QColor fill{0, 128, 0};        // what DrawThemeBackground paints

  std::vector<std::string> calls;
  std::map<std::string, int> opens;  // class list as given -> times opened
  int openHandles = 0;

  // Calls that start with `prefix`.
  int Count(const std::string& prefix) const;
  // The theme class id behind a handle, -1 for none.
  int ClassOf(HTHEME theme) const;

  bool IsThemeActive() override;
  HTHEME OpenThemeData(const QString& classList) override;
  HRESULT CloseThemeData(HTHEME theme) override;
  HRESULT DrawThemeBackground(HTHEME theme, QPainter& painter, int part, int state,
                              const QRect& rect, const QRect* clip) override;
  HRESULT DrawThemeText(HTHEME theme, QPainter& painter, int part, int state, const QString& text,
                        unsigned flags, const QRect& rect) override;
  HRESULT DrawThemeEdge(HTHEME theme, QPainter& painter, int part, int state, const QRect& rect,
                        unsigned edge, unsigned flags, QRect* content) override;
  HRESULT GetThemeBackgroundContentRect(HTHEME theme, int part, int state, const QRect& bounds,
                                        QRect& content) override;
  HRESULT GetThemePartSize(HTHEME theme, int part, int state, const QRect* rect, TThemeSize kind,
                           QSize& size) override;
  HRESULT GetThemeBackgroundRegion(HTHEME theme, int part, int state, const QRect& rect,
                                   QRegion& region) override;
  bool IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) override;
  HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, TColor& color) override;
  HRESULT GetCurrentThemeName(QString& fileName, QString& colorName, QString& sizeName) override;

 private:
  std::map<HTHEME, int> handles_;
  HTHEME next_ = 100;
};

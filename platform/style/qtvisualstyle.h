#pragma once
// The visual-style layer drawn with the running Qt style: each known (class, part) is one QStyle
// primitive or control, its states become QStyle state flags, sizes and content rectangles come
// from pixelMetric and subElementRect, colours from the palette. The program installs it at
// start (InstallVisualStyle) with the application's style; another style may be given (not
// owned).
#include <map>
#include <vector>

#include "platform/style/visualstyle.h"

// A part the layer draws, with the number of its states (state ids 1..States).
struct TQtThemePart {
  TThemeClassId Class;
  int Part;
  int States;
  const char* Name;
};

class QStyle;

class TQtVisualStyle : public TVisualStyle {
 public:
  explicit TQtVisualStyle(QStyle* style = nullptr) : style_(style) {}

  // Every part the layer knows.
  static const std::vector<TQtThemePart>& Parts();

  bool IsThemeActive() override { return true; }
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
  const TQtThemePart* Find(HTHEME theme, int part) const;

  QStyle* style_;
  std::map<HTHEME, TThemeClassId> handles_;
  HTHEME next_ = 1;
};

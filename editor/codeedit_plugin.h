#pragma once
// A companion of the editor told about painting and about inserted and deleted lines. The editor
// owns the plug-ins added to it and frees them, the last added first, when it is destroyed.
#include <QPainter>
#include <QRect>

class TCodeEditPlugin {
 public:
  virtual ~TCodeEditPlugin() = default;
  // After the text of lines firstLine..lastLine was painted inside rect.
  virtual void AfterPaint(QPainter& painter, const QRect& rect, int firstLine, int lastLine) = 0;
  virtual void LinesInserted(int firstLine, int count) = 0;
  virtual void LinesDeleted(int firstLine, int count) = 0;
};

#pragma once
// The editor's plug-ins: companions told about painting and about inserted and deleted lines,
// and the one plug-in that changes how the buffer is shown (soft word wrap).
#include <QPainter>
#include <QRect>

#include "editor/buffer/types.h"

// A companion told about painting and about inserted and deleted lines. The editor owns the
// plug-ins added to it and frees them, the last added first, when it is destroyed.
class TCodeEditPlugin {
 public:
  virtual ~TCodeEditPlugin() = default;
  // After the text of lines firstLine..lastLine was painted inside rect.
  virtual void AfterPaint(QPainter& painter, const QRect& rect, int firstLine, int lastLine) = 0;
  virtual void LinesInserted(int firstLine, int count) = 0;
  virtual void LinesDeleted(int firstLine, int count) = 0;
};

// What the editor asks of a plug-in that changes how its buffer is shown.
class ICodeEditBufferPlugin {
 public:
  virtual ~ICodeEditBufferPlugin() = default;
  // (display column, line) -> (column, row), all 1-based.
  virtual TDisplayPoint BufferToDisplayPos(const TDisplayPoint& p) const = 0;
  // (column, row) -> (display column, line).
  virtual TDisplayPoint DisplayToBufferPos(const TDisplayPoint& p) const = 0;
  virtual int RowCount() const = 0;
  virtual int GetRowLength(int row) const = 0;
  // The line operations take 0-based indexes and return the change in rows (LinesDeleted: the
  // number of rows removed).
  virtual int LinesInserted(int index, int count) = 0;
  virtual int LinesDeleted(int index, int count) = 0;
  virtual int LinesPut(int index, int count) = 0;
  virtual void DisplayChanged() = 0;
  virtual void Reset() = 0;
};

#pragma once
// An editor shown off screen with plain colours, rendered into an image for pixel checks.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "editor/control/codeedit.h"

class EditorFixture : public testing::Test {
 protected:
  static constexpr TColor kBack = clWhite;
  static constexpr TColor kSelBack = 0x0000FF;  // red
  static constexpr TColor kEdge = 0x00FF00;     // lime

  void SetUp() override {
    edit.resize(640, 400);
    edit.SetColor(kBack);
    edit.SetFontColor(clBlack);
    edit.SelectedColor().SetBackground(kSelBack);
    edit.SelectedColor().SetForeground(clWhite);
    edit.SetRightEdgeColor(kEdge);
    edit.show();
  }

  void SetText(std::string_view text) { edit.Lines().SetTextStr(text); }

  QImage Render() {
    QImage image(edit.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    edit.PaintView(painter, image.rect());
    return image;
  }

  int X(int column) const { return (column - 1) * edit.CharWidth() + edit.TextOffset(); }
  int Y(int row) const { return (row - edit.TopLine()) * edit.LineHeight(); }

  // The background of a cell, sampled on the row's top pixel line, which no glyph reaches.
  QColor CellBack(const QImage& image, int column, int row) const {
    return image.pixelColor(X(column) + edit.CharWidth() / 2, Y(row));
  }
  // Pixels in the rectangle that differ from the colour.
  static int Ink(const QImage& image, const QRect& rect, const QColor& back) {
    int count = 0;
    QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (image.pixelColor(x, y) != back) ++count;
    return count;
  }
  QRect Cell(int column, int row) const {
    return QRect(X(column), Y(row), edit.CharWidth(), edit.LineHeight());
  }

  TCodeEdit edit;
};

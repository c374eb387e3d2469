#pragma once
// The radio-button pictures of every look, state and mark, painted from one pixel-code grid: 0
// outside, 1 and 2 the outer ring's upper-left and lower-right halves, 3 and 4 the inner ring's,
// 5 the body, 6 the dot. Built on first use and again after a system colour change.
#include <QImage>
#include <vector>

#include "look/lfpainter.h"

inline constexpr int kRadioSize = 12;

class TlkRadioButtonImageList {
 public:
  // Codes row by row, kRadioSize by kRadioSize.
  static const std::vector<int>& PixelCodes();
  static int ImageIndexFor(TlkLookAndFeelKind kind, TlkPaintButtonState state, bool checked,
                           bool focused, bool selected);

  bool Empty() const { return images_.empty(); }
  void Clear() { images_.clear(); }
  void Build();
  const QImage& Image(int index) const { return images_[index]; }
  // With backColor clNone or clDefault the picture is drawn masked; else on that colour.
  void PaintImage(TlkPaintCanvas& c, int x, int y, TlkLookAndFeelKind kind,
                  TlkPaintButtonState state, bool checked, bool focused, bool selected,
                  TColor backColor);

 private:
  std::vector<QImage> images_;
};

// The program-wide list, filled whenever it is empty.
TlkRadioButtonImageList& GetRadioButtonImages();

#pragma once
// The frames of one scanned page turned into a packed DIB.
#include <QByteArray>
#include <vector>

namespace twain {

enum class TFrameKind { Gray, Rgb, Red, Green, Blue };

struct TScanFrame {
  TFrameKind kind = TFrameKind::Gray;
  int depth = 8;           // bits per sample: 1, 8 or 16
  int pixelsPerLine = 0;
  int bytesPerLine = 0;    // may hold padding after the pixels
  QByteArray data;         // whole lines; a short last line is dropped
};

// 1-bit grey (1 is black), 8-bit grey with a grey palette, 16-bit samples as their high byte
// (in the machine's byte order, as the scanner sends them), colour as 24 bits; the three
// frames of a three-pass scan are merged. The height is the lines that came. Empty when the
// frames do not make a picture.
QByteArray DibOfFrames(const std::vector<TScanFrame>& frames);

}  // namespace twain

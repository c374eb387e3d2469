#pragma once
// giflib as an independent judge: writes GIF files for our reader and decodes ours.
#include <QByteArray>
#include <QtGui/qrgb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gifjudge {

struct Frame {
  int left = 0, top = 0, width = 1, height = 1;
  bool interlaced = false;
  std::vector<QRgb> localTable;  // empty: the global table
  std::vector<std::uint8_t> indexes;  // width x height, top-down
  // Graphic control block, written when `control` is set.
  bool control = false;
  int delay = 0;  // hundredths
  int disposal = 0;
  int transparent = -1;
};

struct File {
  int width = 1, height = 1;
  std::vector<QRgb> globalTable;  // empty: none
  int background = 0;
  std::vector<Frame> frames;
};

// Reproducible noise below `colors`.
std::vector<std::uint8_t> Noise(int count, int colors, unsigned seed);
// A frame of that size filled with Noise().
Frame NoiseFrame(int width, int height, int colors, unsigned seed);
// A table of `count` distinct colours.
std::vector<QRgb> Table(int count, unsigned seed = 1);

QByteArray Write(const File& file);

struct Decoded {
  bool ok = false;  // DGifSlurp succeeded
  int width = 0, height = 0;
  std::vector<Frame> frames;  // the frames giflib completed (de-interlaced)
  int loopCount = -1;         // from a NETSCAPE2.0 block
  std::vector<std::string> comments;
};
Decoded Read(const QByteArray& file);

}  // namespace gifjudge

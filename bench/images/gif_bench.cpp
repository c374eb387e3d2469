// Our GIF codec beside giflib on the same files: decoding a 2048 x 2048 8-bit image and a
// 100-frame 500 x 500 animation, encoding the 2048 x 2048 image and a flat 4096 x 4096 frame, and
// the animator composing every frame of the animation in turn beside the frames' delays. Our
// decoding also builds each frame's bitmap, which giflib leaves as indexes. Goals: decoding at
// most 1.2 times giflib's time, encoding at most its time (the flat frame 1.5 times), composing a
// frame at most a tenth of its delay.
#include <gif_lib.h>

#include <QApplication>
#include <QBuffer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/support/benchsupport.h"
#include "images/animator/gifanimator.h"
#include "images/gif/gifimage.h"
#include "tests/images/gif_judge.h"

namespace {

// Smooth bands with noise: compresses like a real picture.
std::vector<std::uint8_t> PhotoIndexes(int width, int height, unsigned seed) {
  const std::vector<std::uint8_t> noise = gifjudge::Noise(width * height, 6, seed);
  std::vector<std::uint8_t> v(static_cast<std::size_t>(width) * std::size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
      v[i] =
          std::uint8_t(int(127 + 100 * std::sin(x / 90.0 + seed) * std::cos(y / 70.0)) + noise[i]);
    }
  return v;
}

// A square file of one frame of the indexes, under a 256-colour table.
gifjudge::File OneFrame(int size, std::vector<std::uint8_t> indexes) {
  gifjudge::File file;
  file.width = file.height = size;
  file.globalTable = gifjudge::Table(256);
  gifjudge::Frame f;
  f.width = f.height = size;
  f.indexes = std::move(indexes);
  file.frames.push_back(f);
  return file;
}

gifjudge::File Large() { return OneFrame(2048, PhotoIndexes(2048, 2048, 1)); }

// One long run of a single colour: the hardest case for the encoder's hash table.
gifjudge::File Flat() {
  return OneFrame(4096, std::vector<std::uint8_t>(std::size_t(4096) * 4096, 7));
}

gifjudge::File Animation() {
  gifjudge::File file;
  file.width = file.height = 500;
  file.globalTable = gifjudge::Table(256);
  for (int i = 0; i < 100; ++i) {
    gifjudge::Frame f;
    f.width = f.height = i % 3 ? 300 : 500;
    f.left = f.top = i % 3 ? 100 : 0;
    f.indexes = PhotoIndexes(f.width, f.height, unsigned(i));
    f.control = true;
    f.delay = 4;
    f.disposal = i % 4 == 3 ? 2 : 1;
    f.transparent = i % 3 ? 0 : -1;
    file.frames.push_back(f);
  }
  return file;
}

const QByteArray& LargeFile() {
  static const QByteArray bytes = gifjudge::Write(Large());
  return bytes;
}

const QByteArray& AnimationFile() {
  static const QByteArray bytes = gifjudge::Write(Animation());
  return bytes;
}

void OursDecode(const QByteArray& file) {
  gif::TGIFImage picture;
  picture.ReadGIF(file, false);
  for (int i = 0; i < picture.FrameCount(); ++i)
    if (picture.FrameAt(i).FrameBitmap().Empty()) std::abort();
}

void GiflibDecode(const QByteArray& file) {
  struct In {
    const QByteArray* bytes;
    int pos;
  };
  In in{&file, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(
      &in,
      [](GifFileType* g, GifByteType* out, int n) {
        auto* src = static_cast<In*>(g->UserData);
        n = std::min(n, int(src->bytes->size()) - src->pos);
        std::memcpy(out, src->bytes->constData() + src->pos, std::size_t(n));
        src->pos += n;
        return n;
      },
      &error);
  if (!gif || DGifSlurp(gif) != GIF_OK) std::abort();
  DGifCloseFile(gif, &error);
}

// The file's one frame as a bitmap.
pictures::TBitmap BitmapOf(const gifjudge::File& file) {
  const int width = file.width, height = file.height;
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorTable(QVector<QRgb>(file.globalTable.begin(), file.globalTable.end()));
  for (int y = 0; y < height; ++y)
    std::memcpy(image.scanLine(y),
                file.frames[0].indexes.data() + std::size_t(y) * std::size_t(width),
                std::size_t(width));
  return pictures::TBitmap(image);
}

// Encodes the bitmap as a picture made from it.
void OursEncode(const pictures::TBitmap& bitmap) {
  gif::TGIFImage picture;
  picture.Assign(bitmap);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  picture.WriteGIF(buffer, false);
  if (out.isEmpty()) std::abort();
}

constexpr int kRounds = 5;
constexpr double kDecodingGoal = 1.2;

void CompareDecoding(const char* what, const QByteArray& file) {
  bench::PrintCheckedMillisRow(
      what,
      bench::Compare(
          bench::RunWarm, kRounds, [&] { OursDecode(file); }, [&] { GiflibDecode(file); }),
      kDecodingGoal);
}

void CompareEncoding(const char* what, const gifjudge::File& file, double goal) {
  const pictures::TBitmap bitmap = BitmapOf(file);
  bench::PrintCheckedMillisRow(what,
                               bench::Compare(
                                   bench::RunWarm, kRounds, [&] { OursEncode(bitmap); },
                                   [&] {
                                     if (gifjudge::Write(file).isEmpty()) std::abort();
                                   }),
                               goal);
}

// Composing every frame of the animation once, beside the sum of the frames' delays.
void CompareComposing() {
  gif::TGIFImage picture;
  picture.ReadGIF(AnimationFile(), false);
  gifctrl::TAuxGIFAnimator animator;
  animator.SetImage(picture);
  for (int i = 0; i < picture.FrameCount(); ++i) animator.Image().FrameAt(i).FrameBitmap();
  gif::OptionalColor transparent;
  animator.ComposeFrame(0, transparent);
  const bench::TRun run = bench::RunWarm([&] {
    for (int i = 1; i <= picture.FrameCount(); ++i)
      if (animator.ComposeFrame(i % picture.FrameCount(), transparent).isNull()) std::abort();
  });
  const double delays = 0.04 * picture.FrameCount();  // each frame shows for 4 hundredths
  const char* what = "compose every frame of the animation";
  bench::PrintRow(what, bench::Millis(run.seconds), bench::Millis(delays), run.seconds / delays);
  bench::CheckGoal(what, run.seconds / delays, 0.1);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::PrintTitle("GIF, warm", "giflib; for composing, the frames' delays");
  CompareDecoding("decode 2048 x 2048 picture", LargeFile());
  CompareDecoding("decode 100-frame 500 x 500 animation", AnimationFile());
  CompareEncoding("encode 2048 x 2048 picture", Large(), 1);
  CompareEncoding("encode flat 4096 x 4096 frame", Flat(), 1.5);
  CompareComposing();
  return bench::GoalsExitCode();
}

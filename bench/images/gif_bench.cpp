// Our GIF codec beside giflib on the same files: decoding a 2048 x 2048 8-bit image and a
// 100-frame 500 x 500 animation, encoding the 2048 x 2048 image and a flat 4096 x 4096 frame, and
// the animator composing the next frame of the animation. Run with --benchmark_repetitions=5 and
// compare the medians. Fails (exit 1) when the flat frame takes more than 1.5 times giflib's time.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <QApplication>
#include <QBuffer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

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

void OursDecode(benchmark::State& state, const QByteArray& file) {
  for (auto _ : state) {
    gif::TGIFImage picture;
    picture.ReadGIF(file, false);
    for (int i = 0; i < picture.FrameCount(); ++i)
      benchmark::DoNotOptimize(picture.FrameAt(i).FrameBitmap());
  }
}

void GiflibDecode(benchmark::State& state, const QByteArray& file) {
  struct In {
    const QByteArray* bytes;
    int pos;
  };
  for (auto _ : state) {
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
    DGifSlurp(gif);
    benchmark::DoNotOptimize(gif->SavedImages);
    DGifCloseFile(gif, &error);
  }
}

void BM_DecodeLarge_Ours(benchmark::State& state) { OursDecode(state, LargeFile()); }
void BM_DecodeLarge_Giflib(benchmark::State& state) { GiflibDecode(state, LargeFile()); }
void BM_DecodeAnimation_Ours(benchmark::State& state) { OursDecode(state, AnimationFile()); }
void BM_DecodeAnimation_Giflib(benchmark::State& state) { GiflibDecode(state, AnimationFile()); }

// Encodes the file's one frame as a picture made from its bitmap.
void OursEncode(benchmark::State& state, const gifjudge::File& file) {
  const int width = file.width, height = file.height;
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorTable(QVector<QRgb>(file.globalTable.begin(), file.globalTable.end()));
  for (int y = 0; y < height; ++y)
    std::memcpy(image.scanLine(y),
                file.frames[0].indexes.data() + std::size_t(y) * std::size_t(width),
                std::size_t(width));
  const pictures::TBitmap bitmap(image);
  for (auto _ : state) {
    gif::TGIFImage picture;
    picture.Assign(bitmap);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    picture.WriteGIF(buffer, false);
    benchmark::DoNotOptimize(out.data());
  }
}

void GiflibEncode(benchmark::State& state, const gifjudge::File& file) {
  for (auto _ : state) benchmark::DoNotOptimize(gifjudge::Write(file));
}

void BM_EncodeLarge_Ours(benchmark::State& state) { OursEncode(state, Large()); }
void BM_EncodeLarge_Giflib(benchmark::State& state) { GiflibEncode(state, Large()); }
void BM_EncodeFlat_Ours(benchmark::State& state) { OursEncode(state, Flat()); }
void BM_EncodeFlat_Giflib(benchmark::State& state) { GiflibEncode(state, Flat()); }

void BM_ComposeNextFrame(benchmark::State& state) {
  gif::TGIFImage picture;
  picture.ReadGIF(AnimationFile(), false);
  gifctrl::TAuxGIFAnimator animator;
  animator.SetImage(picture);
  for (int i = 0; i < picture.FrameCount(); ++i) animator.Image().FrameAt(i).FrameBitmap();
  gif::OptionalColor transparent;
  animator.ComposeFrame(0, transparent);
  int next = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(animator.ComposeFrame(next, transparent).constBits());
    next = next + 1 == picture.FrameCount() ? 0 : next + 1;
  }
}

BENCHMARK(BM_DecodeLarge_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLarge_Giflib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAnimation_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAnimation_Giflib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLarge_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLarge_Giflib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeFlat_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeFlat_Giflib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeNextFrame)->Unit(benchmark::kMicrosecond);

// The console rows, and the time per iteration of every run kept by benchmark name.
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
  }
  // The median time of the benchmark's runs; 0 when it did not run.
  double Median(const std::string& name) {
    std::vector<double>& times = times_[name];
    if (times.empty()) return 0;
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    return times[times.size() / 2];
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.Median("BM_EncodeFlat_Ours"),
               giflib = reporter.Median("BM_EncodeFlat_Giflib");
  if (ours == 0 || giflib == 0) return 0;
  const double ratio = ours / giflib;
  std::printf("flat 4096 x 4096 frame encoded in %.3g times giflib's time (goal: at most 1.5)\n",
              ratio);
  return ratio > 1.5 ? 1 : 0;
}

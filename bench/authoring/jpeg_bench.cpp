// The optimizer's JPEG conversion of a 4000 x 3000 photo at quality 75 against the same libjpeg
// in the process: QImage::save as JPEG at quality 75 to a file beside ours. Goal: at most 1.3
// times its time.
#include <QImage>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "authoring/imageopt/pictureconvert.h"
#include "bench/support/benchsupport.h"
#include "platform/files/files.h"

namespace {

constexpr double kGoal = 1.3;

// Smooth light with fine grain, like a photo: neither flat nor pure noise.
QImage Photo() {
  QImage image(4000, 3000, QImage::Format_RGB32);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> grain(-12, 12);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const double light = 0.5 + 0.5 * std::sin(x / 300.0) * std::cos(y / 200.0);
      row[x] = qRgb(std::clamp(int(220 * light) + grain(random), 0, 255),
                    std::clamp(int(160 * light + 40) + grain(random), 0, 255),
                    std::clamp(int(100 + 80 * std::sin((x + y) / 90.0)) + grain(random), 0, 255));
    }
  }
  return image;
}

}  // namespace

int main() {
  const std::string folder = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             "/bp-jpeg-bench-" + std::to_string(::getpid());
  std::system(("mkdir -p " + folder).c_str());
  const QImage photo = Photo();
  const std::string ours = files::FromNative(folder + "/ours.jpg");
  const QString reference = QString::fromStdString(folder + "/reference.jpg");
  TConvertSettings settings;
  settings.Quality = 75;
  const bench::TPair pair = bench::Compare(
      bench::RunWarm, 5, [&] { ConvertPicture(photo, settings, ours); },
      [&] {
        if (!photo.save(reference, "JPEG", 75)) std::abort();
      });
  bench::PrintTitle("JPEG at quality 75, 4000 x 3000 photo", "QImage::save as JPEG, quality 75");
  bench::PrintCheckedMillisRow("convert", pair, kGoal);
  std::system(("rm -rf " + folder).c_str());
  return bench::GoalsExitCode();
}

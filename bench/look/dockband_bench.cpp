// Filling a 1920 x 26 Office-2003 dock band (the dock colours' horizontal gradient) through the
// drawing kit beside a QLinearGradient of the same colours, both into an image. Goal: not slower
// than the QLinearGradient.
#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdlib>

#include "bench/support/benchsupport.h"
#include "look/office11colors.h"
#include "look/office11drawing.h"
#include "platform/style/syscolors.h"

namespace {

constexpr int kWidth = 1920, kHeight = 26, kFills = 500;
constexpr double kGoal = 1.0;

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setPalette(ClassicPalette());
  RetainOffice11Resources();
  const TColor from = Office11Colors().DockColor1, to = Office11Colors().DockColor2;
  QImage ours(kWidth, kHeight, QImage::Format_RGB32), reference(ours);
  QLinearGradient gradient(0, 0, kWidth, 0);
  gradient.setColorAt(0, ColorToQColor(from));
  gradient.setColorAt(1, ColorToQColor(to));
  const bench::TPair pair = bench::Compare(
      bench::RunWarm, 15,
      [&] {
        QPainter painter(&ours);
        TDC dc(painter);
        for (int i = 0; i < kFills; ++i)
          FillGradientRect(dc, {0, 0, kWidth, kHeight}, from, to, true);
      },
      [&] {
        QPainter painter(&reference);
        for (int i = 0; i < kFills; ++i) painter.fillRect(reference.rect(), gradient);
      });
  bench::PrintTitle("Office-2003 dock band 1920 x 26", "QLinearGradient");
  bench::PrintMillisRow("500 gradient fills", pair);
  bench::CheckGoal("gradient fills", pair.ratio, kGoal);
  ReleaseOffice11Resources();
  return bench::GoalsExitCode();
}

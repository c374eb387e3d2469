// The image optimizer's PNG modes on a picture with see-through pixels, read back by Qt's reader:
// every mode that keeps colours keeps the alpha, and a uniform alpha scales it.
#include <gtest/gtest.h>

#include <QImageReader>
#include <map>

#include "authoring/imageopt/pictureconvert.h"
#include "platform/files/files.h"
#include "tests/authoring/authoring_fixture.h"
#include "tests/support/test_env.h"

namespace {

// A picture whose columns have the alphas 255, 128 and 0, each column its own colour.
QImage SeeThrough() {
  QImage image(30, 10, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y,
                     x < 10   ? qRgba(200, 40, 40, 255)
                     : x < 20 ? qRgba(40, 200, 40, 128)
                              : qRgba(40, 40, 200, 0));
  return image;
}

using SaidRightImageOptimizer = AuthoringTest;

TEST_F(SaidRightImageOptimizer, PngModesKeepThePicturesAlpha) {
  const std::string target = testenv::FreshDir("optimizer-alpha") + "picture.png";
  struct Case {
    TPngMode mode;
    int alpha;
    std::map<int, int> alphas;  // column -> alpha read back
  };
  const Case cases[] = {
      {TPngMode::Medium, 255, {{0, 255}, {15, 128}, {25, 0}}},
      {TPngMode::High, 255, {{0, 255}, {15, 128}, {25, 0}}},
      {TPngMode::Photo, 255, {{0, 255}, {15, 128}, {25, 0}}},
      // A uniform alpha makes the picture that translucent: see-through stays see-through.
      {TPngMode::High, 128, {{0, 128}, {15, 64}, {25, 0}}},
      {TPngMode::Photo, 128, {{0, 128}, {15, 64}, {25, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " alpha " << c.alpha);
    TConvertSettings settings;
    settings.Jpeg = false;
    settings.Mode = c.mode;
    settings.Alpha = c.alpha;
    ConvertPicture(SeeThrough(), settings, target);
    QImageReader reader(QString::fromStdString(files::ToNative(target)));
    const QImage written = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(written.isNull());
    for (const auto& [x, alpha] : c.alphas) {
      EXPECT_EQ(qAlpha(written.pixel(x, 5)), alpha) << "column " << x;
      if (alpha > 0) {
        EXPECT_NEAR(qRed(written.pixel(x, 5)), x < 10 ? 200 : 40, 8) << "column " << x;
      }
    }
  }
}

}  // namespace

/*
 * Compares a drawn image with its stored PNG pixel by pixel, or stores the drawn one when
 * BP_UPDATE_GOLDEN is 1. ExpectGolden brings both images to one format and lets DiffImage decide:
 * an empty result means equal, anything else is saved beside the drawn image and fails the test.
 * FusionThemes installs a visual style for its lifetime, so images drawn meanwhile use it.
 */
#include "tests/bars/golden_images.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStyle>
#include <QStyleFactory>

#include "look/thememanager.h"
#include "platform/style/qtvisualstyle.h"

namespace {

// Differing pixels in red over a faded copy of `expected`; empty when the images are equal.
QImage DiffImage(const QImage& expected, const QImage& actual) {
  // Pixels of images of different sizes cannot be paired, so the drawn image itself serves as the
  // diff.
  if (expected.size() != actual.size()) return actual;
  QImage diff = expected.convertToFormat(QImage::Format_RGB32);
  bool differs = false;
  for (int y = 0; y < diff.height(); ++y)
    for (int x = 0; x < diff.width(); ++x) {
      const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
      differs |= e != a;
      // Halving the gray and adding 128 keeps equal pixels between 128 (black) and 255 (white),
      // pale enough for the red ones to stand out.
      diff.setPixel(x, y,
                    e != a ? qRgb(255, 0, 0)
                           : qRgb(128 + qGray(e) / 2, 128 + qGray(e) / 2, 128 + qGray(e) / 2));
    }
  return differs ? diff : QImage();
}

}  // namespace

void ExpectGolden(const QImage& sheet, const QString& name) {
  const QString path = QString(BP_BARS_GOLDEN_DIR) + "/" + name + ".png";
  if (qEnvironmentVariableIntValue("BP_UPDATE_GOLDEN") == 1) {
    ASSERT_TRUE(sheet.save(path)) << path.toStdString();
    return;
  }
  const QImage expected(path);
  ASSERT_FALSE(expected.isNull()) << "missing " << path.toStdString();
  // Both sides go to RGB32, so a PNG read back in another pixel format still compares equal.
  const QImage diff = DiffImage(expected.convertToFormat(QImage::Format_RGB32),
                                sheet.convertToFormat(QImage::Format_RGB32));
  if (diff.isNull()) return;
  const QString out = QDir::current().filePath(name);
  sheet.save(out + ".actual.png");
  diff.save(out + ".diff.png");
  ADD_FAILURE() << name.toStdString() << " differs from its golden image; see " << out.toStdString()
                << ".diff.png";
}

FusionThemes::FusionThemes()
    : fusion_(QStyleFactory::create("Fusion")),
      layer_(std::make_unique<TQtVisualStyle>(fusion_.get())) {
  EXPECT_TRUE(fusion_);
  InstallVisualStyle(layer_.get());
  // Theme handles opened under the previous style are closed, so that later drawing opens them
  // anew from this one.
  CloseAllThemeHandles();
}

FusionThemes::~FusionThemes() {
  CloseAllThemeHandles();
  // The layer is uninstalled before the members are destroyed; layer_ then goes before fusion_,
  // whose pointer it was given.
  InstallVisualStyle(nullptr);
}

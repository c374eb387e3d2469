// Plays a transparent animated GIF in a 304 x 131 animator over a coloured panel. The picture is
// built from bitmaps, written as a GIF file and read back.
#include <QApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QLabel>
#include <QWidget>

#include "images/animator/gifanimator.h"
#include "images/gif/gifimage.h"

namespace {

constexpr QRgb kKey = 0xFFFF00FF;

// A ring moving to the right over a striped bar, with the key colour around them.
QImage Frame(int step) {
  QImage image(200, 100, QImage::Format_Indexed8);
  image.setColorTable({kKey, qRgb(220, 40, 40), qRgb(30, 60, 200), qRgb(250, 220, 40)});
  image.fill(0);
  for (int y = 40; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if ((x / 10 + step) % 2) image.setPixel(x, y, 2);
  const int cx = 25 + step * 18, cy = 50;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d < 24 * 24 && d > 12 * 12) image.setPixel(x, y, 1);
      if (d <= 6 * 6) image.setPixel(x, y, 3);
    }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath("ring.gif");
  {
    gif::TGIFImage picture;
    for (int step = 0; step < 9; ++step) {
      picture.AddFrame(pictures::TBitmap(Frame(step)));
      gif::TGIFFrame& frame = picture.FrameAt(step);
      frame.keyColor = kKey;
      frame.delayMs = 250;
      frame.disposal = 2;
    }
    picture.loopEnabled = true;
    picture.loopCount = 0;
    picture.SaveToFile(path);
  }

  QWidget window;
  window.setWindowTitle("GIF animator");
  auto* layout = new QVBoxLayout(&window);
  auto* label = new QLabel("Preview ");
  layout->addWidget(label);
  auto* box = new QWidget;
  box->setFixedSize(304, 131);
  box->setAutoFillBackground(true);
  QPalette colours = box->palette();
  colours.setColor(QPalette::Window, QColor(90, 170, 110));
  box->setPalette(colours);
  layout->addWidget(box);

  auto* animator = new gifctrl::TAuxGIFAnimator(box);
  animator->SetAutoSize(true);
  animator->SetStretch(false);
  animator->Image().LoadFromFile(path);
  label->setText(QString("Preview %1 x %2").arg(animator->Image().Width()).arg(animator->Image().Height()));
  animator->show();
  animator->SetAnimate(true);
  window.move(0, 0);
  window.show();
  return app.exec();
}

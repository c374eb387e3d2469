// Shows an RGBA, a palette-with-tRNS and a grey PNG picture over a checker pattern. The pictures
// are written as PNG files and read back through the picture registry.
#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "images/picture/formats.h"
#include "images/png/chunkihdr.h"
#include "images/png/pngpicture.h"

namespace {

// Side of each picture in pixels. The fills below scale by it, and the window is laid out in steps
// of this plus a gap of 20.
constexpr int kSize = 160;

// Colours come from a 24-bit bitmap and alpha is added afterwards. Alpha rises with x from 0 to
// 159 * 255 / 160 = 253, so the checker shows through on the left and almost vanishes on the
// right.
std::unique_ptr<png::TPNGPicture> RgbaPicture() {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) image.setPixel(x, y, qRgb(x * 255 / kSize, 60, y * 255 / kSize));
  auto picture = std::make_unique<png::TPNGPicture>();
  picture->CopyFromBitmapHandle(pictures::TBitmap(image, pictures::TPixelFormat::pf24bit), false, 0);
  // Comes before the loop, which writes through the alpha rows this creates.
  picture->AddAlphaChannel();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) picture->GetAlphaRow(y)[x] = std::uint8_t(x * 255 / kSize);
  return picture;
}

// A disc of coloured squares on white. White is passed as the transparent colour, so the checker
// should show around the disc.
std::unique_ptr<png::TPNGPicture> PalettePicture() {
  QImage image(kSize, kSize, QImage::Format_Indexed8);
  image.setColorTable({qRgb(255, 255, 255), qRgb(200, 30, 30), qRgb(30, 160, 30), qRgb(30, 30, 200)});
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int dx = x - kSize / 2, dy = y - kSize / 2;
      const int r = dx * dx + dy * dy;
      // Outside radius 75 the index is 0, white. Inside, squares of 20 pixels cycle through 1 to
      // 3: the centre (80, 80) gives 1 + (4 + 4) % 3 = 3, blue.
      image.setPixel(x, y, r > 75 * 75 ? 0 : uint(1 + (x / 20 + y / 20) % 3));
    }
  auto picture = std::make_unique<png::TPNGPicture>();
  picture->CopyFromBitmapHandle(pictures::TBitmap(image, pictures::TPixelFormat::pf8bit), true,
                                qRgb(255, 255, 255));
  return picture;
}

// Builds the picture chunk by chunk instead of from a bitmap, in the order a PNG needs: IHDR,
// IDAT, IEND.
std::unique_ptr<png::TPNGPicture> GreyPicture() {
  auto picture = std::make_unique<png::TPNGPicture>();
  png::TPNGList& chunks = picture->Chunks();
  auto* ihdr = static_cast<png::TChunkIHDR*>(chunks.Add(png::MakeChunkForType(picture.get(), "IHDR")));
  // Size, then 8 bits per sample and colour type 0, grey. It is set before AllocateImage, and the
  // rows are filled only after that call.
  ihdr->header = {kSize, kSize, 8, 0, 0, 0, 0};
  ihdr->AllocateImage();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) ihdr->image.Row(y)[x] = std::uint8_t((x + y) * 255 / (2 * kSize));
  chunks.Add(png::MakeChunkForType(picture.get(), "IDAT"));
  chunks.Add(png::MakeChunkForType(picture.get(), "IEND"));
  return picture;
}

class Showcase : public QWidget {
 public:
  explicit Showcase(std::vector<std::unique_ptr<pictures::TGraphic>> pictures)
      : pictures_(std::move(pictures)) {
    setWindowTitle("PNG pictures");
    // Three pictures give 40 + 3 * 180 = 580 by 200 pixels.
    resize(40 + int(pictures_.size()) * (kSize + 20), kSize + 40);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (int y = 0; y < height(); y += 10)
      for (int x = 0; x < width(); x += 10)
        painter.fillRect(x, y, 10, 10, (x / 10 + y / 10) % 2 ? QColor(90, 90, 90) : QColor(220, 220, 220));
    int left = 20;
    for (const auto& picture : pictures_) {
      picture->Draw(painter, QRect(left, 20, picture->Width(), picture->Height()));
      left += kSize + 20;
    }
  }

 private:
  std::vector<std::unique_ptr<pictures::TGraphic>> pictures_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  std::vector<std::unique_ptr<pictures::TGraphic>> shown;
  int n = 0;
  for (auto& picture : {RgbaPicture(), PalettePicture(), GreyPicture()}) {
    const QString path = dir.filePath(QString("p%1.png").arg(n++));
    picture->SaveToFile(path);
    // What is shown comes from the file, not from the picture in memory, so both the writer and
    // the reader are exercised.
    shown.push_back(pictures::LoadPicture(path));
  }
  Showcase window(std::move(shown));
  window.move(0, 0);
  window.show();
  // An optional first argument closes the window after that many milliseconds. Text that is no
  // number counts as 0 and quits as soon as the event loop runs.
  if (argc > 1) QTimer::singleShot(QString(argv[1]).toInt(), &app, &QApplication::quit);
  return app.exec();
}

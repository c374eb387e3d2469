// Reads a GIF stream, decodes every frame, composes each shown frame as the animator does and
// writes the picture again.
#include <QApplication>
#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "images/animator/gifanimator.h"
#include "images/gif/gifimage.h"
#include "images/png/imagebuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int argc = 1;
  static char name[] = "gif_fuzzer";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    png::SetImageBufferLimit(std::size_t(4) << 20);
    return new QApplication(argc, argv);
  }();
  (void)app;
  try {
    gif::TGIFImage picture;
    picture.ReadGIF(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), false);
    if (picture.LogicalWidth() * std::int64_t(picture.LogicalHeight()) > (std::int64_t(1) << 20))
      return 0;
    gifctrl::TAuxGIFAnimator animator;
    animator.SetImage(picture);
    gif::OptionalColor transparent;
    for (int i = 0; i < animator.Image().FrameCount(); ++i) {
      animator.Image().FrameAt(i).FrameBitmap();
      animator.ComposeFrame(i, transparent);
    }
    QByteArray saved;
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    if (picture.FrameCount() > 0) picture.WriteGIF(out, false);
  } catch (const std::exception&) {
    // A refused file is a right answer; only crashes and leaks count.
  }
  return 0;
}

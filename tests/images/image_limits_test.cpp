// The picture limit: how many pixels a PNG or a GIF frame may have, refused with a clear error
// before anything large is allocated; sizes a GIF cannot hold are refused rather than cut.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QBuffer>
#include <fstream>

#include "images/gif/gifmessages.h"
#include "images/picture/graphicerrors.h"
#include "images/png/imagebuffer.h"
#include "images/png/pngerrors.h"
#include "tests/images/gif_test_util.h"
#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

// Runs fn with the address space capped at what the process holds now plus `extra` bytes.
template <class Fn>
void WithLittleMemory(std::size_t extra, Fn fn) {
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
  rlimit capped = saved;
  capped.rlim_cur = rlim_t(pages * std::size_t(sysconf(_SC_PAGESIZE)) + extra);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
  fn();
  setrlimit(RLIMIT_AS, &saved);
}

// 41 bytes: a four-colour screen and a 32768 x 32768 frame with three pixels of data.
QByteArray HugeFrameGif() {
  const std::vector<QRgb> table = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0),
                                   qRgb(0, 0, 255)};
  return giftest::Header(32768, 32768, 0x81) + giftest::ColorTable(table) +
         giftest::ImageBlock(0, 0, 32768, 32768, 0, giftest::LiteralLzw({1, 2, 3}, 2)) + ";";
}

TEST(ImageLimits, HugeGifFrameFailsFastInLittleMemory) {
  const QByteArray file = HugeFrameGif();
  ASSERT_EQ(file.size(), 41);
  std::string error = "read";
  WithLittleMemory(std::size_t(128) << 20, [&] {
    try {
      giftest::Read(file);
    } catch (const std::exception& e) {
      error = e.what();
    }
  });
  EXPECT_EQ(error, gif::msg::kFrameTooLarge);
}

// The bound follows the picture limit: a quarter of its bytes in pixels.
TEST(ImageLimits, PixelCountsAgainstTheBound) {
  const std::size_t limit = png::ImageBufferLimit();
  png::SetImageBufferLimit(std::size_t(4) << 20);
  struct Case {
    int width, height;
    bool fits;
  };
  for (const Case c : {Case{1024, 1024, true}, Case{1025, 1024, false}, Case{1 << 20, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const std::string pngError = [&] {
      try {
        pngtest::ReadPicture(pngtest::GreyFile(c.width, c.height));
        return std::string();
      } catch (const std::exception& e) {
        return std::string(e.what());
      }
    }();
    EXPECT_EQ(pngError, c.fits ? "" : png::msg::kSizeExceeds);
    const int gifWidth = std::min(c.width, 65535);
    const QByteArray gif =
        giftest::Header(gifWidth, c.height, 0x80) + giftest::ColorTable({0, 0xFFFFFF}) +
        giftest::ImageBlock(0, 0, gifWidth, c.height, 0, giftest::LiteralLzw({1}, 2)) + ";";
    if (c.fits) {
      EXPECT_NO_THROW(giftest::Read(gif));
    } else {
      EXPECT_THROW(giftest::Read(gif), pictures::EInvalidGraphicOperation);
    }
  }
  png::SetImageBufferLimit(limit);
}

// Widths above 65535 are read as libpng reads them.
TEST(ImageLimits, PngWiderThanSixteenBitsReads) {
  for (auto [width, height] : {std::pair{70000, 2}, {3, 70000}}) {
    const QByteArray file = judge::Write(judge::RandomFixture(width, height, 0, 1, 5));
    auto ours = pngtest::ReadPicture(file);
    EXPECT_EQ(pngtest::OurSamples(*ours), judge::Read(file).rows);
    EXPECT_EQ(judge::Read(pngtest::WritePicture(*ours)).rows, judge::Read(file).rows);
  }
}

// A GIF holds sizes and positions in 16 bits: larger ones refuse to be written.
TEST(ImageLimits, GifSizesBeyondSixteenBitsAreNotCut) {
  QImage image(1000, 2, QImage::Format_Indexed8);
  image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  image.fill(1);
  gif::TGIFImage picture;
  picture.Assign(pictures::TBitmap(image));
  EXPECT_NO_THROW(giftest::Write(picture));
  picture.FrameAt(0).frameLeft = 65000;
  picture.RecalcLogicalSize();
  try {
    giftest::Write(picture);
    ADD_FAILURE() << "written";
  } catch (const pictures::EInvalidGraphicOperation& e) {
    EXPECT_STREQ(e.what(), gif::msg::kSizeOver16Bits);
  }
}

}  // namespace

// A tiny damaged file whose header claims a huge picture is shown from the rows its data can
// hold: read in a fresh process under a 512 MB address-space limit.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "images/picture/shownpicture.h"
#include "tests/images/gif_test_util.h"
#include "tests/images/png_test_util.h"
#include "tests/support/fresh_child.h"
#include "tests/support/sanitized.h"

namespace {

// A whole 16384 x 16384 picture at 4 bytes a pixel takes 1 GiB, twice this limit, so a reader that
// allocates what the header claims cannot succeed in the child.
constexpr rlim_t kAddressSpace = rlim_t(512) << 20;

// A 16384 x 16384 RGBA PNG whose data holds one row.
QByteArray HugePng(int interlace = 0) {
  // One filter byte and 65536 equal sample bytes make one of the 16384 rows. The repetition is
  // what lets it deflate far enough for the size check in the test.
  const QByteArray row = QByteArray(1, 0) + QByteArray(16384 * 4, char(0x7F));
  return pngtest::Signature() + pngtest::Ihdr(16384, 16384, 8, 6, interlace) +
         pngtest::Chunk("IDAT", pngtest::Deflate(row)) + pngtest::Chunk("IEND", {});
}

// A GIF of 16384 x 16384 frames of 3 pixels each.
QByteArray HugeGif(int frames, int packed = 0) {
  // The flag 0x80 announces a global table of two entries, which must match the two colours that
  // follow.
  QByteArray file = giftest::Header(16384, 16384, 0x80) +
                    giftest::ColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  // At one byte a pixel a frame would fill 256 MiB, so 20 of them claim 5 GiB from a few hundred
  // bytes.
  for (int i = 0; i < frames; ++i)
    file += giftest::GraphicControl(1, 0, 0) +
            giftest::ImageBlock(0, 0, 16384, 16384, packed, giftest::LiteralLzw({0, 1, 1}, 2));
  return file + ";";
}

TEST(HugeHeaderPreview, TinyDamagedFilesShowTheRowsTheyHold) {
#ifdef BP_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
  struct Case {
    const char* name;
    QByteArray file;
    // False means that the preview must come back as a null image, as for both interlaced files
    // here.
    bool shown;
  };
  const Case cases[] = {
      {"PNG", HugePng(), true},
      {"GIF", HugeGif(1), true},
      {"GIF of 20 such frames", HugeGif(20), true},
      {"interlaced PNG", HugePng(1), false},
      {"interlaced GIF", HugeGif(1, 0x40), false},
  };
  QTemporaryDir dir;
  int step = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(c.file.size(), 500);
    QFile file(dir.filePath("huge"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.file);
    file.close();
    // The checks run inside the child, so their outcome comes back as text: an empty string means
    // success, anything else is the message the parent reports.
    const std::string result = freshchild::RunStep(
        step++,
        [&]() -> std::string {
          const pictures::TShownPicture shown = pictures::ReadShownPicture(file.fileName());
          if (!c.shown) return shown.image.isNull() ? "" : "shown, not refused";
          if (shown.image.isNull()) return "refused";
          if (!shown.damaged) return "not flagged as damaged";
          // The width must stay as claimed while the height shrinks to the rows present. The bound
          // of 64 leaves some slack above the single row of data.
          if (shown.image.width() != 16384 || shown.image.height() > 64)
            return "shown at " + std::to_string(shown.image.width()) + " x " +
                   std::to_string(shown.image.height());
          return "";
        },
        {kAddressSpace});
    EXPECT_EQ(result, "");
  }
}

}  // namespace

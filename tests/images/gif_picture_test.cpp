// The GIF picture: graphic control rules, sizes, copies, messages, the clipboard and the
// registry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>

#include "images/gif/gifmessages.h"
#include "images/picture/formats.h"
#include "images/picture/graphicerrors.h"
#include "images/picture/qtpicture.h"
#include "images/png/imagebuffer.h"
#include "tests/images/gif_judge.h"
#include "tests/images/gif_test_util.h"

namespace {

using pictures::EInvalidGraphicOperation;

// Entry i is the colour of palette index i in the files built below, so index 2 shows as green and
// index 3 as blue.
const std::vector<QRgb> kTable = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

// The pixels are 0, 1 over 2, 3, so each table entry appears once. The packed byte 0x81 declares a
// global table of 4 entries and must keep matching kTable. Extensions go between the table and the
// image, where a graphic control block applies to the frame after it. A width of 0 changes only
// the descriptor; the four coded pixels stay.
QByteArray TwoByTwo(const QByteArray& extensions, int width = 2) {
  return giftest::Header(2, 2, 0x81) + giftest::ColorTable(kTable) + extensions +
         giftest::ImageBlock(0, 0, width, 2, 0, giftest::LiteralLzw({0, 1, 2, 3}, 2)) + ";";
}

// Bit 0 of the packed byte tells whether the index counts, the disposal starts at bit 2, and
// delays are in hundredths of a second, so 5 reads as 50 ms. With two blocks before one frame,
// delays of 30 and 20 give the larger, 300 ms, while key and disposal come from the second block,
// even when that one clears the key.
TEST(GifPicture, GraphicControlRules) {
  struct Case {
    const char* name;
    QByteArray extensions;
    std::optional<int> key;
    std::uint32_t delayMs;
    int disposal;
  };
  const Case cases[] = {
      {"index in the table", giftest::GraphicControl(1 | 2 << 2, 5, 2), 2, 50, 2},
      {"index past the table, kept", giftest::GraphicControl(1, 5, 9), 9, 50, 0},
      {"bit clear", giftest::GraphicControl(0, 0, 2), std::nullopt, 0, 0},
      {"two blocks: larger delay, last key and disposal",
       giftest::GraphicControl(1 | 1 << 2, 30, 1) + giftest::GraphicControl(1 | 3 << 2, 20, 3), 3,
       300, 3},
      {"second block clears the key",
       giftest::GraphicControl(1, 4, 1) + giftest::GraphicControl(0, 0, 1), std::nullopt, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto picture = giftest::Read(TwoByTwo(c.extensions));
    const gif::TGIFFrame& frame = picture->FrameAt(0);
    EXPECT_EQ(frame.keyIndex, c.key);
    EXPECT_EQ(frame.delayMs, c.delayMs);
    EXPECT_EQ(frame.disposal, c.disposal);
    // An index without a table entry, such as 9 in a table of 4, still makes the picture
    // transparent.
    EXPECT_EQ(picture->Transparent(), c.key.has_value());
  }
}

TEST(GifPicture, SizesOfFramesAndPicture) {
  // A file whose one frame is 0 pixels wide loads without an exception but counts as empty.
  EXPECT_TRUE(giftest::Read(TwoByTwo({}, 0))->Empty());
  auto picture = giftest::Read(TwoByTwo({}));
  EXPECT_EQ(picture->Width(), 2);
  EXPECT_EQ(picture->Height(), 2);
  EXPECT_EQ(picture->LogicalWidth(), 2);
  // With -1 no frame is selected, and both sizes are 0 rather than an error.
  picture->SetFrameIndex(-1);
  EXPECT_EQ(picture->Width(), 0);
  EXPECT_EQ(picture->Height(), 0);
  gif::TGIFImage empty;
  EXPECT_TRUE(empty.Empty());
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_EQ(empty.LogicalWidth(), 0);
}

TEST(GifPicture, CopiesShareDataUntilOneChanges) {
  auto source = giftest::Read(TwoByTwo(giftest::GraphicControl(1, 5, 2)));
  gif::TGIFImage copy;
  copy.Assign(*source);
  EXPECT_TRUE(copy.SameData(*source));
  EXPECT_TRUE(copy.FrameAt(0).SharesItemWith(source->FrameAt(0)));
  EXPECT_EQ(copy.FrameAt(0).keyIndex, 2);
  EXPECT_EQ(copy.LogicalWidth(), 2);
  EXPECT_EQ(giftest::Indexes(copy.FrameAt(0)), (std::vector<std::uint8_t>{0, 1, 2, 3}));

  // Asking for the mutable item separates the copy from the source, so clearing the coded data
  // here must leave the source's data in place.
  copy.FrameAt(0).MutableItem().codedData.clear();
  EXPECT_FALSE(copy.FrameAt(0).SharesItemWith(source->FrameAt(0)));
  EXPECT_TRUE(source->FrameAt(0).HasCodedData());

  gif::TGIFImage fromFrame;
  // The frame has no table of its own, so a picture made from it must take over the 4 global
  // colours as well, or its indexes would have no colours.
  fromFrame.Assign(source->FrameAt(0));
  EXPECT_EQ(fromFrame.FrameCount(), 1);
  EXPECT_EQ(fromFrame.gifVersion, 1);
  EXPECT_EQ(fromFrame.Data().globalTable.count, 4);
  EXPECT_EQ(giftest::Indexes(fromFrame.FrameAt(0)), (std::vector<std::uint8_t>{0, 1, 2, 3}));
}

// A read that succeeds is reported as a failure. An exception of another type is not caught here,
// so gtest fails the test with it.
void ExpectMessage(const QByteArray& file, const std::string& message) {
  try {
    giftest::Read(file);
    ADD_FAILURE() << "no failure for " << message;
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_EQ(e.what(), message);
  }
}

TEST(GifPicture, FailureMessages) {
  // mid(6) drops the good signature and keeps the 7 bytes of the screen descriptor, so only the
  // version is wrong.
  ExpectMessage("GIF90a" + giftest::Header(1, 1).mid(6), "Unknown GIF version");
  ExpectMessage("PNG89a" + giftest::Header(1, 1).mid(6), "Unknown GIF version");
  // Four bytes are too few for a signature, which counts as an unknown version and not as a read
  // error.
  ExpectMessage("GIF8", "Unknown GIF version");
  // The comment block is complete; the "x" after its terminator starts neither a block nor the
  // trailer.
  ExpectMessage(
      giftest::Header(2, 2) + "!" + QByteArray("\xFE", 1) + giftest::SubBlocks("c") + "xx",
      "Stream read error");
  // Nine bytes end after the first byte of the screen height.
  ExpectMessage(giftest::Header(2, 2).left(9), "Stream read error");
  gif::TGIFImage empty;
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  try {
    empty.WriteGIF(buffer, false);
    ADD_FAILURE();
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_STREQ(e.what(), "No GIF Data to write");
  }
  EXPECT_THROW(empty.SetWidth(3), EInvalidGraphicOperation);
  try {
    empty.SetHeight(3);
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_STREQ(e.what(), "Cannot change the Size of a GIF image");
  }
}

TEST(GifPicture, TrailingCommentsBecomeThePictureComment) {
  // chopped(1) takes off the ";" trailer so that the comments can follow the last frame. The
  // picture keeps them with an empty line between the two blocks.
  const QByteArray file =
      TwoByTwo({}).chopped(1) + giftest::Comment("first") + giftest::Comment("second") + ";";
  auto picture = giftest::Read(file);
  EXPECT_EQ(picture->CommentLines(), (std::vector<std::string>{"first", "", "second"}));
  EXPECT_EQ(picture->FrameCount(), 1);
}

// A frame of more pixels than the picture limit allows is refused when it is decoded.
TEST(GifPicture, FramesOverThePictureLimitAreRefused) {
  // The limit outlives this test, so it is saved here and put back at the end. A failed EXPECT
  // does not leave the test, so the last line is still reached.
  const std::size_t limit = png::ImageBufferLimit();
  png::SetImageBufferLimit(1 << 20);
  const QByteArray file = giftest::Header(1000, 1000, 0x81) + giftest::ColorTable(kTable) +
                          giftest::ImageBlock(0, 0, 1000, 1000, 0, giftest::LiteralLzw({0, 1}, 2)) +
                          ";";
  EXPECT_THROW(giftest::Read(file), EInvalidGraphicOperation);
  // Read without decoding, the same file opens, and the refusal moves to the first request for the
  // frame's bitmap.
  auto picture = giftest::Read(file, false);
  EXPECT_EQ(picture->FrameCount(), 1);
  EXPECT_THROW(picture->FrameAt(0).FrameBitmap(), EInvalidGraphicOperation);
  png::SetImageBufferLimit(limit);
}

TEST(GifPicture, ClipboardCarriesTheFileAndTheFirstFrame) {
  auto picture = giftest::Read(TwoByTwo({}));
  picture->SaveToClipboard();
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(mime->hasFormat("image/gif"));
  EXPECT_TRUE(mime->data("image/gif").startsWith("GIF89a"));
  EXPECT_TRUE(mime->hasImage());
  gif::TGIFImage back;
  back.LoadFromClipboard();
  ASSERT_EQ(back.FrameCount(), 1);
  EXPECT_EQ(back.FrameAt(0).FrameBitmap().Image().pixel(1, 1), kTable[3]);
}

TEST(GifPicture, RegisteredForGifFiles) {
  EXPECT_EQ(pictures::FileFormatDescription("GIF"), "CompuServe GIF Image");
  QTemporaryDir dir;
  const QString path = dir.filePath("a.gif");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(TwoByTwo({}));
  // Closing flushes the buffered bytes, so LoadPicture finds the whole file on disk.
  file.close();
  auto picture = pictures::LoadPicture(path);
  ASSERT_NE(dynamic_cast<gif::TGIFImage*>(picture.get()), nullptr);
  EXPECT_EQ(picture->Width(), 2);
}

}  // namespace

namespace {

TEST(GifPicture, FramesTakeOtherPicturesAndGiveBitmaps) {
  auto source = giftest::Read(TwoByTwo(giftest::GraphicControl(1, 0, 2)));
  pictures::TBitmap bitmap = source->ToBitmap();
  EXPECT_TRUE(bitmap.transparent);
  // The bitmap carries a key colour instead of a key index: index 2 becomes green, which pixel (0,
  // 1) still holds.
  EXPECT_EQ(bitmap.transparentColor, kTable[2]);
  EXPECT_EQ(bitmap.Image().pixel(0, 1), kTable[2]);

  // A picture of another kind is drawn onto fuchsia, its key colour when it is transparent.
  QImage half(4, 2, QImage::Format_ARGB32);
  half.fill(Qt::transparent);
  half.setPixel(0, 0, qRgb(10, 20, 30));
  pictures::TQtPicture qtPicture;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  half.save(&buffer, "PNG");
  // Closing and opening again puts the position back to 0, so the picture reads the PNG from its
  // start.
  buffer.close();
  buffer.open(QIODevice::ReadOnly);
  qtPicture.LoadFromStream(buffer);
  gif::TGIFImage picture;
  picture.AddFrame(pictures::TBitmap());
  picture.FrameAt(0).Assign(qtPicture);
  EXPECT_EQ(picture.FrameAt(0).keyColor, qRgb(255, 0, 255));
  EXPECT_EQ(picture.FrameAt(0).FrameBitmap().Image().pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(picture.FrameAt(0).FrameBitmap().Image().pixel(3, 1), qRgb(255, 0, 255));
  EXPECT_EQ(picture.LogicalWidth(), 4);

  // Assigning a GIF picture to a frame shares the item of its frame instead of drawing it onto a
  // background.
  picture.FrameAt(0).Assign(*source);
  EXPECT_TRUE(picture.FrameAt(0).SharesItemWith(source->FrameAt(0)));
}

}  // namespace

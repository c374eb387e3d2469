// Broken and hostile files end in their exception in bounded time and memory.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <cstring>

#include "images/png/chunkihdr.h"
#include "images/png/imagebuffer.h"
#include "images/png/pngerrors.h"
#include "tests/images/png_test_util.h"

namespace {

using namespace pngtest;

// A stream that cannot tell its size.
class SequentialBuffer : public QIODevice {
 public:
  // The data is borrowed, so the byte array must outlive this device.
  explicit SequentialBuffer(const QByteArray* data) : data_(data) {}
  bool isSequential() const override { return true; }

 protected:
  // Hands out at most what is left. Once nothing remains it returns -1, the QIODevice sign that no
  // more data will ever come.
  qint64 readData(char* out, qint64 size) override {
    const qint64 n = std::min(size, qint64(data_->size()) - at_);
    std::memcpy(out, data_->constData() + at_, size_t(n));
    at_ += n;
    return n > 0 ? n : -1;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  const QByteArray* data_;
  qint64 at_ = 0;
};

QByteArray GreyHead(int width, int height) {
  return Signature() + Ihdr(std::uint32_t(width), std::uint32_t(height), 8, 0);
}

// Each row starts with filter byte 0, meaning unfiltered, so three rows of three pixels make 12
// bytes.
QByteArray RawRows(int width, int height, char value) {
  QByteArray raw;
  for (int y = 0; y < height; ++y) raw += QByteArray(1, 0) + QByteArray(width, value);
  return raw;
}

// Gives the message of the exception that reading ends in, or "read" when there was none, so a
// file wrongly accepted shows up as a plain text mismatch. The copy is declared before the device
// and so outlives it.
std::string ErrorOf(const QByteArray& file, bool sequential = false) {
  QByteArray copy = file;
  std::unique_ptr<QIODevice> buffer;
  if (sequential)
    buffer = std::make_unique<SequentialBuffer>(&copy);
  else
    buffer = std::make_unique<QBuffer>(&copy);
  buffer->open(QIODevice::ReadOnly);
  png::TPNGPicture picture;
  try {
    picture.ReadPNG(*buffer);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "read";
}

TEST(PngHostile, HugeSizesAreRefusedBeforeAllocating) {
  // Even at one byte per pixel this size would need about 4 GB. The file has no image data, so the
  // refusal has to rest on the header.
  EXPECT_EQ(ErrorOf(Signature() + Ihdr(65535, 65535, 16, 6) + Chunk("IEND", {})),
            png::msg::kOutOfResources);
  EXPECT_EQ(ErrorOf(Signature() + Ihdr(65536, 65536, 1, 0)), png::msg::kSizeExceeds);
  // The limit is shared by all pictures, so it is saved here and put back below for later tests. A
  // 40 by 40 grey image needs at least 1600 bytes, more than the 1000 allowed.
  const std::size_t limit = png::ImageBufferLimit();
  png::SetImageBufferLimit(1000);
  EXPECT_EQ(ErrorOf(GreyHead(40, 40)), png::msg::kOutOfResources);
  png::SetImageBufferLimit(limit);
}

TEST(PngHostile, ChunkLengthsBeyondTheStream) {
  // Read as a signed 32-bit number this length would be -16. The other length used below,
  // 0x7FFFFFF0, stays positive when signed, so a check for negative lengths alone would not catch
  // it.
  const QByteArray huge = Be32(0xFFFFFFF0u);
  // A QBuffer knows how many bytes are left, but the sequential stream does not, so there the
  // shortage appears only while reading.
  for (bool sequential : {false, true}) {
    SCOPED_TRACE(sequential);
    EXPECT_EQ(ErrorOf(GreyHead(1, 1) + huge + "tEXtabc", sequential), png::msg::kUnexpectedEnd);
    EXPECT_EQ(ErrorOf(GreyHead(1, 1) + Be32(0x7FFFFFF0u) + "tEXtabc", sequential),
              png::msg::kUnexpectedEnd);
    EXPECT_EQ(ErrorOf(GreyHead(1, 1) + huge + "IDATabc", sequential), png::msg::kUnexpectedEnd);
    EXPECT_EQ(ErrorOf(GreyHead(1, 1) + huge + "cHRMabc", sequential), png::msg::kUnexpectedEnd);
    const QByteArray file = GreyFile(50, 50);
    // The last 20 bytes are the 12 of IEND, the 4 of the IDAT CRC and the 4 of the zlib checksum.
    const std::string truncated = ErrorOf(file.left(file.size() - 20), sequential);
    EXPECT_TRUE(truncated == png::msg::kUnexpectedEnd || truncated == png::msg::kInvalidCRC)
        << truncated;
  }
}

TEST(PngHostile, BadCrcOfImageData) {
  const QByteArray data = Deflate(RawRows(3, 3, 7));
  EXPECT_EQ(ErrorOf(GreyHead(3, 3) + ChunkWithCrc("IDAT", data, 0) + Chunk("IEND", {})),
            png::msg::kInvalidCRC);
  // A bad CRC on the first of two image data chunks.
  EXPECT_EQ(ErrorOf(GreyHead(3, 3) + ChunkWithCrc("IDAT", data.left(4), 0) +
                    Chunk("IDAT", data.mid(4)) + Chunk("IEND", {})),
            png::msg::kInvalidCRC);
}

TEST(PngHostile, DataRunningIntoAnotherChunk) {
  // The compressed stream is cut after 3 and 6 bytes, so it is still unfinished when the text
  // chunk interrupts the IDAT run.
  const QByteArray data = Deflate(RawRows(3, 3, 7));
  EXPECT_EQ(ErrorOf(GreyHead(3, 3) + Chunk("IDAT", data.left(3)) + Chunk("IDAT", data.mid(3, 3)) +
                    Chunk("tEXt", "a\0b") + Chunk("IDAT", data.mid(6)) + Chunk("IEND", {})),
            png::msg::kMissingMultipleIDAT);
}

TEST(PngHostile, StreamEndEndsTheImageData) {
  // Bytes after the zlib stream, inside the chunk: the image reads whole.
  auto picture = ReadPicture(
      GreyHead(3, 3) + Chunk("IDAT", Deflate(RawRows(3, 3, 7)) + "garbage!") + Chunk("IEND", {}));
  EXPECT_EQ(picture->GetImageRow(2)[2], 7);
  EXPECT_FALSE(picture->Damaged());
  // A stream that ends after two rows: the third stays zero, and the picture is damaged.
  picture =
      ReadPicture(GreyHead(3, 3) + Chunk("IDAT", Deflate(RawRows(3, 2, 9))) + Chunk("IEND", {}));
  EXPECT_EQ(picture->GetImageRow(1)[0], 9);
  EXPECT_EQ(picture->GetImageRow(2)[0], 0);
  EXPECT_TRUE(picture->Damaged());
}

TEST(PngHostile, ZlibErrorsAndPresetDictionaries) {
  QByteArray withDictionary;
  {
    z_stream z{};
    deflateInit(&z, 6);
    const char dictionary[] = "dictionary";
    // The dictionary must be set after deflateInit and before the first deflate. It marks the
    // stream header, and inflate then stops with code 2, which is positive, unlike zlib's error
    // codes. The sizeof includes the closing zero byte.
    deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary), sizeof dictionary);
    QByteArray raw = RawRows(3, 3, 'd');
    // 200 bytes are ample for 12 raw bytes, so one call with Z_FINISH completes the stream, and
    // avail_out then tells how much to cut off.
    withDictionary.resize(200);
    z.next_in = reinterpret_cast<Bytef*>(raw.data());
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(withDictionary.data());
    z.avail_out = 200;
    deflate(&z, Z_FINISH);
    withDictionary.resize(qsizetype(200 - z.avail_out));
    deflateEnd(&z);
  }
  EXPECT_EQ(ErrorOf(GreyHead(3, 3) + Chunk("IDAT", withDictionary) + Chunk("IEND", {})),
            std::string(png::msg::kZlibError) + "need dictionary (2)");
  // The first two bytes are a valid zlib header. The 0xff after it announces a block of the
  // reserved type 3, which inflate rejects as a data error.
  EXPECT_EQ(ErrorOf(GreyHead(3, 3) + Chunk("IDAT", QByteArray("\x78\x9c\xff\xff\xff\xff", 6)) +
                    Chunk("IEND", {})),
            std::string(png::msg::kZlibError) + "data error (-3)");
}

TEST(PngHostile, HugeTextIsNotInflatedWhole) {
  // The keyword "k", its closing zero and compression method 0 come before 64 MiB of one letter,
  // which deflate shrinks to a tiny part. The explicit length 3 keeps the zeros in the literal.
  const QByteArray bomb = QByteArray("k\0\0", 3) + Deflate(QByteArray(64 << 20, 'a'));
  auto picture = ReadPicture(GreyHead(1, 1) + Chunk("zTXt", bomb) +
                             Chunk("IDAT", Deflate(RawRows(1, 1, 0))) + Chunk("IEND", {}));
  // IHDR, zTXt, IDAT and IEND: the text chunk stays in the list.
  EXPECT_EQ(picture->Chunks().Count(), 4);
}

}  // namespace

// What follows complete image data cannot make the picture unreadable: a damaged end after it
// (where libpng shows the picture too) costs no pixel and is no damage; a zlib stream without its
// end or with a wrong Adler-32 beside the last row's data reads the picture and flags damage, one
// whose wrong Adler-32 stands in a chunk of its own (libpng reads every row before it) reads it
// whole.
#include <gtest/gtest.h>
#include <zlib.h>

#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

using namespace pngtest;

QByteArray Head() { return Signature() + Ihdr(5, 4, 8, 0); }
QByteArray WholeData() { return Chunk("IDAT", Deflate(GreyRows(5, 4))); }

// zlib data of the rows flushed but never finished: no last block and no Adler-32.
QByteArray Unfinished(const QByteArray& raw) {
  z_stream z{};
  deflateInit(&z, 6);
  QByteArray out(qsizetype(deflateBound(&z, uLong(raw.size())) + 16), 0);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
  z.avail_in = uInt(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_SYNC_FLUSH);
  out.resize(qsizetype(out.size() - z.avail_out));
  deflateEnd(&z);
  return out;
}

QByteArray WrongAdler() {
  QByteArray data = Deflate(GreyRows(5, 4));
  data[data.size() - 1] = char(data[data.size() - 1] ^ 0x5A);
  return data;
}

struct Case {
  const char* name;
  QByteArray file;
};

std::vector<std::vector<std::uint8_t>> Samples(const QByteArray& raw, int width) {
  std::vector<std::vector<std::uint8_t>> rows;
  for (qsizetype at = 0; at < raw.size(); at += width + 1)
    rows.emplace_back(raw.begin() + at + 1, raw.begin() + at + 1 + width);
  return rows;
}

// Every row read, damage flagged as `damaged` says, and written back the picture is whole.
void ExpectRead(const Case& c, bool damaged) {
  SCOPED_TRACE(c.name);
  std::unique_ptr<png::TPNGPicture> picture;
  ASSERT_NO_THROW(picture = ReadPicture(c.file));
  EXPECT_EQ(picture->Damaged(), damaged);
  EXPECT_EQ(OurSamples(*picture), Samples(GreyRows(5, 4), 5));
  const QByteArray written = WritePicture(*picture);
  EXPECT_EQ(judge::ChunkList(written).back().first, "IEND");
  EXPECT_FALSE(ReadPicture(written)->Damaged());
}

TEST(PngDamagedTrailer, DamageAfterTheImageDataCostsNoPixel) {
  const QByteArray iend = Chunk("IEND", {});
  const Case cases[] = {
      {"IEND's length damaged", Head() + WholeData() + Be32(0x7FFFFFF0u) + "IEND" + Be32(0)},
      {"cut inside IEND", Head() + WholeData() + iend.left(6)},
      {"cut inside a chunk's length", Head() + WholeData() + QByteArray(2, 0)},
      {"IEND's CRC wrong", Head() + WholeData() + ChunkWithCrc("IEND", {}, 1)},
      {"unknown critical chunk", Head() + WholeData() + Chunk("ZZZZ", "abc") + iend},
  };
  for (const Case& c : cases) {
    ExpectRead(c, false);
    EXPECT_EQ(judge::Read(c.file).rows, Samples(GreyRows(5, 4), 5)) << "libpng shows " << c.name;
  }
  // Whole ancillary chunks before the damage stay.
  auto picture = ReadPicture(Head() + WholeData() + Chunk("tEXt", QByteArray("k\0v", 3)) +
                             Chunk("ZZZZ", "abc") + iend);
  ASSERT_EQ(picture->Chunks().Count(), 4);
  EXPECT_EQ(picture->Chunks().Item(2)->TypeName(), "tEXt");
  // Damage before the image data is complete still refuses the file.
  EXPECT_ANY_THROW(ReadPicture(Head() + Chunk("ZZZZ", "abc") + WholeData() + iend));
}

TEST(PngDamagedTrailer, ZlibStreamEndAndAdlerAreCheckedWhereLibpngChecksThem) {
  const QByteArray iend = Chunk("IEND", {});
  const QByteArray unfinished = Unfinished(GreyRows(5, 4));
  const Case cases[] = {
      {"stream without its end", Head() + Chunk("IDAT", unfinished) + iend},
      {"stream without its end, over two chunks",
       Head() + Chunk("IDAT", unfinished.left(7)) + Chunk("IDAT", unfinished.mid(7)) + iend},
      {"wrong Adler-32", Head() + Chunk("IDAT", WrongAdler()) + iend},
  };
  for (const Case& c : cases) ExpectRead(c, true);
  const Case ownChunk{"wrong Adler-32 in a chunk of its own",
                      Head() + Chunk("IDAT", WrongAdler().chopped(4)) +
                          Chunk("IDAT", WrongAdler().right(4)) + iend};
  ExpectRead(ownChunk, false);
  EXPECT_EQ(judge::Read(ownChunk.file).rows, Samples(GreyRows(5, 4), 5));
  // The whole stream, also when its end stands in a later chunk, is not damaged.
  const QByteArray whole = Deflate(GreyRows(5, 4));
  EXPECT_FALSE(ReadPicture(Head() + WholeData() + iend)->Damaged());
  EXPECT_FALSE(
      ReadPicture(Head() + Chunk("IDAT", whole.chopped(4)) + Chunk("IDAT", whole.right(4)) + iend)
          ->Damaged());
}

}  // namespace

// The chunk layer: reading loop rules, chunk parsing, adding chunks and the exact messages.
#include <gtest/gtest.h>

#include <QBuffer>

#include "images/png/chunkgama.h"
#include "images/png/chunkidat.h"
#include "images/png/chunkihdr.h"
#include "images/png/chunkplte.h"
#include "images/png/chunktext.h"
#include "images/png/chunktime.h"
#include "images/png/chunktrns.h"
#include "images/png/pngerrors.h"
#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

using namespace pngtest;

// Puts PNG files together chunk by chunk, reads them into a TPNGPicture and compares the chunk
// list, the parsed fields or the exception with what is expected. Most files are one pixel large,
// so that only the chunk under test matters. Types and MessageOf turn a picture or a refusal into
// plain strings to compare, and some tests write the picture again to see which bytes survive.
QByteArray Idat() { return Chunk("IDAT", Deflate(QByteArray(2, 0))); }
QByteArray Iend() { return Chunk("IEND", {}); }
// Stops after the header so that tests can put chunks before the image data. Idat fits it: its two
// inflated bytes are filter type 0 and one 8-bit grey sample.
QByteArray OnePixel() { return Signature() + Ihdr(1, 1, 8, 0); }

std::vector<std::string> Types(const png::TPNGPicture& picture) {
  std::vector<std::string> types;
  for (int i = 0; i < picture.Chunks().Count(); ++i)
    types.push_back(picture.Chunks().Item(i)->TypeName());
  return types;
}

// Catches E and types derived from it; another exception escapes and fails the test, so a message
// check is a type check too. A file that reads without error gives a text that equals none of the
// expected messages.
template <class E>
std::string MessageOf(const QByteArray& file) {
  try {
    ReadPicture(file);
  } catch (const E& e) {
    return e.what();
  }
  return "no exception";
}

TEST(PngChunks, FirstChunkNotHeaderLeavesAnEmptyList) {
  // Read directly rather than through ReadPicture, because the picture has to outlive the
  // exception for its state to be checked.
  png::TPNGPicture picture;
  QByteArray file = Signature() + Iend();
  QBuffer buffer(&file);
  buffer.open(QIODevice::ReadOnly);
  EXPECT_THROW(picture.ReadPNG(buffer), png::EPNGIHDRNotFirst);
  EXPECT_EQ(picture.Chunks().Count(), 0);
  EXPECT_TRUE(picture.Empty());
}

TEST(PngChunks, LaterImageDataAndChrmAreSkipped) {
  // The second IDAT comes after tEXt, so it does not continue the first one and gets no entry in
  // the list; cHRM gets none either.
  auto picture = ReadPicture(OnePixel() + Chunk("cHRM", QByteArray(32, 0)) + Idat() +
                             Chunk("tEXt", "a\0b") + Idat() + Iend());
  EXPECT_EQ(Types(*picture), (std::vector<std::string>{"IHDR", "IDAT", "tEXt", "IEND"}));
}

// The case of the first letter decides: lower case marks an ancillary chunk, which is kept and
// written back byte for byte, upper case a critical one, which refuses the file.
TEST(PngChunks, UnknownChunksByCase) {
  auto picture = ReadPicture(OnePixel() + Chunk("ruSt", "xyz") + Idat() + Iend());
  ASSERT_EQ(Types(*picture)[1], "ruSt");
  const QByteArray written = WritePicture(*picture);
  EXPECT_TRUE(written.contains(Chunk("ruSt", "xyz")));
  EXPECT_THROW(ReadPicture(OnePixel() + Chunk("RUSt", "xyz") + Idat() + Iend()),
               png::EPNGUnknownCriticalChunk);
}

TEST(PngChunks, HeaderChecksInOrder) {
  // In order: a header one byte short, a zero width, sides of 2^31 (one above the largest PNG
  // allows), a depth of 3, depths their colour type does not allow, an undefined colour type and
  // interlace method 2.
  struct Case {
    QByteArray ihdr;
    std::string message;
  } cases[] = {
      {Chunk("IHDR", QByteArray(12, 0)), png::msg::kInvalidIHDR},
      {Ihdr(0, 5, 8, 0), png::msg::kInvalidIHDR},
      {Ihdr(0x80000000u, 1, 8, 0), png::msg::kSizeExceeds},
      {Ihdr(1, 0x80000000u, 8, 0), png::msg::kSizeExceeds},
      {Ihdr(1, 1, 3, 0), png::msg::kInvalidIHDR},
      {Ihdr(1, 1, 16, 3), png::msg::kInvalidIHDR},
      {Ihdr(1, 1, 4, 2), png::msg::kInvalidIHDR},
      {Ihdr(1, 1, 8, 5), png::msg::kInvalidIHDR},
      {Ihdr(1, 1, 8, 0, 2), png::msg::kUnknownInterlace},
  };
  for (const Case& c : cases) {
    try {
      ReadPicture(Signature() + c.ihdr + Idat() + Iend());
      ADD_FAILURE() << c.message;
    } catch (const std::exception& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  QByteArray compression = Ihdr(1, 1, 8, 0);
  // 8 skips the chunk's length and type, 10 is the compression method within the data. The old CRC
  // no longer matches, so the 13 data bytes are wrapped in a new chunk below.
  compression[8 + 10] = 1;
  EXPECT_EQ(MessageOf<png::EPNGUnknownCompression>(
                Signature() + Chunk("IHDR", compression.mid(8, 13)) + Idat() + Iend()),
            png::msg::kUnknownCompression);
  // A wide row is accepted: 65535 pixels of 1 bit take 8192 bytes, and the filter byte makes 8193.
  EXPECT_NO_THROW(ReadPicture(Signature() + Ihdr(65535, 1, 1, 0) +
                              Chunk("IDAT", Deflate(QByteArray(8193, 0))) + Iend()));
}

TEST(PngChunks, PaletteAndTransparencySizes) {
  const QByteArray head = Signature() + Ihdr(1, 1, 8, 3);
  // 256 entries of 3 bytes are 768, so 769 is one byte too many; the 10 bytes below are no
  // multiple of 3.
  EXPECT_THROW(ReadPicture(head + Chunk("PLTE", QByteArray(769, 0)) + Idat() + Iend()),
               png::EPNGInvalidPalette);
  EXPECT_THROW(ReadPicture(head + Chunk("PLTE", QByteArray(10, 0)) + Idat() + Iend()),
               png::EPNGInvalidPalette);
  // A transparency longer than any palette is ignored, as libpng ignores it.
  EXPECT_FALSE(ReadPicture(head + Chunk("PLTE", QByteArray(3, 0)) +
                           Chunk("tRNS", QByteArray(257, 0)) + Idat() + Iend())
                   ->Transparent());
  // Three alphas for 256 entries: those without a value of their own, from index 3 to 255, must
  // read as opaque. The explicit length is needed because the data starts with a zero byte.
  auto picture = ReadPicture(head + Chunk("PLTE", QByteArray(768, 1)) +
                             Chunk("tRNS", QByteArray("\0\x80\xff", 3)) + Idat() + Iend());
  const auto* trns = picture->Chunks().FindChunk<png::TChunktRNS>();
  EXPECT_EQ(trns->alphas[0], 0);
  EXPECT_EQ(trns->alphas[1], 0x80);
  EXPECT_EQ(trns->alphas[3], 255);
  EXPECT_EQ(trns->alphas[255], 255);
  EXPECT_FALSE(trns->singleColor);
  EXPECT_EQ(picture->TransparencyKind(), 2);
  EXPECT_EQ(picture->Chunks().FindChunk<png::TChunkPLTE>()->count, 256);
}

TEST(PngChunks, TimeAndTextRoundTrip) {
  // The year is big-endian, 0x07D4 = 2004; then come month 5, day 31 and 23:59:58.
  const QByteArray time("\x07\xd4\x05\x1f\x17\x3b\x3a", 7);
  auto picture = ReadPicture(OnePixel() + Chunk("tIME", time) +
                             Chunk("zTXt", QByteArray("k\0\0", 3) + Deflate("")) + Idat() + Iend());
  const auto* t = picture->Chunks().FindChunk<png::TChunktIME>();
  EXPECT_EQ(t->year, 2004);
  EXPECT_EQ(t->month, 5);
  auto* z = picture->Chunks().FindChunk<png::TChunkzTXt>();
  EXPECT_EQ(z->keyword, "k");
  EXPECT_EQ(z->text, "");
  const QByteArray written = WritePicture(*picture);
  EXPECT_TRUE(written.contains(Chunk("tIME", time)));
  auto again = ReadPicture(written);
  // Empty text does not survive unchanged: it is written as a single space.
  EXPECT_EQ(again->Chunks().FindChunk<png::TChunkzTXt>()->text, " ");
}

TEST(PngChunks, AddAncillaryPlacesAndRefuses) {
  // Placement by the chunks present.
  struct Case {
    QByteArray body;
    bool gama;  // else tRNS
    std::vector<std::string> expected;
  } cases[] = {
      {Ihdr(1, 1, 8, 3) + Chunk("PLTE", QByteArray(3, 0)) + Idat() + Iend(),
       false,
       {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}},
      {Ihdr(1, 1, 8, 2) + Chunk("tEXt", "a\0b") + Idat() + Iend(),
       false,
       {"IHDR", "tEXt", "tRNS", "IDAT", "IEND"}},
      {Ihdr(1, 1, 8, 2) + Chunk("tEXt", "a\0b") + Idat() + Iend(),
       true,
       {"IHDR", "gAMA", "tEXt", "IDAT", "IEND"}},
  };
  // tRNS goes after PLTE or, without one, directly before IDAT, behind the tEXt already there;
  // gAMA goes directly after IHDR.
  for (const Case& c : cases) {
    auto picture = ReadPicture(Signature() + c.body);
    if (c.gama)
      picture->Chunks().AddAncillary<png::TChunkgAMA>();
    else
      picture->Chunks().AddAncillary<png::TChunktRNS>();
    EXPECT_EQ(Types(*picture), c.expected);
  }
  auto picture = ReadPicture(OnePixel() + Idat() + Iend());
  picture->Chunks().AddAncillary<png::TChunktIME>();
  EXPECT_EQ(Types(*picture), (std::vector<std::string>{"IHDR", "IDAT", "tIME", "IEND"}));
  // Accepted once; this chunk is what makes the same call below a refused duplicate.
  picture->Chunks().AddAncillary<png::TChunktRNS>();

  // Gives the message of the refusal, or a word that matches no message when the chunk was added.
  auto refusal = [&](auto add) {
    try {
      add();
    } catch (const png::EPngError& e) {
      return std::string(e.what());
    }
    return std::string("accepted");
  };
  EXPECT_EQ(refusal([&] { picture->Chunks().AddAncillary<png::TChunktRNS>(); }),
            png::msg::kExistentCriticalChunk);
  EXPECT_EQ(refusal([&] { picture->Chunks().AddAncillary<png::TChunkIDAT>(); }),
            png::msg::kExistentCriticalChunk);
  // The picture is grey and has no PLTE, yet adding one is refused with the same message as a
  // duplicate.
  EXPECT_EQ(refusal([&] { picture->Chunks().AddAncillary<png::TChunkPLTE>(); }),
            png::msg::kExistentCriticalChunk);
  // Nothing was read into this picture, so it has no header to add a chunk to.
  png::TPNGPicture empty;
  EXPECT_EQ(refusal([&] { empty.Chunks().AddAncillary<png::TChunktEXt>(); }),
            png::msg::kImageInvalidForAdding);
}

TEST(PngChunks, ExactMessages) {
  // The third file has two bytes after the header, too few for the next chunk's 4-byte length.
  const std::pair<std::string, std::string> cases[] = {
      {MessageOf<png::EPNGInvalidFileHeader>("GIF89a.........."), png::msg::kInvalidFileHeader},
      {MessageOf<png::EPNGNoImageData>(OnePixel() + Iend()), png::msg::kNoImageData},
      {MessageOf<png::EPngUnexpectedEnd>(OnePixel() + QByteArray(2, 0)), png::msg::kUnexpectedEnd},
      {MessageOf<png::EPngInvalidCRC>(OnePixel() +
                                      ChunkWithCrc("IDAT", Deflate(QByteArray(2, 0)), 1) + Iend()),
       png::msg::kInvalidCRC},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
  // The cases above take the expected text from the constants and would follow a change to them;
  // these literals fix the wording itself, spelling and line breaks included.
  EXPECT_EQ(std::string(png::msg::kInvalidFileHeader),
            "The file being readed is not a valid \"Portable Network Graphics\" image because it "
            "contains an invalid header. This file may be corruped, try obtaining it again.");
  EXPECT_EQ(std::string(png::msg::kIHDRNotFirst),
            "This \"Portable Network Graphics\" image is not supported or it might be invalid.\r\n"
            "(IHDR chunk is not the first)");
  EXPECT_EQ(std::string(png::msg::kZlibError),
            "Could not decompress the image because it contains invalid compressed data.\r\n "
            "Description: ");
  png::TPNGPicture picture;
  EXPECT_THROW(picture.GetIHDRChunk(), png::EPNGHeaderNotPresent);
  auto one = ReadPicture(OnePixel() + Idat() + Iend());
  try {
    one->SetWidth(5);
    ADD_FAILURE();
  } catch (const png::EPngError& e) {
    EXPECT_EQ(std::string(e.what()), png::msg::kCannotResize);
  }
  // Built by hand and never filled from a file, so even entry 0 is out of range.
  png::TChunkPLTE plte(one.get());
  EXPECT_THROW(plte.PaletteEntry(0), png::EPngError);
  png::TChunkgAMA gama(one.get());
  try {
    gama.AssignChunk(plte);
    ADD_FAILURE();
  } catch (const png::EPngError& e) {
    EXPECT_EQ(std::string(e.what()), png::msg::kChunksIncompatible);
  }
}

}  // namespace

#include "images/png/idatreader.h"

#include <zlib.h>

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "images/png/chunkihdr.h"
#include "images/png/crc.h"
#include "images/png/heldrows.h"
#include "images/png/pngerrors.h"
#include "images/png/rowconvert.h"
#include "images/png/rowgeometry.h"
#include "images/png/streamio.h"
#include "images/png/unfilter.h"

namespace png {

namespace {

constexpr std::uint32_t kInputBlock = 65535;

[[noreturn]] void RaiseZlib(int code) {
  RaisePNGError<EPNGZLIBError>((std::string(msg::kZlibError) + ZlibErrorText(code)).c_str());
}

std::uint32_t StartCrc(std::string_view type) {
  return UpdateCrc(0xFFFFFFFFu, reinterpret_cast<const std::uint8_t*>(type.data()), 4);
}

class IdatReader {
 public:
  IdatReader(QIODevice& stream, TChunkIHDR& ihdr, std::uint32_t size, const SampleKey* key)
      : stream_(stream), ihdr_(ihdr), key_(key), chunkLeft_(size), crc_(StartCrc("IDAT")) {
    if (inflateInit(&z_) != Z_OK) RaiseZlib(Z_MEM_ERROR);
  }
  ~IdatReader() { inflateEnd(&z_); }

  // True when the data was damaged: it ended before the last row, or a row had an unknown
  // filter.
  bool Decode() {
    const PngHeaderValues& h = ihdr_.header;
    // A row longer than the rest of the stream can inflate to is never whole: the row buffers
    // take what the data can hold, not what the header claims.
    rowCapacity_ = RowByteCount(h.colorType, h.bitDepth, h.width) + 1;
    if (!stream_.isSequential())
      rowCapacity_ = std::size_t(std::min<std::uint64_t>(
          rowCapacity_, MostInflatedBytes(std::uint64_t(stream_.size() - stream_.pos())) + 1));
    rows_[0].assign(rowCapacity_ + kRowPadding, 0);
    rows_[1].assign(rowCapacity_ + kRowPadding, 0);
    if (h.interlaceMethod == 0) {
      DecodePass({0, 0, 1, 1});
    } else {
      for (const Adam7Pass& pass : kAdam7) DecodePass(pass);
    }
    // A zlib error met while the rows were inflated (a wrong Adler-32 in the data of the last
    // row) costs libpng that row; one met past them is no damage.
    if (!damaged_ && (error_ != Z_OK || !StreamEnds())) damaged_ = true;
    FinishChunk();
    return damaged_;
  }

 private:
  // Decodes the rows of one pass until the data runs out; rows never decoded stay zero.
  void DecodePass(const Adam7Pass& pass) {
    const PngHeaderValues& h = ihdr_.header;
    const RowSpan span{std::uint32_t(pass.column), std::uint32_t(pass.columnStep),
                       PassWidth(pass, h.width)};
    const std::size_t n = RowByteCount(h.colorType, h.bitDepth, span.pixels);
    if (n == 0) return;
    if (n + 1 > rowCapacity_) {
      damaged_ = true;
      return;
    }
    const std::size_t d = std::size_t(FilterDistance(h.colorType, h.bitDepth));
    std::fill(rows_[0].begin(), rows_[0].end(), 0);
    int current = 1;
    for (std::uint32_t y = std::uint32_t(pass.row); y < h.height;
         y += std::uint32_t(pass.rowStep)) {
      std::uint8_t* row = rows_[current].data();
      if (Pull(row, n + 1) < n + 1) {
        if (error_ != Z_OK) RaiseZlib(error_);
        damaged_ = true;
        return;
      }
      if (!UnfilterRow(row, rows_[1 - current].data(), n, d)) damaged_ = true;
      StoreRow(h, ihdr_.image, int(y), span, row + 1);
      if (key_) MarkKeyPixels(h, ihdr_.image, int(y), span, row + 1, *key_);
      current = 1 - current;
    }
  }

  // Inflates up to `size` bytes; fewer when the image data ends or a zlib error stops it (kept
  // in error_, raised by the caller when it needed the bytes).
  std::size_t Pull(std::uint8_t* out, std::size_t size) {
    z_.next_out = out;
    z_.avail_out = uInt(size);
    while (z_.avail_out > 0 && !ended_) {
      if (z_.avail_in == 0 && !Refill()) break;
      const int result = inflate(&z_, Z_NO_FLUSH);
      if (result == Z_STREAM_END) {
        ended_ = true;
      } else if (result == Z_NEED_DICT ||
                 (result < 0 && !(result == Z_BUF_ERROR && z_.avail_in == 0))) {
        error_ = result;
        ended_ = true;
      }
    }
    return size - z_.avail_out;
  }

  // Reads the next block of image data into zlib's input; false when there is none. Past the
  // last row the run ends quietly at a chunk that is not IDAT.
  bool Refill() {
    while (chunkLeft_ == 0) {  // empty chunks hold no data but go on
      if (rowsDone_ && !ImageDataGoesOn()) return false;
      NextChunk();
    }
    const std::int64_t got = ReadSome(stream_, input_, std::min(kInputBlock, chunkLeft_));
    if (got <= 0) return false;
    crc_ = UpdateCrc(crc_, input_, std::size_t(got));
    chunkLeft_ -= std::uint32_t(got);
    z_.next_in = input_;
    z_.avail_in = uInt(got);
    return true;
  }

  // Whether another IDAT chunk follows the current one's CRC, without reading it.
  bool ImageDataGoesOn() {
    char next[12];
    return stream_.peek(next, 12) == 12 && std::memcmp(next + 8, "IDAT", 4) == 0;
  }

  // Inflates what follows the last row up to the stream's end; false when the data ends first.
  // A zlib error there (a wrong Adler-32 in a later chunk) is no damage, as libpng reads every
  // row before it.
  bool StreamEnds() {
    rowsDone_ = true;
    std::uint8_t scratch[4096];
    while (!ended_)
      if (Pull(scratch, sizeof scratch) == 0 && !ended_) return false;
    return true;
  }

  void CheckCrc() {
    std::uint32_t stored = 0;
    if (!ReadBE32(stream_, stored) || stored != ~crc_)
      RaisePNGError<EPngInvalidCRC>(msg::kInvalidCRC);
  }

  void NextChunk() {
    CheckCrc();
    std::uint32_t length = 0;
    char type[4];
    if (!ReadBE32(stream_, length) || ReadSome(stream_, type, 4) != 4)
      RaisePNGError<EPngUnexpectedEnd>(msg::kUnexpectedEnd);
    if (std::string_view(type, 4) != "IDAT")
      RaisePNGError<EPNGMissingMultipleIDAT>(msg::kMissingMultipleIDAT);
    CheckChunkLength(stream_, length);
    crc_ = StartCrc("IDAT");
    chunkLeft_ = length;
  }

  // Feeds what zlib did not need of the current chunk into its CRC and checks it.
  void FinishChunk() {
    while (chunkLeft_ > 0) {
      const std::int64_t got = ReadSome(stream_, input_, std::min(kInputBlock, chunkLeft_));
      if (got <= 0) break;
      crc_ = UpdateCrc(crc_, input_, std::size_t(got));
      chunkLeft_ -= std::uint32_t(got);
    }
    CheckCrc();
  }

  QIODevice& stream_;
  TChunkIHDR& ihdr_;
  const SampleKey* key_;
  z_stream z_{};
  std::uint32_t chunkLeft_;
  std::uint32_t crc_;
  bool ended_ = false;
  bool rowsDone_ = false;
  int error_ = Z_OK;
  bool damaged_ = false;
  std::size_t rowCapacity_ = 0;
  std::uint8_t input_[kInputBlock];
  std::vector<std::uint8_t> rows_[2];
};

}  // namespace

bool ReadImageData(QIODevice& stream, TChunkIHDR& header, std::uint32_t size,
                   const SampleKey* key) {
  CheckChunkLength(stream, size);
  if (key) header.image.AddKeyPlane();
  auto reader = std::make_unique<IdatReader>(stream, header, size, key);
  return reader->Decode();
}

}  // namespace png

/*
 * Turns the image buffer into one zlib stream split over IDAT chunks. A first walk over the passes
 * counts rows and bytes, which sets the deflate window and the progress scale. A second walk loads
 * each row, picks a filter by comparing it with the row before, and hands the result to the
 * writer. The writer sends a chunk whenever its buffer fills, and the rest goes out when the
 * stream is finished after the last row.
 */
#include "images/png/idatwriter.h"

#include <zlib.h>

#include <QIODevice>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "images/png/chunk.h"
#include "images/png/chunkihdr.h"
#include "images/png/pngerrors.h"
#include "images/png/rowconvert.h"
#include "images/png/rowgeometry.h"

namespace png {

namespace {

// Filters a row with Sub, Up, Average or Paeth; differences wrap modulo 256, which the decoder
// undoes. The first d bytes have no left neighbour, which counts as zero.
void MakeCandidate(int filter, const std::uint8_t* raw, const std::uint8_t* prior, std::size_t n,
                   std::size_t d, std::uint8_t* out) {
  const std::size_t lead = std::min(d, n);
  switch (filter) {
    case 1:
      for (std::size_t i = 0; i < lead; ++i) out[i] = raw[i];
      for (std::size_t i = d; i < n; ++i) out[i] = std::uint8_t(raw[i] - raw[i - d]);
      break;
    case 2:
      for (std::size_t i = 0; i < n; ++i) out[i] = std::uint8_t(raw[i] - prior[i]);
      break;
    case 3:
      for (std::size_t i = 0; i < lead; ++i) out[i] = std::uint8_t(raw[i] - prior[i] / 2);
      // The two neighbours are added as int, so 200 and 100 average to 150 without wrapping.
      for (std::size_t i = d; i < n; ++i)
        out[i] = std::uint8_t(raw[i] - (prior[i] + raw[i - d]) / 2);
      break;
    default:
      // With zero to the left and upper left, Paeth picks the byte above, so plain subtraction is
      // enough.
      for (std::size_t i = 0; i < lead; ++i) out[i] = std::uint8_t(raw[i] - prior[i]);
      for (std::size_t i = d; i < n; ++i)
        out[i] = std::uint8_t(raw[i] - PaethPredict(raw[i - d], prior[i], prior[i - d]));
      break;
  }
}

// The sum of the bytes' distances from 0, each taken as signed: the smaller, the better a
// filtered row deflates.
std::uint64_t AbsoluteSum(const std::uint8_t* row, std::size_t n) {
  std::uint64_t sum = 0;
  // A byte of 255 counts as 1 and one of 128 as 128; int holds that last value, which a signed
  // byte cannot.
  for (std::size_t j = 0; j < n; ++j) sum += std::uint64_t(std::abs(int(std::int8_t(row[j]))));
  return sum;
}

// The fewest window bits (9 to 15) whose window reaches back over all the data: a small
// picture deflates to the same bytes with less memory to make ready.
int WindowBits(std::uint64_t dataBytes) {
  constexpr std::uint64_t kLookahead = 262;  // the part of the window a match cannot use
  // For 3000 bytes the loop stops at 12: a window of 4096 holds 3262, one of 2048 does not.
  int bits = 15;
  while (bits > 9 && (std::uint64_t(1) << (bits - 1)) >= dataBytes + kLookahead) --bits;
  return bits;
}

// Owns the deflate state and an output buffer whose size is the largest chunk written. Finish must
// follow the last Compress, or the buffered bytes and the end of the stream are lost.
class IdatWriter {
 public:
  IdatWriter(QIODevice& stream, const IdatSettings& settings, std::uint64_t dataBytes)
      : stream_(stream), out_(std::max<std::uint32_t>(settings.idatLimit, 65535)) {
    if (deflateInit2(&z_, std::clamp(settings.compressionLevel, 0, 9), Z_DEFLATED,
                     WindowBits(dataBytes), 8, Z_DEFAULT_STRATEGY) != Z_OK)
      RaisePNGError<EPNGOutMemory>(msg::kOutOfResources);
    z_.next_out = out_.data();
    z_.avail_out = uInt(out_.size());
  }
  ~IdatWriter() { deflateEnd(&z_); }

  void Compress(const std::uint8_t* data, std::size_t size) {
    z_.next_in = const_cast<Bytef*>(data);
    z_.avail_in = uInt(size);
    // All input is taken before returning, because the caller reuses its row buffers at once.
    while (z_.avail_in > 0) {
      deflate(&z_, Z_NO_FLUSH);
      if (z_.avail_out == 0) WriteFull();
    }
  }

  void Finish() {
    // Z_FINISH is repeated with fresh room until zlib reports the end, as the remaining output may
    // fill several buffers.
    while (deflate(&z_, Z_FINISH) != Z_STREAM_END) {
      if (z_.avail_out == 0) WriteFull();
    }
    const std::size_t used = out_.size() - z_.avail_out;
    if (used > 0) WriteChunkFrame(stream_, "IDAT", out_.data(), std::uint32_t(used));
  }

 private:
  void WriteFull() {
    WriteChunkFrame(stream_, "IDAT", out_.data(), std::uint32_t(out_.size()));
    z_.next_out = out_.data();
    z_.avail_out = uInt(out_.size());
  }

  QIODevice& stream_;
  z_stream z_{};
  std::vector<std::uint8_t> out_;
};

}  // namespace

// Bit f of filterSet allows filter f; of the allowed ones the row with the smallest absolute sum
// wins. The caller finds the filtered bytes in candidates at the returned number, or in raw for 0.
int ChooseFilter(std::uint8_t filterSet, bool indexOrPacked, const std::uint8_t* raw,
                 const std::uint8_t* prior, std::size_t n, std::size_t d,
                 std::uint8_t* const candidates[5]) {
  filterSet &= 31;
  if (filterSet == 0 || filterSet == 1) return 0;
  // Palette indexes and samples below 8 bits deflate best unfiltered, as PNG encoders write them.
  if (indexOrPacked && (filterSet & 1)) return 0;
  int chosen = 0;
  std::uint64_t best = 0;
  bool first = true;
  for (int f = 0; f <= 4; ++f) {
    if (!(filterSet & (1 << f))) continue;
    if (f > 0) MakeCandidate(f, raw, prior, n, d, candidates[f]);
    // A single allowed filter needs no comparison, but its row had to be made first.
    if (filterSet == (1 << f)) return f;
    const std::uint64_t sum = AbsoluteSum(f == 0 ? raw : candidates[f], n);
    // On equal sums the lower filter number stays.
    if (first || sum < best) {
      best = sum;
      chosen = f;
      first = false;
    }
  }
  return chosen;
}

void WriteImageData(QIODevice& stream, const TChunkIHDR& ihdr, const IdatSettings& settings,
                    const SampleKey* key, const RowProgress& progress) {
  const PngHeaderValues& h = ihdr.header;
  const std::size_t fullRow = RowByteCount(h.colorType, h.bitDepth, h.width);
  const std::size_t d = std::size_t(FilterDistance(h.colorType, h.bitDepth));
  const bool indexOrPacked = h.colorType == 3 || h.bitDepth < 8;
  std::vector<std::uint8_t> raw(fullRow), prior(fullRow), buffers[5];
  std::uint8_t* candidates[5] = {};
  for (int f = 1; f <= 4; ++f) {
    // The extra byte in front takes the filter number, so a filtered row goes to zlib in one call.
    buffers[f].resize(fullRow + 1);
    candidates[f] = buffers[f].data() + 1;
  }
  const Adam7Pass whole{0, 0, 1, 1};
  const bool adam7 = settings.interlaceMethod == 1;
  std::uint64_t totalRows = 0, doneRows = 0, dataBytes = 0;
  for (int p = 0; p < (adam7 ? 7 : 1); ++p) {
    const Adam7Pass& pass = adam7 ? kAdam7[p] : whole;
    const std::uint32_t width = PassWidth(pass, h.width);
    if (width == 0 || h.height <= std::uint32_t(pass.row)) continue;
    // The division rounds up: height 10 with first row 4 and step 8 gives 13 / 8 = 1, since row 12
    // lies outside.
    const std::uint64_t rows = (h.height - pass.row + pass.rowStep - 1) / pass.rowStep;
    totalRows += rows;
    dataBytes += rows * (RowByteCount(h.colorType, h.bitDepth, width) + 1);
  }
  IdatWriter writer(stream, settings, dataBytes);
  for (int p = 0; p < (adam7 ? 7 : 1); ++p) {
    const Adam7Pass& pass = adam7 ? kAdam7[p] : whole;
    const RowSpan span{std::uint32_t(pass.column), std::uint32_t(pass.columnStep),
                       PassWidth(pass, h.width)};
    const std::size_t n = RowByteCount(h.colorType, h.bitDepth, span.pixels);
    // Narrow images leave some passes without columns; these write nothing, not even filter bytes.
    if (n == 0) continue;
    // Filters do not reach across passes, so each pass starts with a zero row above.
    std::fill(prior.begin(), prior.end(), 0);
    for (std::uint32_t y = std::uint32_t(pass.row); y < h.height;
         y += std::uint32_t(pass.rowStep)) {
      LoadRow(h, ihdr.image, int(y), span, raw.data());
      if (key) WriteKeyPixels(h, ihdr.image, int(y), span, raw.data(), *key);
      const std::uint8_t filter = std::uint8_t(ChooseFilter(
          settings.filterSet, indexOrPacked, raw.data(), prior.data(), n, d, candidates));
      // After the swap prior holds the row just loaded: it is the source for unfiltered output
      // below and the row above for the next turn.
      std::swap(raw, prior);
      if (filter == 0) {
        writer.Compress(&filter, 1);
        writer.Compress(prior.data(), n);
      } else {
        buffers[filter][0] = filter;
        writer.Compress(buffers[filter].data(), n + 1);
      }
      if (progress) progress(int(++doneRows * 100 / totalRows));
    }
  }
  writer.Finish();
}

}  // namespace png

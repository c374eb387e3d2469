/*
 * Reads and writes a keyword, a zero byte and a text, the text either plain or as a zlib stream.
 * Both chunk kinds load the raw data through the base class, then split it at the first zero.
 * Writing goes the other way: the data is rebuilt from the two strings and then framed.
 */
#include "images/png/chunktext.h"

#include <zlib.h>

#include <algorithm>

#include "images/png/pngerrors.h"
#include "images/png/pngpicture.h"

namespace png {

namespace {

// This is 16 MiB; the limit is tested before each step of 256 bytes, so the output can pass it by
// one step at most.
constexpr std::size_t kMaxText = std::size_t(1) << 24;

// Inflates a whole zlib stream; false on any failure, when it does not end or grows too long.
bool InflateText(const std::uint8_t* data, std::size_t size, std::string& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = uInt(size);
  int result = Z_OK;
  std::uint8_t buffer[256];
  // A cut stream also ends the loop: without input or progress inflate gives Z_BUF_ERROR, not
  // Z_OK.
  while (result == Z_OK && out.size() <= kMaxText) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    result = inflate(&z, Z_NO_FLUSH);
    out.append(reinterpret_cast<char*>(buffer), sizeof buffer - z.avail_out);
  }
  inflateEnd(&z);
  return result == Z_STREAM_END;
}

bool DeflateText(const std::string& text, int level, std::string& out) {
  // The bound covers the worst case; compress2 then stores the real length in size, to which the
  // output is cut.
  uLongf size = compressBound(uLong(text.size()));
  out.resize(size);
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()), level) != Z_OK)
    return false;
  out.resize(size);
  return true;
}

}  // namespace

void TChunktEXt::AssignChunk(const TChunk& source) {
  const auto* from = &CompatibleSource<TChunktEXt>(source);
  TChunk::AssignChunk(source);
  keyword = from->keyword;
  text = from->text;
}

// The data "Title", 0, "Cat" gives the keyword "Title" and the position 6. Without a zero the
// result equals the data size, which leaves the caller an empty text.
std::size_t TChunktEXt::SplitKeyword() {
  const auto zero = std::find(data_.begin(), data_.end(), 0);
  keyword.assign(data_.begin(), zero);
  return zero == data_.end() ? data_.size() : std::size_t(zero - data_.begin()) + 1;
}

bool TChunktEXt::ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) {
  TChunk::ReadChunk(stream, type, size);
  if (size > 2) text.assign(data_.begin() + std::ptrdiff_t(SplitKeyword()), data_.end());
  return true;
}

bool TChunktEXt::WriteChunk(QIODevice& stream) {
  data_.assign(keyword.begin(), keyword.end());
  data_.push_back(0);
  data_.insert(data_.end(), text.begin(), text.end());
  WriteFramed(stream);
  return true;
}

bool TChunkzTXt::ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) {
  TChunk::ReadChunk(stream, type, size);
  if (size < 4) return true;
  const std::size_t method = SplitKeyword();
  text.clear();
  // The byte after the keyword's zero is the compression method, and 0 means deflate. With another
  // method, or when inflating fails, the text stays empty and the chunk still counts as read.
  if (method < data_.size() && data_[method] == 0) {
    std::string inflated;
    if (InflateText(data_.data() + method + 1, data_.size() - method - 1, inflated))
      text = std::move(inflated);
  }
  return true;
}

bool TChunkzTXt::WriteChunk(QIODevice& stream) {
  if (text.empty()) text = " ";
  std::string compressed;
  if (!DeflateText(text, Owner() ? Owner()->compressionLevel : Z_DEFAULT_COMPRESSION, compressed))
    return false;
  data_.assign(keyword.begin(), keyword.end());
  data_.push_back(0);
  // The first zero ends the keyword; this one is the compression method.
  data_.push_back(0);
  data_.insert(data_.end(), compressed.begin(), compressed.end());
  WriteFramed(stream);
  return true;
}

}  // namespace png

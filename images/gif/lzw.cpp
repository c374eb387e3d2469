#include "images/gif/lzw.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "images/gif/gifmessages.h"

namespace gif {

namespace {

constexpr int kMaxCodes = 4096;
// A prime: the probe sequence of long runs of one pixel spreads over the whole table.
constexpr int kHashSlots = 17783;

// Reports a percentage only when it changes; between changes a report is one comparison.
class ProgressRelay {
 public:
  ProgressRelay(const LzwProgress& progress, std::size_t total)
      : progress_(progress), total_(total), nextAt_(progress && total > 0 ? 0 : kNever) {}
  void Report(std::size_t done) {
    if (done >= nextAt_) Changed(done);
  }

 private:
  static constexpr std::size_t kNever = ~std::size_t{0};

  void Changed(std::size_t done) {
    const int percent = int(done * 100 / total_);
    if (percent != last_) progress_(last_ = percent);
    // The first amount of work that gives the next percentage.
    nextAt_ = percent >= 100 ? kNever : ((std::size_t(percent) + 1) * total_ + 99) / 100;
  }

  const LzwProgress& progress_;
  std::size_t total_;
  std::size_t nextAt_;
  int last_ = -1;
};

// Reads codes least significant bit first from the data of the sub-blocks, up to the terminator
// or the end of the data. The data is gathered a few pages at a time into a buffer of its own,
// from which a code is read as four bytes.
class CodeReader {
 public:
  CodeReader(const std::uint8_t* data, std::size_t size, std::size_t pos)
      : data_(data), size_(size), pos_(pos) {}
  // The next code of `width` bits; -1 when the data ends first.
  int Read(int width) {
    if (bitPos_ + std::size_t(width) > have_ * 8) {
      Refill();
      if (bitPos_ + std::size_t(width) > have_ * 8) return -1;
    }
    const std::uint32_t word = qFromLittleEndian<std::uint32_t>(bytes_.data() + (bitPos_ >> 3));
    const int code = int((word >> (bitPos_ & 7)) & ((1u << width) - 1));
    bitPos_ += std::size_t(width);
    return code;
  }
  // How far into the data the reading is.
  std::size_t Position() const { return pos_; }
  std::size_t Size() const { return size_; }

 private:
  static constexpr std::size_t kGathered = 8192;

  // Moves the bytes not yet read to the front and fills the rest from the sub-blocks.
  void Refill() {
    const std::size_t done = bitPos_ >> 3;
    std::memmove(bytes_.data(), bytes_.data() + done, have_ - done);
    have_ -= done;
    bitPos_ &= 7;
    while (have_ < kGathered) {
      if (blockLeft_ == 0 && !NextBlock()) return;
      const std::size_t n = std::min(blockLeft_, kGathered - have_);
      std::memcpy(bytes_.data() + have_, data_ + pos_, n);
      have_ += n;
      pos_ += n;
      blockLeft_ -= n;
    }
  }

  // Moves into the next sub-block; false at the terminator or the end of the data.
  bool NextBlock() {
    if (pos_ >= size_ || data_[pos_] == 0) return false;
    const std::size_t stated = data_[pos_++];
    blockLeft_ = std::min(stated, size_ - pos_);
    return true;
  }

  const std::uint8_t* data_;
  std::size_t size_, pos_;
  std::size_t blockLeft_ = 0;  // bytes of the current sub-block not yet gathered
  std::array<std::uint8_t, kGathered + 4> bytes_{};  // a code is read as four bytes
  std::size_t have_ = 0, bitPos_ = 0;
};

// Places decoded pixels row by row, in plain or interlaced order: into the rows of an image, or
// into one reused row handed to a sink as each row is done. In an image that does not start
// zeroed, Finish clears what the data left unwritten; a last partial row goes to the sink with
// its rest 0, and rows the data never reaches do not.
class PixelWriter {
 public:
  PixelWriter(QImage& image, bool interlaced, bool zeroed)
      : image_(&image),
        width_(image.width()),
        height_(image.height()),
        mono_(image.depth() == 1),
        interlaced_(interlaced),
        zeroed_(zeroed) {
    if (height_ > 0) EnterRow();
  }
  PixelWriter(int width, int height, bool interlaced, const LzwRowSink& sink)
      : sink_(&sink),
        buffer_(std::size_t(std::max(width, 0))),
        width_(width),
        height_(height),
        mono_(false),
        interlaced_(interlaced),
        zeroed_(false) {
    if (height_ > 0) EnterRow();
  }
  bool Done() const { return y_ >= height_; }
  // Every index put, or-ed together.
  int IndexBits() const { return indexBits_; }
  void Put(int pixel) {
    indexBits_ |= pixel;
    if (mono_) {
      if (pixel) row_[x_ >> 3] |= std::uint8_t(0x80 >> (x_ & 7));
    } else {
      row_[x_] = std::uint8_t(pixel);
    }
    if (++x_ == width_) NextRow();
  }
  // Puts first, then stack[count - 1] down to stack[0], as far as the image takes them.
  void PutString(int first, const std::uint8_t* stack, int count) {
    Put(first);
    if (mono_) {
      while (count > 0 && !Done()) Put(stack[--count]);
      return;
    }
    while (count > 0 && !Done()) {
      const int n = std::min(count, width_ - x_);
      std::uint8_t* out = row_ + x_;
      int bits = 0;
      for (int i = 0; i < n; ++i) bits |= out[i] = stack[count - 1 - i];
      indexBits_ |= bits;
      count -= n;
      x_ += n;
      if (x_ == width_) NextRow();
    }
  }
  void Finish() {
    if (zeroed_ || Done()) return;
    if (!mono_) std::memset(row_ + x_, 0, std::size_t(width_ - x_));
    if (!image_) {
      if (x_ > 0 && *sink_) (*sink_)(y_, row_);
      return;
    }
    clearing_ = true;
    NextRow();
    while (!Done()) NextRow();
  }

 private:
  void NextRow() {
    if (sink_ && *sink_) (*sink_)(y_, row_);
    x_ = 0;
    y_ = interlaced_ ? NextInterlacedRow(y_, height_, pass_) : y_ + 1;
    if (y_ < height_) EnterRow();
  }
  void EnterRow() {
    if (!image_) {
      row_ = buffer_.data();
      return;
    }
    row_ = image_->scanLine(y_);
    // A one-bit row is written by setting bits; Finish clears every row it passes.
    if (!zeroed_ && (mono_ || clearing_)) std::memset(row_, 0, std::size_t(image_->bytesPerLine()));
  }

  QImage* image_ = nullptr;
  const LzwRowSink* sink_ = nullptr;
  std::vector<std::uint8_t> buffer_;
  int width_, height_;
  bool mono_, interlaced_, zeroed_;
  bool clearing_ = false;
  std::uint8_t* row_ = nullptr;
  int x_ = 0, y_ = 0, pass_ = 1;
  int indexBits_ = 0;
};

// Writes codes least significant bit first as sub-blocks of 255 bytes.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Write(int code, int width) {
    buffer_ |= std::uint32_t(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      block_[count_++] = std::uint8_t(buffer_);
      buffer_ >>= 8;
      bits_ -= 8;
      if (count_ == 255) FlushBlock();
    }
  }
  // Writes the bits left, the partial sub-block and the terminator.
  void Finish() {
    if (bits_ > 0) block_[count_++] = std::uint8_t(buffer_);
    bits_ = 0;
    if (count_ > 0) FlushBlock();
    out_.push_back(0);
  }

 private:
  void FlushBlock() {
    out_.push_back(std::uint8_t(count_));
    out_.insert(out_.end(), block_.begin(), block_.begin() + count_);
    count_ = 0;
  }

  std::vector<std::uint8_t>& out_;
  std::array<std::uint8_t, 255> block_{};
  int count_ = 0;
  std::uint32_t buffer_ = 0;
  int bits_ = 0;
};

struct HashNode {
  std::uint16_t prefix;
  std::uint16_t code;
  std::uint8_t suffix;
};

int LzwStartHash(int pixel) { return (pixel + 3) * 301; }

}  // namespace

int NextInterlacedRow(int row, int height, int& pass) {
  static const int kStep[5] = {0, 8, 8, 4, 2};
  static const int kStart[5] = {0, 0, 4, 2, 1};
  row += kStep[pass];
  while (row >= height && pass < 4) row = kStart[++pass];
  return row;
}

namespace {

LzwDecoded Decode(const std::uint8_t* data, std::size_t size, PixelWriter& writer, bool tolerant,
                  const LzwProgress& progress) {
  LzwDecoded result;
  bool& corrupted = result.damaged;
  auto damaged = [&] {
    if (!tolerant) RaiseGIFError(msg::kCorruptData);
    corrupted = true;
  };
  if (size == 0) {
    damaged();
    writer.Finish();
    return result;
  }
  int codeSize = data[0];
  if (codeSize < 2 || codeSize > 9) {
    if (!tolerant) RaiseGIFError(msg::kCodeSizeRange);
    corrupted = true;
    codeSize = codeSize < 2 ? 2 : 9;
  }
  // Decodable, but no colour table has the indexes above 255 it may give.
  if (codeSize == 9) corrupted = true;
  const int clear = 1 << codeSize, end = clear + 1;
  int width = codeSize + 1, limit = 1 << width, next = clear + 2;
  bool full = false;
  int previous = -1, first = 0;

  // Prefix and suffix tables and the output stack, kept for the whole image.
  auto prefix = std::make_unique<std::uint16_t[]>(kMaxCodes);
  auto suffix = std::make_unique<std::uint8_t[]>(kMaxCodes);
  auto stack = std::make_unique<std::uint8_t[]>(kMaxCodes + 1);
  for (int i = 0; i < clear && i < kMaxCodes; ++i) suffix[i] = std::uint8_t(i);

  CodeReader reader(data, size, 1);
  ProgressRelay relay(progress, reader.Size());
  while (!writer.Done()) {
    int code = reader.Read(width);
    if (code < 0) {
      damaged();
      break;
    }
    if (code == end) {
      damaged();  // the image is not filled yet
      break;
    }
    if (code == clear) {
      width = codeSize + 1;
      limit = 1 << width;
      next = clear + 2;
      full = false;
      previous = -1;
      continue;
    }
    if (previous < 0) {
      // The first code after a clear is a pixel of its own.
      if (code > end) {
        damaged();
        break;
      }
      writer.Put(code);
      previous = first = code;
      relay.Report(reader.Position());
      continue;
    }
    if (code > next || (code == next && full)) {
      damaged();
      break;
    }
    int sp = 0, walk = code;
    if (code == next) {
      stack[sp++] = std::uint8_t(first);
      walk = previous;
    }
    while (walk >= clear) {
      if (sp >= kMaxCodes) break;
      stack[sp++] = suffix[walk];
      walk = prefix[walk];
    }
    if (walk >= clear) {
      damaged();
      break;
    }
    first = walk;
    writer.PutString(first, stack.get(), sp);
    if (!full) {
      prefix[next] = std::uint16_t(previous);
      suffix[next] = std::uint8_t(first);
      if (++next >= limit) {
        if (width < 12) {
          ++width;
          limit <<= 1;
        } else {
          full = true;
        }
      }
    }
    previous = code;
    relay.Report(reader.Position());
  }
  result.indexBits = writer.IndexBits();
  writer.Finish();
  return result;
}

}  // namespace

LzwDecoded DecodeLzw(const std::uint8_t* data, std::size_t size, QImage& image, bool zeroed,
                     bool interlaced, bool tolerant, const LzwProgress& progress) {
  PixelWriter writer(image, interlaced, zeroed);
  return Decode(data, size, writer, tolerant, progress);
}

LzwDecoded DecodeLzwRows(const std::uint8_t* data, std::size_t size, int width, int height,
                         bool interlaced, bool tolerant, const LzwRowSink& sink) {
  PixelWriter writer(width, height, interlaced, sink);
  return Decode(data, size, writer, tolerant, {});
}

void EncodeLzw(std::vector<std::uint8_t>& out, const QImage& image, int bits, bool interlaced,
               const LzwProgress& progress) {
  const int startWidth = bits == 1 ? 3 : bits + 1;
  const int clear = 1 << (startWidth - 1), end = clear + 1;
  out.push_back(std::uint8_t(startWidth - 1));
  CodeWriter writer(out);
  auto hashSlots = std::make_unique<std::uint16_t[]>(kHashSlots);  // node number + 1; 0 = empty
  auto nodes = std::make_unique<HashNode[]>(kMaxCodes);
  int width = startWidth, last = end, used = 0;
  auto reset = [&] {
    std::fill(hashSlots.get(), hashSlots.get() + kHashSlots, std::uint16_t(0));
    width = startWidth;
    last = end;
    used = 0;
  };
  writer.Write(clear, width);
  reset();

  const bool mono = image.depth() == 1;
  const int mask = (1 << bits) - 1;
  const int w = image.width(), h = image.height();
  int current = -1, hash = 0, appended = 0;
  ProgressRelay relay(progress, std::size_t(h));
  int pass = 1;
  for (int y = 0; y < h; y = interlaced ? NextInterlacedRow(y, h, pass) : y + 1) {
    const std::uint8_t* row = image.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      const int p = mono ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] & mask;
      if (current < 0) {
        current = p;
        hash = LzwStartHash(p);
        appended = 1;
        continue;
      }
      ++appended;
      hash = (p + appended + 4) * hash % kHashSlots;
      int slot = hash;
      for (;;) {
        const int entry = hashSlots[slot];
        if (entry == 0) break;
        const HashNode& node = nodes[entry - 1];
        if (node.prefix == current && node.suffix == p) break;
        if (++slot == kHashSlots) slot = 0;
      }
      if (hashSlots[slot] != 0) {
        current = nodes[hashSlots[slot] - 1].code;
        continue;
      }
      writer.Write(current, width);
      ++last;
      nodes[used] = {std::uint16_t(current), std::uint16_t(last), std::uint8_t(p)};
      hashSlots[slot] = std::uint16_t(++used);
      current = p;
      hash = LzwStartHash(p);
      appended = 1;
      if (last == (1 << width)) {
        ++width;
      } else if (last >= 4094) {
        writer.Write(current, width);
        writer.Write(clear, width);
        reset();
        current = -1;
      }
    }
    relay.Report(std::size_t(y) + 1);
  }
  if (current >= 0) writer.Write(current, width);
  writer.Write(end, width);
  writer.Finish();
}

}  // namespace gif

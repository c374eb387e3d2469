#include "images/gif/lzw.h"

#include <array>
#include <memory>

#include "images/gif/gifmessages.h"

namespace gif {

namespace {

constexpr int kMaxCodes = 4096;
// A prime: the probe sequence of long runs of one pixel spreads over the whole table.
constexpr int kHashSlots = 17783;

// Reports a percentage only when it changes.
class ProgressRelay {
 public:
  explicit ProgressRelay(const LzwProgress& progress) : progress_(progress) {}
  void Report(std::size_t done, std::size_t total) {
    if (!progress_ || total == 0) return;
    const int percent = int(done * 100 / total);
    if (percent != last_) progress_(last_ = percent);
  }

 private:
  const LzwProgress& progress_;
  int last_ = -1;
};

// Reads codes least significant bit first, one sub-block at a time.
class CodeReader {
 public:
  CodeReader(const std::uint8_t* data, std::size_t size, std::size_t pos)
      : data_(data), size_(size), pos_(pos) {}
  // The next code of `width` bits; -1 when the data ends first.
  int Read(int width) {
    while (bits_ < width) {
      if (blockLeft_ == 0) {
        if (ended_ || pos_ >= size_ || data_[pos_] == 0) {
          ended_ = true;
          return -1;
        }
        blockLeft_ = data_[pos_++];
      }
      if (pos_ >= size_) {
        ended_ = true;
        return -1;
      }
      buffer_ |= std::uint32_t(data_[pos_++]) << bits_;
      bits_ += 8;
      --blockLeft_;
    }
    const int code = int(buffer_ & ((1u << width) - 1));
    buffer_ >>= width;
    bits_ -= width;
    return code;
  }
  std::size_t Position() const { return pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_;
  std::uint32_t buffer_ = 0;
  int bits_ = 0;
  int blockLeft_ = 0;
  bool ended_ = false;
};

// Places decoded pixels row by row, in plain or interlaced order.
class PixelWriter {
 public:
  PixelWriter(QImage& image, bool interlaced)
      : image_(image),
        width_(image.width()),
        height_(image.height()),
        mono_(image.depth() == 1),
        interlaced_(interlaced) {
    row_ = height_ > 0 ? image_.scanLine(0) : nullptr;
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

 private:
  void NextRow() {
    x_ = 0;
    y_ = interlaced_ ? NextInterlacedRow(y_, height_, pass_) : y_ + 1;
    if (y_ < height_) row_ = image_.scanLine(y_);
  }

  QImage& image_;
  int width_, height_;
  bool mono_, interlaced_;
  std::uint8_t* row_;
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

LzwDecoded DecodeLzw(const std::uint8_t* data, std::size_t size, QImage& image, bool interlaced,
                     bool tolerant, const LzwProgress& progress) {
  LzwDecoded result;
  bool& corrupted = result.damaged;
  auto damaged = [&] {
    if (!tolerant) RaiseGIFError(msg::kCorruptData);
    corrupted = true;
  };
  if (size == 0) {
    damaged();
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
  PixelWriter writer(image, interlaced);
  ProgressRelay relay(progress);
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
      relay.Report(reader.Position(), size);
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
    writer.Put(first);
    while (sp > 0 && !writer.Done()) writer.Put(stack[--sp]);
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
    relay.Report(reader.Position(), size);
  }
  result.indexBits = writer.IndexBits();
  return result;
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
  ProgressRelay relay(progress);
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
    relay.Report(std::size_t(y) + 1, std::size_t(h));
  }
  if (current >= 0) writer.Write(current, width);
  writer.Write(end, width);
  writer.Finish();
}

}  // namespace gif

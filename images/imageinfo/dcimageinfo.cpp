/*
 * Recognises a picture file by its first bytes and reads its dimensions and colour depth straight
 * from the header, without decoding pixels. ReadFromFile maps the file and hands it to the probe
 * whose signature matches; a probe sets the kind only once it has its numbers. Reads are
 * bounds-checked and throw past the end, which Run turns into cleared fields. When no kind has
 * been set, the JPEG probe searches the file as a last resort.
 */
#include "images/imageinfo/dcimageinfo.h"

#include <QFile>
#include <cstdlib>

#include "platform/files/files.h"

namespace imageinfo {

namespace {

struct ShortRead {};

// Reads numbers from the mapped file; a read past its end throws ShortRead.
class FileBytes {
 public:
  // Keeps only the pointer, so the mapping must outlive this object.
  FileBytes(const std::uint8_t* data, std::int64_t size) : data_(data), size_(size) {}
  std::int64_t Size() const { return size_; }
  std::uint8_t U8(std::int64_t at) const {
    if (at < 0 || at >= size_) throw ShortRead();
    return data_[at];
  }
  std::uint16_t U16(std::int64_t at, bool bigEndian) const {
    return bigEndian ? std::uint16_t(U8(at) << 8 | U8(at + 1)) : std::uint16_t(U8(at + 1) << 8 | U8(at));
  }
  std::uint32_t U32(std::int64_t at, bool bigEndian) const {
    const std::uint32_t a = U16(at, bigEndian), b = U16(at + 2, bigEndian);
    return bigEndian ? a << 16 | b : b << 16 | a;
  }

 private:
  const std::uint8_t* data_;
  std::int64_t size_;
};

void ProbePng(const FileBytes& f, TDCImageInfo& info) {
  const int depth = f.U8(24);
  int bits = 0;
  switch (f.U8(25)) {
    case 0: bits = depth; break;
    case 2: bits = 3 * depth; break;
    // Palette images count as 8 bits whatever their depth; the other types multiply the depth by
    // their samples per pixel, so RGB at depth 8 gives 24.
    case 3: bits = 8; break;
    case 4: bits = 2 * depth; break;
    case 6: bits = 4 * depth; break;
    // Returns with the kind still ikNone, so ReadFromFile goes on to the JPEG search.
    default: return;
  }
  info.ImageWidth = std::int32_t(f.U32(16, true));
  info.ImageHeight = std::int32_t(f.U32(20, true));
  info.ImageBits = bits;
  info.ImageKind = ikPNG;
}

void ProbeGif(const FileBytes& f, TDCImageInfo& info) {
  info.ImageWidth = f.U16(6, false);
  info.ImageHeight = f.U16(8, false);
  // The low three bits hold the table size less one: 7 means 8 bits.
  info.ImageBits = (f.U8(10) & 7) + 1;
  info.ImageKind = ikGIF;
}

void ProbeBmp(const FileBytes& f, TDCImageInfo& info) {
  // A 12-byte info header is the old core form with 16-bit dimensions, which moves the fields
  // after it.
  if (f.U32(14, false) == 12) {
    info.ImageWidth = f.U16(18, false);
    info.ImageHeight = f.U16(20, false);
    info.ImageBits = f.U16(24, false);
  } else {
    info.ImageWidth = std::int32_t(f.U32(18, false));
    // A negative height marks rows stored top-down; only its magnitude is wanted.
    info.ImageHeight = std::abs(std::int32_t(f.U32(22, false)));
    info.ImageBits = f.U16(28, false);
  }
  info.ImageKind = ikBMP;
}

void ProbePcx(const FileBytes& f, TDCImageInfo& info) {
  const int version = f.U8(1);
  // The signature is a single byte, so the version and encoding bytes are checked too before the
  // file is taken as PCX.
  if ((version != 0 && version != 2 && version != 3 && version != 4 && version != 5) || f.U8(2) != 1)
    return;
  // The window's corners are inclusive: 0 to 639 is 640 pixels.
  info.ImageWidth = f.U16(8, false) - f.U16(4, false) + 1;
  info.ImageHeight = f.U16(10, false) - f.U16(6, false) + 1;
  // Bits per plane times planes: 8 * 3 gives 24.
  info.ImageBits = f.U8(3) * f.U8(65);
  info.ImageKind = ikPCX;
}

void ProbeTiff(const FileBytes& f, bool bigEndian, TDCImageInfo& info) {
  const std::int64_t directory = f.U32(4, bigEndian);
  const int count = f.U16(directory, bigEndian);
  for (int i = 0; i < count; ++i) {
    // Entries of 12 bytes follow the 2-byte count, so entry 2 starts 26 bytes into the directory.
    const std::int64_t entry = directory + 2 + 12 * std::int64_t(i);
    const int tag = f.U16(entry, bigEndian);
    // 256 is the width, 257 the height and 258 the bits per sample.
    if (tag < 256 || tag > 258) continue;
    std::int64_t value = 0;
    switch (f.U16(entry + 2, bigEndian)) {
      case 1: value = f.U8(entry + 8); break;
      case 3: value = f.U16(entry + 8, bigEndian); break;
      case 4: value = std::int32_t(f.U32(entry + 8, bigEndian)); break;
      default: break;
    }
    (tag == 256 ? info.ImageWidth : tag == 257 ? info.ImageHeight : info.ImageBits) =
        std::int32_t(value);
  }
  // A tag that was absent or had an unhandled type leaves its field 0, and then the partial result
  // is dropped.
  if (info.ImageWidth > 0 && info.ImageHeight > 0 && info.ImageBits > 0)
    info.ImageKind = ikTIFF;
  else
    info.Clear();
}

void ProbeJpeg(const FileBytes& f, TDCImageInfo& info) {
  // The start marker may lie anywhere in the file. Without one, the read past the end throws and
  // ends the loop.
  std::int64_t p = 0;
  while (!(f.U8(p) == 0xFF && f.U8(p + 1) == 0xD8 && f.U8(p + 2) == 0xFF)) ++p;
  for (std::int64_t i = p + 1;;) {
    // Steps over bytes that are not markers, and over 0xFF fill bytes until the last one before a
    // marker code.
    if (f.U8(i) != 0xFF || f.U8(i + 1) == 0xFF) {
      ++i;
      continue;
    }
    const int code = f.U8(i + 1);
    if (code >= 0xC0 && code <= 0xC3) {
      info.ImageHeight = f.U16(i + 5, true);
      info.ImageWidth = f.U16(i + 7, true);
      // The byte at i + 9 is the component count, taken at 8 bits each: 3 components give 24.
      info.ImageBits = 8 * f.U8(i + 9);
      info.ImageKind = ikJPEG;
      return;
    }
    // A segment's length includes its own two bytes but not the marker: length 16 moves on 18
    // bytes.
    i += 2 + f.U16(i + 2, true);
  }
}

// Runs a probe; a read past the end leaves the fields cleared.
template <class Probe>
void Run(TDCImageInfo& info, Probe probe) {
  try {
    probe();
  } catch (const ShortRead&) {
    info.Clear();
  }
}

}  // namespace

void TDCImageInfo::Clear() {
  ImageKind = ikNone;
  ImageWidth = ImageHeight = ImageBits = 0;
}

void TDCImageInfo::ReadFromFile(const QString& fileName) {
  Clear();
  QFile file;
  const std::string path = files::FromNative(QFile::encodeName(fileName).toStdString());
  if (!files::OpenForReading(path, file)) {
    FileSize = 0;
    return;
  }
  FileSize = file.size();
  // The three signature bytes are read outside Run, where a ShortRead would escape to the caller.
  if (FileSize < 3) return;
  const uchar* mapped = file.map(0, FileSize);
  if (!mapped) return;
  const FileBytes f(mapped, FileSize);
  const std::uint8_t b0 = f.U8(0), b1 = f.U8(1), b2 = f.U8(2);
  if (b0 == 0x89 && b1 == 'P' && b2 == 'N') Run(*this, [&] { ProbePng(f, *this); });
  if (b0 == 'G' && b1 == 'I' && b2 == 'F') Run(*this, [&] { ProbeGif(f, *this); });
  if (b0 == 'B' && b1 == 'M') Run(*this, [&] { ProbeBmp(f, *this); });
  if (b0 == 0x0A) Run(*this, [&] { ProbePcx(f, *this); });
  if (b0 == 'I' && b1 == 'I' && b2 == '*') Run(*this, [&] { ProbeTiff(f, false, *this); });
  if (b0 == 'M' && b1 == 'M' && b2 == 0) Run(*this, [&] {
    // The fourth byte is read inside Run because the file may have only three.
    if (f.U8(3) == '*') ProbeTiff(f, true, *this);
  });
  if (ImageKind == ikNone) Run(*this, [&] { ProbeJpeg(f, *this); });
}

}  // namespace imageinfo

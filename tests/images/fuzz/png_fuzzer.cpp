// Reads a PNG stream, draws what was read and writes it again. Input: one mode byte, then the
// file; with bit 0 of the mode set, every chunk's CRC is corrected first so that the chunk
// parsers are reached.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "images/png/crc.h"
#include "images/png/imagebuffer.h"
#include "images/png/pngpicture.h"
#include "images/png/streamio.h"

namespace {

void FixCrcs(QByteArray& file) {
  auto* p = reinterpret_cast<std::uint8_t*>(file.data());
  for (qsizetype at = 8; at + 12 <= file.size();) {
    const std::uint32_t length = png::GetBE32(p + at);
    if (length > std::uint32_t(file.size() - at - 12)) break;
    png::PutBE32(p + at + 8 + length, png::Crc(p + at + 4, length + 4));
    at += 12 + qsizetype(length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  png::SetImageBufferLimit(64 << 20);
  QByteArray file(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if (data[0] & 1) FixCrcs(file);
  QBuffer buffer(&file);
  buffer.open(QIODevice::ReadOnly);
  png::TPNGPicture picture;
  try {
    picture.ReadPNG(buffer);
  } catch (const std::exception&) {
    // A refused file may still have a header: what was read is drawn below.
  }
  if (!picture.HasHeader() || picture.Width() * std::int64_t(picture.Height()) > (1 << 22))
    return 0;
  QImage canvas(64, 64, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  picture.Draw(painter, QRect(0, 0, 64, 64));
  picture.GetPixelColor(int(size % 7), 0);
  QByteArray saved;
  QBuffer out(&saved);
  out.open(QIODevice::WriteOnly);
  try {
    picture.WritePNG(out);
  } catch (const std::exception&) {
    // A picture read only in part may not be writable; only crashes and leaks count.
  }
  return 0;
}

/*
 * Turns a glyph into the bytes of a BMP file and back; a null image and no bytes stand for each
 * other, so only bytes that fail to load give std::nullopt.
 */
#include "bars/persist/glyphbytes.h"

#include <QBuffer>

std::string GlyphToBmp(const QImage& glyph) {
  if (glyph.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  glyph.save(&buffer, "BMP");
  return bytes.toStdString();
}

std::optional<QImage> GlyphFromBmp(std::string_view bytes) {
  if (bytes.empty()) return QImage();
  QImage glyph;
  if (!glyph.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                          static_cast<int>(bytes.size()), "BMP"))
    return std::nullopt;
  return glyph;
}

#pragma once
// A link's user glyph as stored: the bytes of a BMP file; an empty glyph is no bytes.
#include <QImage>
#include <optional>
#include <string>
#include <string_view>

std::string GlyphToBmp(const QImage& glyph);
// None when the bytes are no BMP image.
std::optional<QImage> GlyphFromBmp(std::string_view bytes);

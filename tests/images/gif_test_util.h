#pragma once
// Helpers of the GIF tests: hand-made streams, a plain literal-code LZW writer, and our pictures
// read and written in memory.
#include <QtGui/qrgb.h>
#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

#include "images/gif/gifimage.h"

namespace giftest {

QByteArray Le16(int v);
// "GIF89a" (or the given signature) and a logical screen descriptor.
QByteArray Header(int width, int height, int packed = 0, const char* signature = "GIF89a");
QByteArray ColorTable(const std::vector<QRgb>& colors);
// An image descriptor followed by the data (minimum code size, sub-blocks, terminator).
QByteArray ImageBlock(int left, int top, int width, int height, int packed, const QByteArray& data);
QByteArray GraphicControl(int packed, int delay, int transparentIndex);
QByteArray Comment(const QByteArray& text);
QByteArray LoopBlock(int count);

// Every pixel as a code of its own, after a clear code, as a decoder of that code size expects.
QByteArray LiteralLzw(const std::vector<std::uint8_t>& pixels, int codeSize);
// One run of index 0 after a clear code, each code the string of the one before and a pixel
// more, until the coded data (sub-blocks and terminator included) reaches about `bytes` bytes.
QByteArray RunLzw(int bytes, int codeSize);
// Frames the data as sub-blocks of at most 255 bytes with a terminator.
QByteArray SubBlocks(const QByteArray& data);

std::unique_ptr<gif::TGIFImage> Read(const QByteArray& file, bool decodeFirst = true);
QByteArray Write(gif::TGIFImage& picture);
// The palette indexes of a decoded frame, top-down.
std::vector<std::uint8_t> Indexes(gif::TGIFFrame& frame);
std::vector<std::uint8_t> Indexes(const QImage& image);

}  // namespace giftest

#pragma once
// A packed device-independent bitmap: info header, colour table of 4-byte entries, pixel rows.
// A DIB handle owns its bytes; whoever holds it frees it with TWAIN_FreeDib.
#include <QByteArray>
#include <cstdint>

#include "platform/twain/sourcemanager.h"

namespace twain {

void TWAIN_FreeDib(HDIB dib);

// Header fields; 0 when the DIB is too short to hold them.
int TWAIN_DibBitsPerPixel(HDIB dib);
int TWAIN_DibPixelWidth(HDIB dib);
int TWAIN_DibPixelHeight(HDIB dib);
// Colour-table entries; 0 above 256.
int TWAIN_DibPaletteSize(HDIB dib);

// Little-endian field access bounded by the bytes; out-of-range reads give 0.
uint32_t ReadU32(const QByteArray& bytes, qsizetype offset);
uint16_t ReadU16(const QByteArray& bytes, qsizetype offset);
void WriteU32(QByteArray& bytes, qsizetype offset, uint32_t value);
void WriteU16(QByteArray& bytes, qsizetype offset, uint16_t value);

constexpr int kInfoHeaderSize = 40;
constexpr int kCoreHeaderSize = 12;

}  // namespace twain

/*
 * Pixel values cycle by doubling: 1 to 16 give white, 32 to 128 red, then 1 again.
 */
#include "images/capture/bandpattern.h"

namespace capture {

uint8_t NextBandValue(uint8_t value) { return (value & 0x7F) == 0 ? 1 : uint8_t(value << 1); }

QColor BandColour(uint8_t value) { return value < 32 ? QColor(Qt::white) : QColor(Qt::red); }

uint8_t MarchBandStart(uint8_t start) { return start < 4 ? 128 : uint8_t(start >> 2); }

}  // namespace capture

#pragma once
// The marching dashes of the selection band: 5 white and 3 red pixels in every 8.
#include <QColor>
#include <cstdint>

namespace capture {

// The pattern value of the next pixel.
uint8_t NextBandValue(uint8_t value);
// White below 32, else red.
QColor BandColour(uint8_t value);
// The band's start value one timer tick later: 128, 32, 8, 2, 128, ...
uint8_t MarchBandStart(uint8_t start);

}  // namespace capture

#pragma once
// Font styles of the editor's text as a 4-bit set; 16 combinations, indexed 0..15.
#include <cstdint>

using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 0x01;
inline constexpr TFontStyles fsItalic = 0x02;
inline constexpr TFontStyles fsUnderline = 0x04;
inline constexpr TFontStyles fsStrikeOut = 0x08;
inline constexpr TFontStyles kAllFontStyles = 0x0F;

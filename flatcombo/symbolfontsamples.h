#pragma once
// The sample texts that the font-name combo shows beside symbol fonts, whose names in their own
// typeface would be unreadable.
#include <string>
#include <string_view>

// The sample for a font name in any letter case, or empty when the font is not a symbol font.
std::string_view SymbolFontSample(std::string_view fontName);

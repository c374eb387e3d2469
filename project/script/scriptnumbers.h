#pragma once
// Numbers as the script language writes and reads them: the general float format with 15
// significant digits and the decimal separator of the regional forms (localeformats.h).
#include <string>
#include <string_view>

// Fixed notation from 0.00001 up to 15 integer digits, else scientific ("1E20", "1.5E-7").
std::string FloatToText(double value);
// Blanks around the number are allowed; a sign, digits with one separator and an exponent
// ("E" with an optional sign) make the number. False for anything else and for overflow.
bool TextToFloat(std::string_view text, double& value);

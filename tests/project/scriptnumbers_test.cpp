/*
 * Checks both directions of number conversion, FloatToText and TextToFloat, which use a decimal
 * comma. Each table row runs as a test of its own, and the PrintTo overloads let gtest show the
 * row's text in its output.
 */
#include <gtest/gtest.h>

#include <string>

#include "project/script/scriptnumbers.h"

namespace {

struct FloatTextCase {
  double value;
  const char* text;
};
void PrintTo(const FloatTextCase& c, std::ostream* os) { *os << c.text; }

class FloatToTextTest : public testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatToTextTest, GeneralFormat) { EXPECT_EQ(FloatToText(GetParam().value), GetParam().text); }

// Fifteen significant digits are kept, which hides the rounding error of 0.1 + 0.2. A 15-digit
// integer is still written out, but 1e15 switches to an exponent; on the small side 0,00001 is
// plain and 1E-6 is not. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatToTextTest,
    testing::Values(FloatTextCase{0, "0"}, FloatTextCase{-0.0, "0"}, FloatTextCase{3, "3"},
                    FloatTextCase{-12.5, "-12,5"}, FloatTextCase{0.1 + 0.2, "0,3"},
                    FloatTextCase{1.0 / 3, "0,333333333333333"}, FloatTextCase{1000000, "1000000"},
                    FloatTextCase{123456789012345, "123456789012345"},
                    FloatTextCase{1e15, "1E15"}, FloatTextCase{1.5e20, "1,5E20"},
                    FloatTextCase{0.0001, "0,0001"}, FloatTextCase{0.00001, "0,00001"},
                    FloatTextCase{0.000001, "1E-6"}, FloatTextCase{-2.5e-7, "-2,5E-7"}));

struct TextFloatCase {
  const char* text;
  bool ok;
  double value;
};
void PrintTo(const TextFloatCase& c, std::ostream* os) { *os << c.text; }

class TextToFloatTest : public testing::TestWithParam<TextFloatCase> {};

TEST_P(TextToFloatTest, ReadsNumbers) {
  // A value no row expects: a failed read must leave it in place.
  double value = -99;
  EXPECT_EQ(TextToFloat(GetParam().text, value), GetParam().ok);
  EXPECT_DOUBLE_EQ(value, GetParam().ok ? GetParam().value : -99);
}

// Outer spaces, a sign and a missing digit group on one side of the comma are accepted. A decimal
// point is not, and 1e999 fails because it exceeds the range of double.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToFloatTest,
    testing::Values(TextFloatCase{"12", true, 12}, TextFloatCase{" -1,25 ", true, -1.25},
                    TextFloatCase{"+3", true, 3}, TextFloatCase{",5", true, 0.5},
                    TextFloatCase{"5,", true, 5}, TextFloatCase{"1E3", true, 1000},
                    TextFloatCase{"2,5e-1", true, 0.25}, TextFloatCase{"", false, 0},
                    TextFloatCase{"  ", false, 0}, TextFloatCase{"1.5", false, 0},
                    TextFloatCase{"1,2,3", false, 0}, TextFloatCase{"1e", false, 0},
                    TextFloatCase{"e5", false, 0}, TextFloatCase{"-", false, 0},
                    TextFloatCase{"12abc", false, 0}, TextFloatCase{"1e999", false, 0}));

}  // namespace

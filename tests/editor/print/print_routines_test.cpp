/*
 * Checks the arithmetic and text rules behind printing: where lines wrap, how millimetres become
 * pixels, how margins shift and how header text and rows are resolved. Expected numbers are worked
 * out by hand, so page geometry comes from a fixed set of fallback metrics instead of an installed
 * printer. Those metrics feed the margin calculations, with lambdas standing in for text
 * measurement. The one test that asks for real printer data skips itself when a printer exists.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinterInfo>

#include "editor/print/headerfooter.h"
#include "editor/print/printerinfo.h"
#include "editor/print/printmargins.h"
#include "editor/print/printtypes.h"
#include "tests/support/test_fonts.h"

namespace {

// The cast matters where char is signed: a byte above 127 would otherwise turn negative and give a
// wrong set index.
TCharSet Set(std::string_view chars) {
  TCharSet set;
  for (char c : chars) set.set(static_cast<unsigned char>(c));
  return set;
}

// Reduces the wrap positions to their break columns. The found flag is separate because an empty
// list is ambiguous: the line may already fit, or no break character may exist.
std::vector<int> Breaks(std::string_view line, std::string_view chars, int max,
                        bool* result = nullptr) {
  std::vector<TWrapPos> positions;
  bool found = FindWrapPositions(line, Set(chars), max, positions);
  if (result) *result = found;
  std::vector<int> breaks;
  for (const TWrapPos& p : positions) breaks.push_back(p.BreakAfter);
  return breaks;
}

TCodeEditPrinterInfo FallbackInfo() {
  return TCodeEditPrinterInfo([] { return kFallbackPageMetrics; });
}

}  // namespace

// Subtractive pairs are covered, as in 1994 = M + CM + XC + IV; zero and negative numbers give an
// empty text.
TEST(PrintRoutines, RomanNumerals) {
  const std::pair<int, const char*> cases[] = {{1994, "MCMXCIV"},   {4, "IV"}, {9, "IX"},
                                               {3999, "MMMCMXCIX"}, {0, ""},   {-5, ""},
                                               {48, "XLVIII"}};
  for (const auto& [n, roman] : cases) EXPECT_EQ(RomanNumeral(n), roman) << n;
}

TEST(PrintRoutines, WrapPositionsBreakAfterTheLastFittingBreakCharacter) {
  bool found = false;
  // "aaa bbb " is exactly 8 characters, so the break falls after the second blank and the
  // remaining 7 fit.
  EXPECT_EQ(Breaks("aaa bbb ccc ddd", " ", 8, &found), (std::vector<int>{8}));
  EXPECT_TRUE(found);
  EXPECT_EQ(Breaks("short", " ", 8, &found), std::vector<int>{});
  EXPECT_TRUE(found);
  // No break character at all: the caller tries another set.
  EXPECT_EQ(Breaks(std::string(20, 'x'), " ", 8, &found), std::vector<int>{});
  EXPECT_FALSE(found);
}

TEST(PrintRoutines, WrapPositionsNeverExceedTheMaximum) {
  // The only break character comes late: the part before it is cut at the maximum.
  std::string line = std::string(25, 'x') + " yyyyyyy";
  bool found = false;
  std::vector<int> breaks = Breaks(line, " ", 10, &found);
  EXPECT_TRUE(found);
  // 25 x's are cut at 10 and 20; the next piece ends after the blank at 26, leaving 7 y's.
  EXPECT_EQ(breaks, (std::vector<int>{10, 20, 26}));
  int start = 0;
  for (int b : breaks) {
    EXPECT_LE(b - start, 10);
    start = b;
  }
  // The tail behind the last break is not in the list, so it needs its own check.
  EXPECT_LE(static_cast<int>(line.size()) - start, 10);
  // Break characters behind a used break are still found.
  EXPECT_EQ(Breaks("ab cd ef gh ij kl", " ", 6), (std::vector<int>{6, 12}));
}

TEST(PrintRoutines, MillimetresToPixels) {
  TCodeEditPrinterInfo info = FallbackInfo();
  EXPECT_EQ(info.MmToPixLeft(25), 230);
  EXPECT_EQ(info.OffsetRight(), 58);
  EXPECT_EQ(info.OffsetBottom(), 50);
  EXPECT_EQ(info.MmToPixTop(25), 245);  // 295.28 - 50
  // Ties go to the even neighbour; rounding half up would give 3 here.
  EXPECT_EQ(TCodeEditPrinterInfo::RoundEven(2.5), 2);
  EXPECT_EQ(TCodeEditPrinterInfo::RoundEven(3.5), 4);
}

TEST(PrintRoutines, WithoutPrintersTheSheetIsA4At300Dpi) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  TCodeEditPrinterInfo info;
  EXPECT_EQ(info.SheetWidth(), 2481);
  EXPECT_EQ(info.AreaHeight(), 3407);
  EXPECT_EQ(info.DpiY(), 300);
  EXPECT_TRUE(info.MetricsRead());
}

TEST(PrintRoutines, MarginsStoreMillimetres) {
  TCodeEditPrintMargins margins;
  margins.SetUnitSystem(usInch);
  margins.SetLeft(1);
  EXPECT_DOUBLE_EQ(margins.Left(), 1);
  margins.SetUnitSystem(usMM);
  EXPECT_DOUBLE_EQ(margins.Left(), 25.4);
  margins.SetUnitSystem(usCM);
  EXPECT_DOUBLE_EQ(margins.Left(), 2.54);
  margins.SetUnitSystem(muThousandthsOfInches);
  EXPECT_DOUBLE_EQ(margins.Left(), 1000);
  // The right margin was never set, so this is its 15 mm default converted on reading.
  EXPECT_DOUBLE_EQ(margins.Right(), 15 * 1000 / 25.4);
}

TEST(PrintRoutines, MirroredMarginsOnEvenPages) {
  TCodeEditPrinterInfo info = FallbackInfo();
  TCodeEditPrintMargins margins;
  margins.SetGutter(5);
  margins.SetMirrorMargins(true);
  auto none = [](std::string_view) { return 0; };
  margins.ComputePagePixels(info, 1, false, false, 0, none);
  // 30 is the 25 mm left margin plus the 5 mm gutter; on page 2 that sum moves to the right side.
  EXPECT_EQ(margins.PixLeft, info.MmToPixLeft(30));
  EXPECT_EQ(margins.PixRight, info.AreaWidth() - info.MmToPixRight(15));
  margins.ComputePagePixels(info, 2, false, false, 0, none);
  EXPECT_EQ(margins.PixLeft, info.MmToPixLeft(15));
  EXPECT_EQ(margins.PixRight, info.AreaWidth() - info.MmToPixRight(30));
  // 5 mm at 300 dpi is 59.06 pixels.
  EXPECT_EQ(margins.PixGutter, 59);
}

TEST(PrintRoutines, LineNumbersNarrowTheTextArea) {
  TCodeEditPrinterInfo info = FallbackInfo();
  TCodeEditPrintMargins margins;
  auto tenPerChar = [](std::string_view text) { return 10 * static_cast<int>(text.size()); };
  margins.ComputePagePixels(info, 1, false, false, 120, tenPerChar);
  int plain = margins.PixLeft;
  margins.ComputePagePixels(info, 1, true, false, 120, tenPerChar);
  EXPECT_EQ(margins.PixLeft, plain + 50);  // "120: "
  // With the second flag also set, the number no longer takes room from the text.
  margins.ComputePagePixels(info, 1, true, true, 120, tenPerChar);
  EXPECT_EQ(margins.PixLeft, plain);
}

TEST(PrintRoutines, ExpandText) {
  struct TCase {
    const char* Text;
    bool Roman;
    const char* Expected;
  };
  // Macro names ignore case, and unknown ones stay as written. In "a $b $PAGENUM$" the second
  // dollar sign must still be able to open a macro after failing to close one.
  const TCase cases[] = {
      {"Page $PAGENUM$ of $PAGECOUNT$", false, "Page 3 of 12"},
      {"Page $PAGENUM$ of $PAGECOUNT$", true, "Page III of XII"},
      {"$title$: $PageNum$", false, "Doc: 3"},
      {"$word$ stays", false, "$word$ stays"},
      {"a $b $PAGENUM$", false, "a $b 3"},
      {"cost $5", false, "cost $5"},
      {"$DATETIME$|$TIMEDATE$|$DATE$|$TIME$", false, "D T|T D|D|T"},
      {"   ", false, ""},
  };
  for (const TCase& c : cases) {
    THeaderFooterItem item;
    item.Text = c.Text;
    EXPECT_EQ(item.ExpandText(12, 3, c.Roman, "Doc", "T", "D"), c.Expected) << c.Text;
  }
}

TEST(PrintRoutines, BandRowsAreNumberedDensely) {
  THeader header;
  QFont font(testfonts::Proportional(), 10);
  header.AddItem("second", &font, taLeftJustify, 5);
  header.AddItem("first", nullptr, taRightJustify, 2);
  header.AddItem("also first", nullptr, taCenter, 2);
  QImage image(100, 100, QImage::Format_RGB32);
  // Declared after the image so that it is destroyed first; a painter must not outlive its paint
  // device.
  QPainter painter(&image);
  TCodeEditPrintMargins margins;
  // Sorts the items by row and renumbers them: rows 5, 2, 2 become 1, 1, 2, so Item indexes no
  // longer follow the order of adding.
  header.PrepareBand(painter, 1, "", margins);
  ASSERT_EQ(header.BandLineCount(), 2);
  EXPECT_EQ(header.Item(0).Text, "first");
  EXPECT_EQ(header.Item(0).Row, 1);
  EXPECT_EQ(header.Item(1).Row, 1);
  EXPECT_EQ(header.Item(2).Text, "second");
  EXPECT_EQ(header.Item(2).Row, 2);
  EXPECT_GT(header.BandHeight(), 0);

  TFooter empty;
  empty.PrepareBand(painter, 1, "", margins);
  EXPECT_EQ(empty.BandHeight(), -1);
}

/*
 * Converts margins between the chosen unit and millimetres, and works out their pixel positions
 * for one page. Positions count from the printable area's top left corner, so the unprintable
 * strips are taken off first. They hold only for the page and printer last passed to
 * ComputePagePixels.
 */
#include "editor/print/printmargins.h"

#include <string>

double TCodeEditPrintMargins::ToMm(double value) const {
  switch (unitSystem_) {
    case usCM: return value * 10;
    case usInch: return value * 25.4;
    case muThousandthsOfInches: return value * 25.4 / 1000;
    default: return value;
  }
}

double TCodeEditPrintMargins::FromMm(double mm) const {
  switch (unitSystem_) {
    case usCM: return mm / 10;
    case usInch: return mm / 25.4;
    case muThousandthsOfInches: return mm * 1000 / 25.4;
    default: return mm;
  }
}

void TCodeEditPrintMargins::ComputePagePixels(
    TCodeEditPrinterInfo& info, int page, bool lineNumbers, bool lineNumbersInMargin,
    int highestLineNumber, const std::function<int(std::string_view)>& textWidth) {
  // With left 25, right 15 and gutter 5, odd pages get 30 and 15 mm, mirrored even pages 15 and
  // 30, so the gutter stays on the binding side.
  bool mirrored = mirrorMargins_ && page % 2 == 0;
  double leftMm = mirrored ? right_ : left_ + gutter_;
  double rightMm = mirrored ? left_ + gutter_ : right_;
  // On the fall-back sheet 25 mm is 295.3 pixels, less the 65 unprintable ones: 230.
  PixLeft = info.MmToPixLeft(leftMm);
  PixRight = info.AreaWidth() - info.MmToPixRight(rightMm);
  if (lineNumbers && !lineNumbersInMargin)
    PixLeft += textWidth(std::to_string(highestLineNumber) + ": ");
  PixTop = info.MmToPixTop(top_);
  PixBottom = info.AreaHeight() - info.MmToPixBottom(bottom_);
  PixHeader = info.MmToPixTop(header_);
  PixFooter = info.AreaHeight() - info.MmToPixBottom(footer_);
  PixInternalMargin = TCodeEditPrinterInfo::RoundEven(info.DotsPerMmY() * hfInternalMargin_);
  PixGutter = TCodeEditPrinterInfo::RoundEven(info.DotsPerMmX() * gutter_);
  PixRightTextIndent =
      PixRight - TCodeEditPrinterInfo::RoundEven(info.DotsPerMmX() * rightHFTextIndent_);
  // Measured from PixLeft after the line number width was added, so the order matters.
  PixLeftTextIndent =
      PixLeft + TCodeEditPrinterInfo::RoundEven(info.DotsPerMmX() * leftHFTextIndent_);
}

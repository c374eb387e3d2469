#pragma once
// Page margins. Values are kept in millimetres and read and written in the chosen unit system;
// ComputePagePixels turns them into pixels of the printable area for one page.
#include <functional>
#include <string_view>

#include "editor/print/printerinfo.h"
#include "editor/print/printtypes.h"

class TCodeEditPrintMargins {
 public:
  TUnitSystem UnitSystem() const { return unitSystem_; }
  // Changes how values read and write, never the stored millimetres.
  void SetUnitSystem(TUnitSystem value) { unitSystem_ = value; }

  double Left() const { return FromMm(left_); }
  double Right() const { return FromMm(right_); }
  double Top() const { return FromMm(top_); }
  double Bottom() const { return FromMm(bottom_); }
  double Header() const { return FromMm(header_); }
  double Footer() const { return FromMm(footer_); }
  double LeftHFTextIndent() const { return FromMm(leftHFTextIndent_); }
  double RightHFTextIndent() const { return FromMm(rightHFTextIndent_); }
  double HFInternalMargin() const { return FromMm(hfInternalMargin_); }
  double Gutter() const { return FromMm(gutter_); }
  void SetLeft(double value) { left_ = ToMm(value); }
  void SetRight(double value) { right_ = ToMm(value); }
  void SetTop(double value) { top_ = ToMm(value); }
  void SetBottom(double value) { bottom_ = ToMm(value); }
  void SetHeader(double value) { header_ = ToMm(value); }
  void SetFooter(double value) { footer_ = ToMm(value); }
  void SetLeftHFTextIndent(double value) { leftHFTextIndent_ = ToMm(value); }
  void SetRightHFTextIndent(double value) { rightHFTextIndent_ = ToMm(value); }
  void SetHFInternalMargin(double value) { hfInternalMargin_ = ToMm(value); }
  void SetGutter(double value) { gutter_ = ToMm(value); }
  bool MirrorMargins() const { return mirrorMargins_; }
  void SetMirrorMargins(bool value) { mirrorMargins_ = value; }

  // Pixel edges for the page (1-based; even pages are mirrored when asked). With line numbers
  // printed inside the text area, the text starts after the width (by textWidth) of the highest
  // line number followed by ": ".
  void ComputePagePixels(TCodeEditPrinterInfo& info, int page, bool lineNumbers,
                         bool lineNumbersInMargin, int highestLineNumber,
                         const std::function<int(std::string_view)>& textWidth);

  int PixLeft = 0;
  int PixRight = 0;
  int PixTop = 0;
  int PixBottom = 0;
  int PixHeader = 0;
  int PixFooter = 0;
  int PixLeftTextIndent = 0;
  int PixRightTextIndent = 0;
  int PixInternalMargin = 0;
  int PixGutter = 0;

 private:
  double ToMm(double value) const;
  double FromMm(double mm) const;

  TUnitSystem unitSystem_ = usMM;
  double left_ = 25;
  double right_ = 15;
  double top_ = 25;
  double bottom_ = 25;
  double header_ = 15;
  double footer_ = 15;
  double leftHFTextIndent_ = 2;
  double rightHFTextIndent_ = 2;
  double hfInternalMargin_ = 0.5;
  double gutter_ = 0;
  bool mirrorMargins_ = false;
};

#pragma once
// Printer metrics in device pixels: the sheet, its printable area and the unprintable strips
// around it, and the resolution. They come from a source function, so that layouts can be
// worked out with fixed numbers; an A4 sheet at 300 dots per inch stands in for a missing printer.
#include <functional>

class QPrinter;

struct TPageMetrics {
  int SheetWidth = 0;
  int SheetHeight = 0;
  int AreaWidth = 0;
  int AreaHeight = 0;
  int OffsetLeft = 0;
  int OffsetTop = 0;
  int DpiX = 0;
  int DpiY = 0;
};

inline constexpr TPageMetrics kFallbackPageMetrics{2481, 3507, 2358, 3407, 65, 50, 300, 300};

// The page layout of a printer at its resolution.
TPageMetrics PrinterPageMetrics(const QPrinter& printer);
// The system's default printer; the fall-back when no printer is installed.
TPageMetrics SystemPageMetrics();

using TPageMetricsSource = std::function<TPageMetrics()>;

class TCodeEditPrinterInfo {
 public:
  explicit TCodeEditPrinterInfo(TPageMetricsSource source = SystemPageMetrics)
      : source_(std::move(source)) {}

  void SetSource(TPageMetricsSource source);
  void ReadPrinterMetrics();
  bool MetricsRead() const { return read_; }

  int SheetWidth() { return Metrics().SheetWidth; }
  int SheetHeight() { return Metrics().SheetHeight; }
  int AreaWidth() { return Metrics().AreaWidth; }
  int AreaHeight() { return Metrics().AreaHeight; }
  int OffsetLeft() { return Metrics().OffsetLeft; }
  int OffsetTop() { return Metrics().OffsetTop; }
  int OffsetRight() { return Metrics().SheetWidth - Metrics().AreaWidth - Metrics().OffsetLeft; }
  int OffsetBottom() { return Metrics().SheetHeight - Metrics().AreaHeight - Metrics().OffsetTop; }
  int DpiX() { return Metrics().DpiX; }
  int DpiY() { return Metrics().DpiY; }
  float DotsPerMmX() { return static_cast<float>(DpiX() / 25.4); }
  float DotsPerMmY() { return static_cast<float>(DpiY() / 25.4); }

  // Millimetres from a sheet edge as pixels from the printable area's edge, rounded half to even.
  int MmToPixLeft(double mm) { return RoundEven(mm * DotsPerMmX() - OffsetLeft()); }
  int MmToPixRight(double mm) { return RoundEven(mm * DotsPerMmX() - OffsetRight()); }
  int MmToPixTop(double mm) { return RoundEven(mm * DotsPerMmY() - OffsetTop()); }
  int MmToPixBottom(double mm) { return RoundEven(mm * DotsPerMmY() - OffsetBottom()); }

  static int RoundEven(double value);

 private:
  const TPageMetrics& Metrics();

  TPageMetricsSource source_;
  TPageMetrics metrics_ = kFallbackPageMetrics;
  bool read_ = false;
};

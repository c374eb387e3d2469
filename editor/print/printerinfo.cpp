/*
 * Reads page measurements from a printer or another source and caches them. Getters and millimetre
 * conversions fetch on first use through Metrics, and SetSource makes the next getter fetch again.
 */
#include "editor/print/printerinfo.h"

#include <cmath>

#include <QPrinter>
#include <QPrinterInfo>

TPageMetrics PrinterPageMetrics(const QPrinter& printer) {
  int resolution = printer.resolution();
  QRect sheet = printer.pageLayout().fullRectPixels(resolution);
  QRect area = printer.pageLayout().paintRectPixels(resolution);
  return {sheet.width(), sheet.height(), area.width(),  area.height(),
          area.left(),   area.top(),    resolution, resolution};
}

TPageMetrics SystemPageMetrics() {
  if (QPrinterInfo::availablePrinters().isEmpty()) return kFallbackPageMetrics;
  QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  return PrinterPageMetrics(printer);
}

void TCodeEditPrinterInfo::SetSource(TPageMetricsSource source) {
  source_ = std::move(source);
  read_ = false;
}

void TCodeEditPrinterInfo::ReadPrinterMetrics() {
  read_ = true;
  // An empty source function gives the fixed fall-back instead of a call that would throw.
  metrics_ = source_ ? source_() : kFallbackPageMetrics;
}

const TPageMetrics& TCodeEditPrinterInfo::Metrics() {
  if (!read_) ReadPrinterMetrics();
  return metrics_;
}

int TCodeEditPrinterInfo::RoundEven(double value) {
  // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2, 3.5 gives
  // 4.
  return static_cast<int>(std::nearbyint(value));
}

/*
 * Measures the process's CPU time, scales test bounds by the cost of reading a file, and renders
 * widgets into an image.
 */
#include "tests/shell/cpu_bound.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/files/files.h"

namespace shelltest {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ReadCost(const std::string& winPath) {
  const double start = CpuSeconds();
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(winPath, bytes)) << winPath;
  const std::string copy = bytes;
  EXPECT_EQ(copy.size(), bytes.size());
  return CpuSeconds() - start;
}

// Reads through the member, as winPath is already moved from; file must stay declared ahead of
// before.
TReadBound::TReadBound(std::string winPath, double quiet, double reads)
    : file(std::move(winPath)), quiet(quiet), reads(reads), before(ReadCost(file)) {}

double TReadBound::Seconds() const {
  // With quiet 2, reads 100, before 0.01 and 0.05 now, this gives max(2, 5) = 5 seconds.
  return std::max(quiet, reads * std::max(before, ReadCost(file)));
}

void PaintAsShown(QWidget& form) {
  // Delivers pending events first, so the grab renders their effects.
  QCoreApplication::processEvents();
  const QImage shown = form.grab().toImage();
  EXPECT_FALSE(shown.isNull());
}

}  // namespace shelltest

#include "tests/shell/cpu_bound.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

namespace shelltest {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void PaintAsShown(QWidget& form) {
  QCoreApplication::processEvents();
  const QImage shown = form.grab().toImage();
  EXPECT_FALSE(shown.isNull());
}

}  // namespace shelltest

/*
 * Checks that system metrics and fonts come either from a fixed classic set or from the running Qt
 * style, and that a point is matched to its nearest monitor. The choice between the two sources is
 * a switch that stays set between calls. Style, font and screen queries need a live QApplication.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "platform/style/sysmetrics.h"

namespace {

TEST(SystemMetrics, ClassicValuesOrTheRunningStyles) {
  sysmetrics::UseClassicValues(true);
  EXPECT_EQ(sysmetrics::GetSystemMetrics(SM_CXVSCROLL), 16);
  EXPECT_EQ(sysmetrics::GetSystemMetrics(SM_CYMENU), 19);
  EXPECT_EQ(sysmetrics::GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(sysmetrics::GetSystemMetrics(SM_CXMENUCHECK), 13);
  // An index that has no metric gives 0 rather than an error.
  EXPECT_EQ(sysmetrics::GetSystemMetrics(9999), 0);
  EXPECT_EQ(sysmetrics::SystemFont(TSystemFont::Menu).pixelSize(), 11);
  EXPECT_TRUE(sysmetrics::SystemFont(TSystemFont::SmallCaption).bold());
  // Also leaves the switch off for whatever test runs next in this process.
  sysmetrics::UseClassicValues(false);
  EXPECT_EQ(sysmetrics::GetSystemMetrics(SM_CXVSCROLL),
            QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  EXPECT_EQ(sysmetrics::GetSystemMetrics(SM_CXDRAG), QApplication::startDragDistance());
  EXPECT_EQ(sysmetrics::SystemFont(TSystemFont::Menu), QApplication::font("QMenu"));
  EXPECT_FALSE(sysmetrics::MonitorWorkArea({0, 0}).isEmpty());
}

// Distance is measured to the rectangle's edge: {2000, 900} is 133 rows below the second monitor's
// last row, 767, but 721 columns right of the first's last column, 1279, so the second wins.
TEST(SystemMetrics, TheWorkAreaComesFromTheNearestMonitor) {
  const std::vector<QRect> monitors{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1024, 768)};
  struct Case {
    QPoint point;
    int monitor;
  } cases[] = {
      {{10, 10}, 0},      // inside the first
      {{1280, 0}, 1},     // on the second's first column
      {{2000, 900}, 1},   // below the shorter second one
      {{-50, 500}, 0},    // left of everything
      {{1279, 2000}, 0},  // below the seam, nearer the first
      {{5000, -5}, 1},    // far right and above
  };
  for (const Case& c : cases)
    EXPECT_EQ(sysmetrics::NearestMonitor(c.point, monitors), c.monitor)
        << c.point.x() << "," << c.point.y();
  // With no monitors there is no index to give, so callers must handle -1 before indexing.
  EXPECT_EQ(sysmetrics::NearestMonitor({0, 0}, {}), -1);
  const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(sysmetrics::MonitorWorkArea({-10000, -10000}), primary);
}

}  // namespace

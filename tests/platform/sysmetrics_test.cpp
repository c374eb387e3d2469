#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>

#include "platform/sysmetrics.h"

namespace {

TEST(SystemMetrics, ClassicValuesOrTheRunningStyles) {
  sysmetrics::UseClassicValues(true);
  EXPECT_EQ(sysmetrics::GetSystemMetrics(SM_CXVSCROLL), 16);
  EXPECT_EQ(sysmetrics::GetSystemMetrics(SM_CYMENU), 19);
  EXPECT_EQ(sysmetrics::GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(sysmetrics::GetSystemMetrics(SM_CXMENUCHECK), 13);
  EXPECT_EQ(sysmetrics::GetSystemMetrics(9999), 0);
  EXPECT_EQ(sysmetrics::SystemFont(TSystemFont::Menu).pixelSize(), 11);
  EXPECT_TRUE(sysmetrics::SystemFont(TSystemFont::SmallCaption).bold());
  sysmetrics::UseClassicValues(false);
  EXPECT_EQ(sysmetrics::GetSystemMetrics(SM_CXVSCROLL),
            QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  EXPECT_EQ(sysmetrics::GetSystemMetrics(SM_CXDRAG), QApplication::startDragDistance());
  EXPECT_EQ(sysmetrics::SystemFont(TSystemFont::Menu), QApplication::font("QMenu"));
  EXPECT_FALSE(sysmetrics::MonitorWorkArea({0, 0}).isEmpty());
}

}  // namespace

/*
 * An alpha set through a child widget becomes its top-level window's opacity, as alpha / 255.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/windows/windowalpha.h"
#include "platform/windows/windowcaps.h"

namespace {

TEST(WindowAlpha, ConstantAlphaBecomesTheOpacityOfTheWidgetsWindow) {
  QWidget window;
  QWidget child(&window);
  SetLayeredWindowAlpha(child, 128);
  // Without opacity support the window stays fully opaque, at 1.0.
  if (!windowcaps::WindowOpacity()) {
    EXPECT_EQ(window.windowOpacity(), 1.0);
    return;
  }
  EXPECT_NEAR(window.windowOpacity(), 128 / 255.0, 0.01);
  SetLayeredWindowAlpha(window, 255);
  EXPECT_EQ(window.windowOpacity(), 1.0);
}

}  // namespace

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/windowalpha.h"
#include "platform/windowcaps.h"

namespace {

TEST(WindowAlpha, ConstantAlphaBecomesTheOpacityOfTheWidgetsWindow) {
  QWidget window;
  QWidget child(&window);
  SetLayeredWindowAlpha(child, 128);
  if (!windowcaps::WindowOpacity()) {
    EXPECT_EQ(window.windowOpacity(), 1.0);
    return;
  }
  EXPECT_NEAR(window.windowOpacity(), 128 / 255.0, 0.01);
  SetLayeredWindowAlpha(window, 255);
  EXPECT_EQ(window.windowOpacity(), 1.0);
}

}  // namespace

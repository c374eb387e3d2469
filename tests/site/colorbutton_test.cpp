// The colour buttons of the options.
#include <gtest/gtest.h>

#include "platform/style/color.h"
#include "site/options/colorbutton.h"

namespace {

// A system colour reads as the colour it stands for and is kept as the system colour.
TEST(WorkingDayColorButton, SystemColourShowsItsColour) {
  TColorButton button;
  for (const TColor color : {clWindow, clBtnFace}) {
    button.SetColor(color);
    EXPECT_EQ(button.text(), ColorToQColor(color).name());
    EXPECT_EQ(button.Color(), color);
  }
}

}  // namespace

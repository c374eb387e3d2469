#include <gtest/gtest.h>

#include "bars/window/barchain.h"
#include "tests/bars/model_fixture.h"
#include "tests/bars/window_fixture.h"

namespace {

using barstest::ModelForm;
using barstest::RowBarWindow;

TEST(BarWindowChain, WindowsJoinAndLeaveTheListOfBarWindows) {
  ModelForm f;
  auto* window = new RowBarWindow(*f.manager, f.form.get());
  EXPECT_TRUE(IsBarControlAlive(window));
  delete window;
  EXPECT_FALSE(IsBarControlAlive(window));
}

}  // namespace

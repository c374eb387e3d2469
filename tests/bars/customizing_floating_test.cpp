// While the customizing form is open the floating bars stay for commands to be dropped on: the form
// taking the activation hides no floating bar.
#include "bars/keys/floatingbars.h"
#include "tests/bars/customizing_formstub.h"
#include "tests/bars/toolbar_fixture.h"

namespace {

class BarCustomizeFloating : public barstest::ToolbarForm {
 protected:
  void SetUp() override {
    ToolbarForm::SetUp();
    bar_ = &MakeBar({"Один", "Два"}, {});
    bar_->SetDockingStyle(dsNone);
    bar_->SetVisible(true);
    window_ = &WindowOf(*bar_);
    window_->show();
    stub_.window = &dialog_;
  }
  void TearDown() override {
    manager->SetCustomizing(false);
    ToolbarForm::TearDown();
  }

  barstest::CustomizingFormStub stub_;
  QWidget dialog_;
  TbxBar* bar_ = nullptr;
  TbxBarControl* window_ = nullptr;
};

TEST_F(BarCustomizeFloating, TheCustomizingFormTakingTheActivationHidesNoFloatingBar) {
  manager->SetCustomizing(true);
  ShowFloatingBars(*manager, false, false, &dialog_);
  EXPECT_TRUE(window_->isVisible());
  // Another form still hides them.
  QWidget other;
  ShowFloatingBars(*manager, false, false, &other);
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace

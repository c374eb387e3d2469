#pragma once
// The customizing form on an offscreen form with a bar manager (classic colours and metrics,
// DejaVu Sans): the real form's host installed, the form opened through customizing mode.
#include "barsext/customize/customizedialog.h"
#include "barsext/customize/customizedialoghost.h"
#include "tests/bars/customizing_fixture.h"

namespace barsexttest {

class CustomizingFormTest : public barstest::ToolbarForm {
 protected:
  void TearDown() override {
    if (form) manager->SetCustomizing(false);
    barstest::ToolbarForm::TearDown();
  }
  TbxBarCustomizingForm& Open() {
    manager->SetCustomizing(true);
    QApplication::processEvents();
    EXPECT_TRUE(formHost.Form());
    return *formHost.Form();
  }
  TbxBar& UserBar(const std::string& caption, bool visible = true) {
    TbxBar& bar = *manager->Bars().Add();
    bar.SetCaption(caption);
    bar.SetVisible(visible);
    return bar;
  }

  TbxCustomizingFormHost formHost;
};

}  // namespace barsexttest

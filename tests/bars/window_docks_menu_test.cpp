#include <gtest/gtest.h>

#include "bars/dock/bardockcontrol.h"
#include "bars/window/barchain.h"
#include "tests/bars/toolbar_fixture.h"

namespace barstest {
namespace {

using BarWindowDocksMenuMode = ToolbarForm;

// A dock that changes size ends menu mode of the active toolbar; a bar dock control only that
// of a toolbar lying in a bar dock control.
TEST_F(BarWindowDocksMenuMode, ADockThatChangesSizeEndsMenuMode) {
  auto* barDock = new TbxBarDockControl(form.get());
  barDock->SetBarManager(manager);
  barDock->setGeometry(0, 200, 500, 0);
  barDock->show();
  struct Case {
    TbxDockControl* active;  // where the toolbar in menu mode lies
    TbxDockControl* grows;
    bool ends;
  };
  const Case cases[] = {
      {manager->Docks().EdgeDock(dsTop), manager->Docks().EdgeDock(dsTop), true},
      {barDock, manager->Docks().EdgeDock(dsBottom), true},
      {barDock, barDock, true},
      {manager->Docks().EdgeDock(dsTop), barDock, false},
  };
  for (const Case& c : cases) {
    TbxBar& bar = MakeBar({"Один", "Два"}, {});
    bar.DockedDockControl = c.active->IsEdgeDock() ? nullptr : c.active;
    bar.SetDockingStyle(dsTop);
    bar.SetVisible(true);
    TbxBarControl& window = WindowOf(bar);
    ASSERT_EQ(window.parentWidget(), c.active);
    window.EnterMenuMode(nullptr);
    ASSERT_EQ(ActiveBarControl(), &window);

    TbxBar& other = MakeBar({"Три"}, {});
    other.DockedDockControl = c.grows->IsEdgeDock() ? nullptr : c.grows;
    other.SetDockingStyle(c.grows->DockingStyle());
    other.OneOnRow = true;
    other.SetRow(c.grows->RowCount());
    other.SetVisible(true);
    EXPECT_EQ(ActiveBarControl() == nullptr, c.ends);
    EXPECT_EQ(window.Active(), !c.ends);

    window.LeaveMenuMode();
    other.SetVisible(false);
    bar.SetVisible(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace barstest

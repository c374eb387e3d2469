// Bar windows left to a deferred delete, a hidden bar's or a closed menu's, go with their
// manager when it goes first: none is left to call on it once it is gone.
#include <gtest/gtest.h>

#include <QPointer>

#include "bars/menu/popupmenu.h"
#include "tests/bars/menus_fixture.h"
#include "tests/bars/toolbar_fixture.h"

namespace barstest {
namespace {

using BarWindowLeftBehind = ToolbarForm;

TEST_F(BarWindowLeftBehind, AHiddenBarsWindowGoesWithTheManager) {
  TbxBar& bar = OneButton();
  const QPointer<TbxBarControl> window = &WindowOf(bar);
  bar.SetVisible(false);
  ASSERT_TRUE(window) << "the window waits for its deferred delete";
  host.reset();
  delete manager;
  EXPECT_FALSE(window);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(BarMenuLeftBehind, AMenuClosedJustBeforeTheManagerGoesGoesWithIt) {
  MenuForm m;
  auto* popup = new TbxBarPopupMenu(m.f.form.get(), m.f.manager);
  m.Fill(popup->ItemLinks(), {"Один", "Два"});
  auto* opened = static_cast<TbxBarSubMenuControl*>(popup->ItemLinks().CreateBarControl());
  opened->SetRequestedPos({100, 100});
  opened->ShowMenuWindow();
  const QPointer<TbxBarSubMenuControl> menu = opened;
  menu->CloseAndFree();
  ASSERT_TRUE(menu) << "the window waits for the event loop to be kept or freed";
  delete m.f.manager;
  EXPECT_FALSE(menu);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace barstest

#pragma once
// A shown 640 x 480 form at the screen's origin: the manager's four edge docks and a client
// panel, placed by the align layout, with a bar dock control low in the panel; one bar docked at
// the left of the top dock. Time runs on stepped timers; on the X server, mouse and keys go
// through the form's window as the server's would, so the drag's grab routes them.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "bars/dock/bardockcontrol.h"
#include "bars/dock/bardrag.h"
#include "bars/dock/dockcontrol.h"
#include "bars/dock/edgedocks.h"
#include "bars/model/manager.h"
#include "tests/bars/dock_fakes.h"
#include "tests/bars/xserver/screen_mouse.h"
#include "tests/support/stepped_timers.h"

namespace barstest {

class DockForm {
 public:
  SteppedTimers timers;
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  TbxBarManager* manager = new TbxBarManager(form.get());
  TAlignLayout* layout = new TAlignLayout(form.get());
  TbxDockControl* top = nullptr;
  TbxDockControl* bottom = nullptr;
  TbxDockControl* left = nullptr;
  TbxDockControl* right = nullptr;
  QWidget* panel = new QWidget(form.get());
  TbxBarDockControl* barDock = new TbxBarDockControl(panel);
  TbxBar* bar = manager->Bars().Add();
  FakeBarWindow* window = new FakeBarWindow(*bar, 120);

  DockForm() {
    CreateEdgeDocks(*manager, *layout);
    top = manager->Docks().EdgeDock(dsTop);
    bottom = manager->Docks().EdgeDock(dsBottom);
    left = manager->Docks().EdgeDock(dsLeft);
    right = manager->Docks().EdgeDock(dsRight);
    layout->AddWidget(panel, TAlign::Client);
    barDock->SetBarManager(manager);
    barDock->setGeometry(100, 350, 300, 0);
    form->setGeometry(0, 0, 640, 480);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    window->DockInto(*top, top->mapToGlobal(QPoint(0, 0)));
  }
  ~DockForm() {
    if (Drag()) Drag()->End();
  }
  ScreenMouse mouse{form.get()};

  TbxBarDrag* Drag() const { return TbxBarDrag::Running(*manager); }
  // Presses the window's grip (docked) or caption (floating).
  QPoint PressGrip() {
    const QPoint p = window->mapToGlobal(window->GripPoint());
    mouse.Press(p);
    return p;
  }
};

}  // namespace barstest

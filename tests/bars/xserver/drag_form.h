#pragma once
// A shown form on the X server filling the 640 x 480 screen: the manager's four edge docks and
// a client panel, placed by the align layout, with a bar dock control low in the panel; one bar
// docked at the left of the top dock. Time runs on stepped timers; mouse and keys go through the
// form's window as the X server's would, so the drag's grab routes them.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "bars/dock/bardockcontrol.h"
#include "bars/dock/bardrag.h"
#include "bars/dock/dockcontrol.h"
#include "bars/manager.h"
#include "platform/alignlayout.h"
#include "tests/bars/dock_fakes.h"
#include "tests/support/stepped_timers.h"

namespace barstest {

class DragForm {
 public:
  SteppedTimers timers;
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  TbxBarManager* manager = new TbxBarManager(form.get());
  TbxDockControl* top = Edge(dsTop);
  TbxDockControl* bottom = Edge(dsBottom);
  TbxDockControl* left = Edge(dsLeft);
  TbxDockControl* right = Edge(dsRight);
  QWidget* panel = new QWidget(form.get());
  TbxBarDockControl* barDock = new TbxBarDockControl(panel);
  TbxBar* bar = manager->Bars().Add();
  FakeBarWindow* window = new FakeBarWindow(*bar, 120);

  DragForm() {
    auto* layout = new TAlignLayout(form.get());
    for (TbxDockControl* dock : {top, bottom, left, right})
      layout->AddWidget(dock, AlignOf(dock->DockingStyle()));
    layout->AddWidget(panel, TAlign::Client);
    barDock->SetBarManager(manager);
    barDock->setGeometry(100, 350, 300, 0);
    form->setGeometry(0, 0, 640, 480);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    window->DockInto(*top, top->mapToGlobal(QPoint(0, 0)));
  }
  ~DragForm() {
    if (QWidget::mouseGrabber()) QWidget::mouseGrabber()->releaseMouse();
    if (QWidget::keyboardGrabber()) QWidget::keyboardGrabber()->releaseKeyboard();
    if (QApplication::mouseButtons()) Release(QCursor::pos());
  }

  QWindow* Screen() const { return form->windowHandle(); }
  TbxBarDrag* Drag() const { return TbxBarDrag::Running(*manager); }

  // Mouse on the screen (the form covers it).
  void Press(QPoint p) { QTest::mousePress(Screen(), Qt::LeftButton, {}, p); }
  void Move(QPoint p, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseEvent(QTest::MouseMove, Screen(), Qt::NoButton, keys, p);
  }
  void Release(QPoint p) { QTest::mouseRelease(Screen(), Qt::LeftButton, {}, p); }
  void Key(Qt::Key key, bool down) {
    if (down)
      QTest::keyPress(Screen(), key);
    else
      QTest::keyRelease(Screen(), key);
  }
  // Presses the window's grip (docked) or caption (floating).
  QPoint PressGrip() {
    const QPoint p = window->mapToGlobal(window->GripPoint());
    Press(p);
    return p;
  }

 private:
  TbxDockControl* Edge(TbxBarDockingStyle style) {
    return new TbxDockControl(form.get(), style, manager);
  }
  static TAlign AlignOf(TbxBarDockingStyle style) {
    switch (style) {
      case dsLeft:
        return TAlign::Left;
      case dsRight:
        return TAlign::Right;
      case dsBottom:
        return TAlign::Bottom;
      default:
        return TAlign::Top;
    }
  }
};

}  // namespace barstest

#pragma once
// Toolbar windows in customizing mode on an offscreen form with a stub customizing form, and
// item drags driven by QTest: a press on a link, a move beyond the drag distance, then moves,
// keys and the release on the form that holds the grab.
#include <QTest>

#include "bars/customize/itemdrag.h"
#include "bars/items/subitem.h"
#include "tests/bars/customizing_formstub.h"
#include "tests/bars/toolbar_fixture.h"

namespace barstest {

class CustomizingForm : public ToolbarForm {
 protected:
  void TearDown() override {
    if (TbxItemDrag* drag = TbxItemDrag::Running()) drag->Cancel();
    manager->SetCustomizing(false);
    ToolbarForm::TearDown();
  }

  // A bar of buttons docked at the top (row `row`), shown; `groups` begin a group.
  TbxBar& DockedBar(std::initializer_list<const char*> captions, int row = 0,
                    std::initializer_list<int> groups = {}) {
    TbxBar& bar = MakeBar(captions, groups);
    bar.SetDockingStyle(dsTop);
    bar.SetRow(row);
    bar.OneOnRow = true;
    bar.SetVisible(true);
    return bar;
  }
  // A sub item "Menu" with buttons of these captions (UTF-8), appended to the bar.
  TbxBarSubItem& AddMenu(TbxBar& bar, std::initializer_list<const char*> entries) {
    auto* subItem = new TbxBarSubItem(form.get());
    subItem->SetCaption("Menu");
    for (const char* entry : entries) {
      auto* button = new TbxBarButton(form.get());
      button->SetCaption(std::string(entry));
      subItem->ItemLinks().AddItem(button);
    }
    bar.ItemLinks().AddItem(subItem);
    return *subItem;
  }
  void Customize() {
    manager->SetCustomizing(true);
    QApplication::processEvents();
  }

  // The centre of the link's control in screen coordinates.
  QPoint CentreOf(TbxBar& bar, int index) {
    TbxBarControl& window = WindowOf(bar);
    return window.mapToGlobal(ItemRect(window, ControlOf(bar, index)).ToQRect().center());
  }
  QPoint ScreenOf(TbxBar& bar, QPoint client) {
    TbxBarControl& window = WindowOf(bar);
    return window.mapToGlobal(client + window.ClientOrigin());
  }

  // Presses on the point of the bar's window and moves far enough for the drag to start.
  void StartDrag(TbxBar& bar, QPoint screen) {
    TbxBarControl& window = WindowOf(bar);
    QCursor::setPos(screen);
    QTest::mousePress(&window, Qt::LeftButton, {}, window.mapFromGlobal(screen));
    const QPoint start = screen + QPoint(kStart, 0);
    QCursor::setPos(start);
    QTest::mouseMove(&window, window.mapFromGlobal(start));
    ASSERT_TRUE(TbxItemDrag::Running());
  }
  // The drag's moves and release go to the form that holds the grab.
  void MoveTo(QPoint screen) {
    QCursor::setPos(screen);
    QTest::mouseMove(form.get(), form->mapFromGlobal(screen));
  }
  void Release(QPoint screen, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseRelease(form.get(), Qt::LeftButton, modifiers, form->mapFromGlobal(screen));
  }
  void DragAndDrop(TbxBar& bar, int index, QPoint target) {
    StartDrag(bar, CentreOf(bar, index));
    MoveTo(target);
    Release(target);
  }
  static std::vector<std::string> Captions(const TbxBar& bar) {
    std::vector<std::string> captions;
    for (int i = 0; i < bar.ItemLinks().Count(); ++i)
      captions.push_back(wintext::ToQt(bar.ItemLinks().Items(i)->Caption()).toStdString());
    return captions;
  }

  // Pixels moved past the press for the drag to start (the drag distance is 4).
  static constexpr int kStart = 3;
  CustomizingFormStub customizingForm;
};

}  // namespace barstest

// A quick tap on a toolbar while a menu is open, through the X server with the press and the
// release in one batch: the press the closing menu hands on to the toolbar comes after the real
// release. The button still clicks, and neither it nor the grip starts a drag of the bar.
#include <gtest/gtest.h>

#include "bars/dock/bardrag.h"
#include "platform/windows/alignlayout.h"
#include "tests/bars/menus_form.h"
#include "tests/bars/xserver/server_events.h"
#include "tests/bars/xserver/xtest_pointer.h"

namespace barstest {
namespace {

class BarMenusClickRace : public MenusForm {
 protected:
  void SetUp() override {
    if (!pointer.Available()) GTEST_SKIP() << "no XTest on this server";
    MenusForm::SetUp();
    auto* layout = new TAlignLayout(form.get());
    layout->AddWidget(manager->Docks().EdgeDock(dsTop), TAlign::Top);
    layout->AddWidget(editor, TAlign::Client);
    TbxBar& menu = AddBar("Главное меню", true);
    AddButton(AddSubItem(menu.ItemLinks(), "&Файл").ItemLinks(), "&Выход");
    AddButton(AddSubItem(menu.ItemLinks(), "&Справка").ItemLinks(), "&О программе");
    menuBar = &Show(menu);
    TbxBar& file = AddBar("Файл");
    AddButton(file.ItemLinks(), "Создать");
    AddButton(file.ItemLinks(), "Открыть");
    fileBar = &file;
    Show(file);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    if (!form) return;  // skipped
    pointer.MoveTo(form->mapToGlobal(QPoint(320, 300)));
    MenusForm::TearDown();
  }

  TbxBarControl& FileWindow() { return *host->WindowOf(*fileBar); }
  // Opens "Справка" with a press and a release a moment later, as a hand does.
  void OpenHelp() {
    const QRect item = menuBar->ControlRect(*ControlOf(menuBar->Bar(), 1)).ToQRect();
    pointer.Press(menuBar->mapToGlobal(item.center()));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return ActiveBarControl() && ActiveBarControl()->IsMenuWindow(); }, 5000));
    pointer.Release();
    TakeServerEvents();
    ASSERT_TRUE(ActiveBarControl() && ActiveBarControl()->IsMenuWindow());
  }

  XTestPointer pointer;
  TbxBarControl* menuBar = nullptr;
  TbxBar* fileBar = nullptr;
};

TEST_F(BarMenusClickRace, ATapOnAToolbarWhileAMenuIsOpenClosesItAndMovesNoBar) {
  struct Case {
    const char* what;
    bool onButton;
  };
  for (const Case c : {Case{"button", true}, Case{"grip", false}}) {
    SCOPED_TRACE(c.what);
    clicks.clear();
    OpenHelp();
    TbxBarControl& window = FileWindow();
    const QRect docked(window.mapToGlobal(QPoint(0, 0)), window.size());
    const QPoint at =
        c.onButton
            ? window.mapToGlobal(window.ControlRect(*ControlOf(*fileBar, 0)).ToQRect().center())
            : window.mapToGlobal(window.GetGripRect().ToQRect().center());
    ButtonEvents reached(window);
    pointer.Tap(at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reached.presses > 0; }, 5000));
    if (c.onButton) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return clicks["Создать"] == 1; }, 5000));
    }
    EXPECT_EQ(ActiveBarControl(), nullptr);
    // The pointer goes on without a button: nothing follows it.
    pointer.MoveTo(form->mapToGlobal(QPoint(320, 300)));
    pointer.MoveTo(form->mapToGlobal(QPoint(300, 320)));
    EXPECT_EQ(TbxBarDrag::Running(*manager), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(fileBar->DockingStyle(), dsTop);
    EXPECT_EQ(QRect(FileWindow().mapToGlobal(QPoint(0, 0)), FileWindow().size()), docked);
  }
}

TEST_F(BarMenusClickRace, AGripHeldDownWhileAMenuIsOpenStillDragsTheBar) {
  OpenHelp();
  TbxBarControl& window = FileWindow();
  pointer.Press(window.mapToGlobal(window.GetGripRect().ToQRect().center()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return TbxBarDrag::Running(*manager) != nullptr; }, 5000));
  EXPECT_EQ(ActiveBarControl(), nullptr);
  const QPoint inEditor = form->mapToGlobal(QPoint(320, 250));
  pointer.MoveTo(inEditor);
  EXPECT_TRUE(QTest::qWaitFor([&] { return FileWindow().isWindow(); }, 5000)) << "it floats";
  pointer.Release();
  EXPECT_TRUE(QTest::qWaitFor([&] { return TbxBarDrag::Running(*manager) == nullptr; }, 5000));
  EXPECT_EQ(fileBar->DockingStyle(), dsNone);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

}  // namespace
}  // namespace barstest

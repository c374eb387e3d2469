// While the form is open the owner forms take input only in their bar windows: a click on the
// form's editor does nothing, a command dragged from the Commands page drops on a docked bar,
// and input comes back when the form closes, also after one owner form went.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "bars/customize/itemdrag.h"
#include "barsext/customize/commandslist.h"
#include "barsext/customize/commandspage.h"
#include "barsext/customize/ownerinputblock.h"
#include "tests/barsext/customizingform_fixture.h"

namespace {

using barsexttest::CustomizingFormTest;

class CustomizingFormInput : public CustomizingFormTest {
 protected:
  void SetUp() override {
    CustomizingFormTest::SetUp();
    editor = new QPushButton("editor", form.get());
    editor->setGeometry(150, 120, 100, 40);
    editor->show();
    clicks = std::make_unique<QSignalSpy>(editor, &QPushButton::clicked);
  }
  void ClickEditor() {
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(50, 20));
    QApplication::processEvents();
  }
  TbxBar& DockedBar() {
    TbxBar& bar = MakeBar({"Docked"}, {});
    bar.SetDockingStyle(dsTop);
    bar.SetVisible(true);
    QApplication::processEvents();
    return bar;
  }
  // Drags the commands list's entry from its centre to a screen point.
  void DragCommand(TbxCommandsListBox& list, int row, QPoint target) {
    const QPoint start = list.visualItemRect(list.item(row)).center();
    QCursor::setPos(list.viewport()->mapToGlobal(start));
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, start);
    const QPoint away = start + QPoint(QApplication::startDragDistance() + 2, 0);
    QCursor::setPos(list.viewport()->mapToGlobal(away));
    QTest::mouseMove(list.viewport(), away);
    ASSERT_TRUE(TbxItemDrag::Running());
    // The drag runs on the owner form that holds the grab.
    QCursor::setPos(target);
    QTest::mouseMove(form.get(), form->mapFromGlobal(target));
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, form->mapFromGlobal(target));
    QApplication::processEvents();
  }

  QPushButton* editor = nullptr;
  std::unique_ptr<QSignalSpy> clicks;
};

TEST_F(CustomizingFormInput, TheEditorTakesNoClickWhileTheFormIsOpenAndDoesAfterwards) {
  TbxBar& bar = DockedBar();
  Open();
  ClickEditor();
  EXPECT_EQ(clicks->count(), 0);
  {
    // The bar windows still take input; nothing is disabled.
    const TbxOwnerInputBlock probe(nullptr);
    EXPECT_FALSE(probe.Blocks(WindowOf(bar)));
    EXPECT_TRUE(probe.Blocks(*editor));
    EXPECT_TRUE(editor->isEnabled());
  }
  manager->SetCustomizing(false);
  ClickEditor();
  EXPECT_EQ(clicks->count(), 1);
}

TEST_F(CustomizingFormInput, ACommandDraggedFromTheListDropsOnADockedBar) {
  TbxBar& bar = DockedBar();
  manager->Categories().Add("Commands");
  auto* command = new TbxBarButton(form.get());
  command->SetCaption("Dropped");
  command->SetCategory(0);
  TbxCommandsListBox& list = Open().Commands().Commands();
  ASSERT_EQ(list.count(), 1);
  TbxBarControl& window = WindowOf(bar);
  // On the right half of the bar's button: the command goes after it.
  const QRect button = ItemRect(window, ControlOf(bar, 0)).ToQRect();
  const QPoint onBar = window.mapToGlobal(QPoint(button.right() - 2, button.center().y()));
  DragCommand(list, 0, onBar);
  ASSERT_EQ(bar.ItemLinks().Count(), 2);
  EXPECT_EQ(bar.ItemLinks().Items(1)->Item(), command);
  // A drop on no bar adds nothing.
  DragCommand(list, 0, form->mapToGlobal(QPoint(200, 140)));
  EXPECT_EQ(command->GetLinkCount(), 1);
}

TEST_F(CustomizingFormInput, TheCommandsListFollowsACommandChangedOrFreedWhileItIsOpen) {
  manager->Categories().Add("Commands");
  auto* kept = new TbxBarButton(form.get());
  kept->SetCaption("Kept");
  kept->SetCategory(0);
  auto* freed = new TbxBarButton(form.get());
  freed->SetCaption("Freed");
  freed->SetCategory(0);
  TbxCommandsPage& page = Open().Commands();
  TbxCommandsListBox& list = page.Commands();
  ASSERT_EQ(list.count(), 2);
  list.setCurrentRow(1);
  freed->SetDescription("Goes soon");
  EXPECT_EQ(page.Description().text(), "Goes soon");
  delete freed;
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.ItemAt(0), kept);
  EXPECT_EQ(list.currentRow(), 0);
}

TEST_F(CustomizingFormInput, ClosingUnblocksTheOwnersAlsoWhenOneWentMeanwhile) {
  auto otherForm = std::make_unique<QWidget>();
  new TbxBarManager(otherForm.get());
  otherForm->show();
  Open();
  otherForm.reset();
  ClickEditor();
  EXPECT_EQ(clicks->count(), 0);
  formHost.Form()->close();
  QApplication::processEvents();
  EXPECT_FALSE(manager->IsCustomizing());
  ClickEditor();
  EXPECT_EQ(clicks->count(), 1);
}

}  // namespace

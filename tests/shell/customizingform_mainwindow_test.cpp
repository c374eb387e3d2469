// The main window's customizing dialog: a command dragged from its Commands page onto a docked
// toolbar stays there at the next start, and while the dialog is open the editor takes no
// input.
#include <QTest>

#include "bars/customize/itemdrag.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"
#include "barsext/customize/commandslist.h"
#include "barsext/customize/commandspage.h"
#include "barsext/customize/customizingformhost.h"
#include "editor/control/codeedit.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

class CustomizingFormMainWindow : public ShellTest {
 protected:
  // Opens the dialog through the menu command.
  TbxBarCustomizingForm& Customize(TMainForm& form) {
    form.Action("ShowTBPrefsM")->DirectClick();
    Pump();
    EXPECT_TRUE(form.BarManager().IsCustomizing());
    return *formHost.Form();
  }
  // The screen point on the right half of the bar's last control.
  static QPoint AfterLastLink(TMainForm& form, TbxBar& bar) {
    TbxBarControl* window = form.BarWindows().WindowOf(bar);
    EXPECT_TRUE(window);
    const TbxBarItemControl* last = bar.ItemLinks().Items(bar.ItemLinks().Count() - 1)->Control();
    const QRect rect = window->GetItemRect(last).ToQRect().translated(window->ClientOrigin());
    return window->mapToGlobal(QPoint(rect.right() - 2, rect.center().y()));
  }
  // Drags the commands list's selected entry to a screen point.
  static void DragSelected(TMainForm& form, TbxCommandsListBox& list, QPoint target) {
    const QPoint start = list.visualItemRect(list.currentItem()).center();
    QCursor::setPos(list.viewport()->mapToGlobal(start));
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, start);
    const QPoint away = start + QPoint(QApplication::startDragDistance() + 2, 0);
    QCursor::setPos(list.viewport()->mapToGlobal(away));
    QTest::mouseMove(list.viewport(), away);
    ASSERT_TRUE(TbxItemDrag::Running());
    QCursor::setPos(target);
    QTest::mouseMove(&form, form.mapFromGlobal(target));
    QTest::mouseRelease(&form, Qt::LeftButton, {}, form.mapFromGlobal(target));
    Pump();
  }

  TbxCustomizingFormHost formHost;
};

TEST_F(CustomizingFormMainWindow, ACommandDroppedOnADockedToolbarStaysAtTheNextStart) {
  auto form = StartWithoutPages();
  TbxBar* help = form->Bar("Help");
  ASSERT_TRUE(help->Visible());
  const int links = help->ItemLinks().Count();
  TbxBarButton* save = form->Action("SaveFileM");
  TbxBarCustomizingForm& dialog = Customize(*form);
  dialog.Commands().SelectItem(*save, true);
  ASSERT_EQ(dialog.Commands().Commands().SelectedItem(), save);
  DragSelected(*form, dialog.Commands().Commands(), AfterLastLink(*form, *help));
  ASSERT_EQ(help->ItemLinks().Count(), links + 1);
  EXPECT_EQ(help->ItemLinks().Items(links)->Item(), save);
  form->BarManager().SetCustomizing(false);
  ASSERT_TRUE(Close(form));

  form = StartWithoutPages();
  help = form->Bar("Help");
  ASSERT_EQ(help->ItemLinks().Count(), links + 1);
  EXPECT_EQ(help->ItemLinks().Items(links)->Item(), form->Action("SaveFileM"));
  EXPECT_TRUE(Close(form));
}

TEST_F(CustomizingFormMainWindow, TheEditorTakesNoInputWhileTheDialogIsOpen) {
  auto form = Start();
  TMyEdit* editor = form->ActiveEditor();
  ASSERT_TRUE(editor);
  const std::string text = editor->GetText();
  Customize(*form);
  QTest::keyClick(editor, Qt::Key_X);
  QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(200, 100));
  EXPECT_EQ(editor->GetText(), text);
  formHost.Form()->close();
  Pump();
  EXPECT_FALSE(form->BarManager().IsCustomizing());
  QTest::keyClick(editor, Qt::Key_X);
  EXPECT_NE(editor->GetText(), text);
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

}  // namespace
}  // namespace shelltest

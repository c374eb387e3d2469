// The main window's customizing dialog: commands dragged from its Commands page and links moved
// in customizing mode stay on the docked toolbars at the next start, the dialog shows no Help
// button, and while it is open the editor takes no input, which it takes again afterwards, also
// when another form with bars went meanwhile.
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "bars/customize/itemdrag.h"
#include "bars/customize/relayout.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"
#include "barsext/customize/commandslist.h"
#include "barsext/customize/commandspage.h"
#include "barsext/customize/customizedialoghost.h"
#include "barsext/customize/toolbarchecklist.h"
#include "barsext/customize/toolbarspage.h"
#include "editor/control/codeedit.h"
#include "tests/shell/barlinks.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class CustomizingFormMainWindow : public ShellTest {
 protected:
  void TearDown() override {
    if (TbxItemDrag* drag = TbxItemDrag::Running()) drag->Cancel();
    ShellTest::TearDown();
  }
  // Opens the dialog through the menu command.
  TbxBarCustomizingForm& Customize(TMainForm& form) {
    form.Action("ShowTBPrefsM")->DirectClick();
    EXPECT_TRUE(testenv::WaitFor([&form] { return form.BarManager().IsCustomizing(); }));
    return *formHost.Form();
  }
  // Puts the open dialog over the editor, clear of the docked toolbars that take the drops.
  void MoveDialogOffTheBars(TMainForm& form) {
    ASSERT_TRUE(formHost.Form());
    const QPoint place = form.mapToGlobal(QPoint(form.width() / 2, form.height() / 2));
    formHost.Form()->move(place);
    ASSERT_TRUE(testenv::WaitFor([&] { return formHost.Form()->pos() == place; }));
  }
  // The screen point 2 pixels inside the right edge of the link's control, which must have its
  // place on the bar: a drop there goes after the link.
  static QPoint RightOfLink(TMainForm& form, TbxBar& bar, int index) {
    TbxBarControl* window = form.Bars().Windows().WindowOf(bar);
    EXPECT_TRUE(window && window->isVisible()) << bar.Name();
    if (!window) return {};
    const QRect rect = window->GetItemRect(bar.ItemLinks().Items(index)->Control())
                           .ToQRect()
                           .translated(window->ClientOrigin());
    EXPECT_FALSE(rect.isEmpty()) << bar.Name() << " " << index;
    return window->mapToGlobal(QPoint(rect.right() - 2, rect.center().y()));
  }
  static QPoint CentreOfLink(TMainForm& form, TbxBar& bar, int index) {
    return RightOfLink(form, bar, index) - QPoint(8, 0);
  }
  // Moves the running drag to the screen point and drops it there; the drag holds the mouse on
  // the main window.
  static void DropAt(TMainForm& form, QPoint target) {
    QCursor::setPos(target);
    QTest::mouseMove(&form, form.mapFromGlobal(target));
    QTest::mouseRelease(&form, Qt::LeftButton, {}, form.mapFromGlobal(target));
    EXPECT_TRUE(testenv::WaitFor([] { return !TbxItemDrag::Running(); }));
  }
  // Presses on the widget and moves far enough for the drag to start.
  static void StartDrag(QWidget& widget, QPoint local) {
    QCursor::setPos(widget.mapToGlobal(local));
    QTest::mousePress(&widget, Qt::LeftButton, {}, local);
    const QPoint away = local + QPoint(QApplication::startDragDistance() + 2, 0);
    QCursor::setPos(widget.mapToGlobal(away));
    QTest::mouseMove(&widget, away);
    ASSERT_TRUE(TbxItemDrag::Running());
  }
  // Drags the commands list's selected entry to a screen point.
  static void DragSelected(TMainForm& form, TbxCommandsListBox& list, QPoint target) {
    StartDrag(*list.viewport(), list.visualItemRect(list.currentItem()).center());
    DropAt(form, target);
  }
  // Drags the link of a docked toolbar to a screen point.
  static void DragLink(TMainForm& form, TbxBar& bar, int index, QPoint target) {
    TbxBarControl* window = form.Bars().Windows().WindowOf(bar);
    ASSERT_TRUE(window);
    StartDrag(*window, window->mapFromGlobal(CentreOfLink(form, bar, index)));
    DropAt(form, target);
  }
  // Closes the window (which saves the bar layout) and starts it again on the same settings.
  std::unique_ptr<TMainForm> Restart(std::unique_ptr<TMainForm>& form) {
    form->BarManager().SetCustomizing(false);
    EXPECT_TRUE(Close(form));
    return StartWithoutPages();
  }
  static std::vector<std::string> Links(TMainForm& form, const char* bar) {
    return LinkNames(form.Bar(bar)->ItemLinks());
  }

  TbxCustomizingFormHost formHost;
};

TEST_F(CustomizingFormMainWindow, ACommandDroppedOnADockedToolbarStaysAtTheNextStart) {
  auto form = StartWithoutPages();
  TbxBar* help = form->Bar("Help");
  ASSERT_EQ(Links(*form, "Help"), (std::vector<std::string>{"ContentsHelpM", "HelpcontextM"}));
  TbxBarCustomizingForm& dialog = Customize(*form);
  // The main window has no help for the dialog: its Help button stays hidden.
  EXPECT_TRUE(dialog.HelpButton().isHidden());
  MoveDialogOffTheBars(*form);
  dialog.Commands().SelectItem(*form->Action("SaveFileM"), true);
  ASSERT_EQ(dialog.Commands().Commands().SelectedItem(), form->Action("SaveFileM"));
  DragSelected(*form, dialog.Commands().Commands(), RightOfLink(*form, *help, 1));
  const std::vector<std::string> dropped{"ContentsHelpM", "HelpcontextM", "SaveFileM"};
  ASSERT_EQ(Links(*form, "Help"), dropped);
  EXPECT_EQ(help->ItemLinks().Items(2)->Item(), form->Action("SaveFileM"));

  form = Restart(form);
  EXPECT_EQ(Links(*form, "Help"), dropped);
  EXPECT_EQ(form->Bar("Help")->ItemLinks().Items(2)->Item(), form->Action("SaveFileM"));
  EXPECT_TRUE(Close(form));
}

TEST_F(CustomizingFormMainWindow, ALinkMovedInCustomizingModeStaysAtTheNextStart) {
  auto form = StartWithoutPages();
  ASSERT_EQ(Links(*form, "Tools"), (std::vector<std::string>{"OptionsToolsM", "ValidateM"}));
  form->BarManager().SetCustomizing(true);
  MoveDialogOffTheBars(*form);
  DragLink(*form, *form->Bar("Help"), 0, RightOfLink(*form, *form->Bar("Tools"), 1));
  const std::vector<std::string> tools{"OptionsToolsM", "ValidateM", "ContentsHelpM"};
  ASSERT_EQ(Links(*form, "Tools"), tools);
  ASSERT_EQ(Links(*form, "Help"), std::vector<std::string>{"HelpcontextM"});

  form = Restart(form);
  EXPECT_EQ(Links(*form, "Tools"), tools);
  EXPECT_EQ(Links(*form, "Help"), std::vector<std::string>{"HelpcontextM"});
  EXPECT_TRUE(Close(form));
}

TEST_F(CustomizingFormMainWindow, TheEditorTakesNoInputWhileTheDialogIsOpenAndDoesAfterwards) {
  auto form = Start();
  TMyEdit* editor = form->ActiveEditor();
  ASSERT_TRUE(editor);
  const std::string text = editor->GetText();
  editor->SetCaretXY({1, 1});
  // A click in the middle of the first row would move the caret away from its start.
  const auto clickFirstRow = [editor] {
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {},
                      QPoint(editor->viewport()->width() / 2, editor->LineHeight() / 2));
  };
  // Another form with bars, which goes while the dialog is open.
  auto otherForm = std::make_unique<QWidget>();
  new TbxBarManager(otherForm.get());
  otherForm->show();
  Customize(*form);
  otherForm.reset();
  QTest::keyClick(editor, Qt::Key_X);
  clickFirstRow();
  EXPECT_EQ(editor->GetText(), text);
  EXPECT_EQ(editor->CaretXY(), (TBufferCoord{1, 1}));
  formHost.Form()->close();
  EXPECT_TRUE(testenv::WaitFor([&] { return !form->BarManager().IsCustomizing(); }));
  clickFirstRow();
  EXPECT_NE(editor->CaretXY(), (TBufferCoord{1, 1}));
  QTest::keyClick(editor, Qt::Key_X);
  EXPECT_NE(editor->GetText(), text);
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

// The toolbar the user emptied shows its design buttons again as soon as "Reset" is pressed.
TEST_F(CustomizingFormMainWindow, CustomizeFloatingResetLaysTheBarOutAtOnce) {
  auto form = StartWithoutPages();
  TbxBar& bar = *form->Bar("File Bar");
  TbxBarControl* window = form->Bars().Windows().WindowOf(bar);
  ASSERT_TRUE(window);
  const int buttons = bar.ItemLinks().Count();
  ASSERT_GT(buttons, 2);
  const QSize designSize = window->size();
  TbxBarCustomizingForm& dialog = Customize(*form);
  while (bar.ItemLinks().Count() > 1) bar.ItemLinks().Delete(1);
  RelayoutBarWindow(window);
  ASSERT_TRUE(testenv::WaitFor([&] { return window->size() != designSize; }));
  auto* page = dialog.findChild<TbxToolbarsPage*>();
  ASSERT_TRUE(page);
  page->List().setCurrentRow(page->List().RowOf(bar));
  page->UpdateBarButtons();
  ASSERT_TRUE(page->ResetButton().isEnabled());
  page->ResetButton().click();
  ASSERT_EQ(bar.ItemLinks().Count(), buttons);
  EXPECT_TRUE(form->BarManager().IsCustomizing());
  testenv::WaitFor([&] { return window->size() == designSize; });
  EXPECT_EQ(window->size(), designSize);
  for (int i = 0; i < buttons; ++i)
    EXPECT_FALSE(window->GetItemRect(bar.ItemLinks().Items(i)->Control()).ToQRect().isEmpty()) << i;
  form->BarManager().SetCustomizing(false);
  EXPECT_TRUE(Close(form));
}

}  // namespace
}  // namespace shelltest

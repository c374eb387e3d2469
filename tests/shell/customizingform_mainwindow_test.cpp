// The main window's customizing dialog: while it is open the editor takes no input.
#include <QTest>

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

  TbxCustomizingFormHost formHost;
};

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

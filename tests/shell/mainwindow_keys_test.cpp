// The main window's keyboard on the bar framework, the editor focused: F10 runs the options,
// a short cut saves, Alt and a menu's accelerator open that menu, Escape gives the editor back
// its focus and caret.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class BarMenusMainWindow : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    site = MakeFixtureSite("mainwindow_keys");
    form = StartWithoutPages();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->OpenDocument(site.notes);
    editor = form->ActiveEditor();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 5000));
  }
  void TearDown() override {
    if (TCustombxBarControl* chain = ActiveBarControl()) chain->HideAll();
    DropPages(*form);
    Close(form);
    ShellTest::TearDown();
  }
  // A key pressed and released in the focused widget, as the keyboard delivers it.
  static void Tap(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
  }
  static bool MenuOpen() { return ActiveBarControl() && ActiveBarControl()->IsMenuWindow(); }
  // The caption of the chain head's selected control; empty without a chain.
  static std::string Selected() {
    TCustombxBarControl* head = ActiveBarControl();
    TbxBarItemControl* control = head ? head->SelectedControl() : nullptr;
    return control ? std::string(control->Caption()) : std::string();
  }

  FixtureSite site;
  std::unique_ptr<TMainForm> form;
  TMyEdit* editor = nullptr;
};

TEST_F(BarMenusMainWindow, F10OpensTheOptionsNotTheMenu) {
  int options = 0;
  Launchers()["Options"] = [&](const TLaunchPlace&) { return ++options; };
  form->UpdateMenuStates();
  Tap(Qt::Key_F10);
  EXPECT_EQ(options, 1);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  Launchers().erase("Options");
}

TEST_F(BarMenusMainWindow, CtrlSSavesThePage) {
  Tap(Qt::Key_X, {}, QStringLiteral("x"));
  ASSERT_TRUE(editor->Modified());
  form->UpdateMenuStates();
  Tap(Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
  EXPECT_FALSE(editor->Modified());
  EXPECT_EQ(testenv::Slurp(site.notes), "x" + NotesBytes());
}

TEST_F(BarMenusMainWindow, AltThenAnAcceleratorOpensThatMenu) {
  Tap(Qt::Key_Alt);
  ASSERT_NE(ActiveBarControl(), nullptr);
  EXPECT_EQ(Selected(), "&Файл");
  // "&Вид" alone has В, the key D in the Russian layout.
  Tap(Qt::Key_D, {}, QString::fromUtf8("в"));
  ASSERT_TRUE(MenuOpen()) << "the menu only selected: " << Selected();
  EXPECT_EQ(std::string(ActiveBarControl()->ItemLinks()->Owner().SubItem->Caption()), "&Вид");
}

TEST_F(BarMenusMainWindow, EscapeGivesTheEditorItsFocusAndCaret) {
  const TBufferCoord caret = editor->CaretXY();
  Tap(Qt::Key_Alt);
  ASSERT_NE(ActiveBarControl(), nullptr);
  Tap(Qt::Key_Escape);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(editor->hasFocus());
  Tap(Qt::Key_X, {}, QStringLiteral("x"));
  EXPECT_EQ(editor->CaretXY().Char, caret.Char + 1);
}

}  // namespace
}  // namespace shelltest

// The mouse outside an open menu chain: a press closes it and still reaches its widget; a right
// release away from the chain is swallowed.
#include <QMouseEvent>

#include "tests/bars/menus_form.h"

namespace barstest {
namespace {

class BarMenusMouse : public MenusForm {
 protected:
  void SetUp() override {
    MenusForm::SetUp();
    TbxBar& menu = AddBar("Главное меню", true);
    TbxBarItemLinks& file = AddSubItem(menu.ItemLinks(), "&Файл").ItemLinks();
    AddButton(file, "&Сохранить");
    AddButton(file, "В&ыход");
    AddSubItem(menu.ItemLinks(), "&Правка");
    menuBar = &Show(menu);
  }
  // The text position the editor's caret goes to on a click at `point` of its viewport.
  int CaretAt(QPoint point) const { return editor->cursorForPosition(point).position(); }

  TbxBarControl* menuBar = nullptr;
};

// A click in the text moves the caret when only the menu bar is in menu mode; when it closes an
// open menu it does nothing else, as with Qt's menus.
TEST_F(BarMenusMouse, AClickInTheTextClosesTheChainAndMovesTheCaretOnlyWithoutAnOpenMenu) {
  const QPoint point(4, 4);
  for (bool menuOpen : {false, true}) {
    editor->moveCursor(QTextCursor::End);
    const int end = editor->textCursor().position();
    ASSERT_NE(CaretAt(point), end);
    Tap(Qt::Key_Alt);
    if (menuOpen) Tap(Qt::Key_Down);
    ASSERT_EQ(ActiveBarControl() && ActiveBarControl()->IsMenuWindow(), menuOpen);
    ButtonEvents events(*editor->viewport());
    // As the window system delivers it: to the open popup menu while there is one, the
    // release a moment after the press.
    const QPoint inForm = editor->viewport()->mapTo(form.get(), point);
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, inForm);
    QCoreApplication::processEvents();
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, inForm);
    QCoreApplication::processEvents();
    EXPECT_EQ(ActiveBarControl(), nullptr) << menuOpen;
    EXPECT_EQ(events.presses, menuOpen ? 0 : 1) << menuOpen;
    EXPECT_EQ(editor->textCursor().position(), menuOpen ? end : CaretAt(point)) << menuOpen;
    EXPECT_EQ(form->focusWidget(), editor) << menuOpen;
  }
}

TEST_F(BarMenusMouse, UpInAMenuOpenedByTheMouseSelectsItsLastItem) {
  const QPoint file = menuBar->ControlRect(*ControlOf(menuBar->Bar(), 0)).ToQRect().center();
  for (const auto& [key, selected] :
       {std::pair{Qt::Key_Up, "В&ыход"}, std::pair{Qt::Key_Down, "&Сохранить"}}) {
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, file);
    ASSERT_TRUE(ActiveBarControl() && ActiveBarControl()->IsMenuWindow());
    ASSERT_EQ(Selected(), "") << "the mouse opens it with nothing selected";
    Tap(key);
    EXPECT_EQ(Selected(), selected);
    Tap(Qt::Key_Escape);
    Tap(Qt::Key_Escape);
    ASSERT_EQ(ActiveBarControl(), nullptr);
  }
}

TEST_F(BarMenusMouse, ARightReleaseAwayFromTheChainIsSwallowed) {
  Tap(Qt::Key_Alt);
  ButtonEvents events(*editor->viewport());
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4),
                      editor->viewport()->mapToGlobal(QPointF(4, 4)), Qt::RightButton, {}, {});
  QApplication::sendEvent(editor->viewport(), &release);
  EXPECT_EQ(events.releases, 0);
  EXPECT_EQ(ActiveBarControl(), menuBar) << "a release closes nothing";
}

}  // namespace
}  // namespace barstest

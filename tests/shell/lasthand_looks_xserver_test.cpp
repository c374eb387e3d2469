// The main window on a real X server with the server's pointer (XTest): the editor mode's caption
// on its toolbar is a label. Skipped off X.
#include <QAccessible>
#include <QTest>

#include "bars/controls/itemcontrol.h"
#include "tests/bars/xserver/server_events.h"
#include "tests/shell/xserver_pointer_fixture.h"
#include "tests/support/access_find.h"

namespace shelltest {
namespace {

using LastHandLooksX = XPointerMainWindowTest;

// A toolbar item of that name, as a screen reader finds it.
QAccessibleInterface* ToolbarItem(QWidget& window, const QString& name) {
  return FindAccessible(QAccessible::queryAccessibleInterface(&window),
                        [&name](QAccessibleInterface* i) {
                          return i->text(QAccessible::Name) == name && i->parent() &&
                                 i->parent()->role() == QAccessible::ToolBar;
                        });
}

// The caption before the editor mode box reads as text with nothing to press, and the pointer
// over it lights nothing up.
TEST_F(LastHandLooksX, TheEditorModeCaptionIsALabel) {
  QAccessibleInterface* caption = ToolbarItem(*form, "Режим редактора:");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->role(), QAccessible::StaticText);
  EXPECT_TRUE(!caption->actionInterface() || caption->actionInterface()->actionNames().isEmpty());
  auto* label = static_cast<TbxBarItemControl*>(caption->object());
  ASSERT_NE(label, nullptr);
  pointer.MoveTo(caption->rect().center());
  barstest::TakeServerEvents();
  EXPECT_FALSE(label->IsSelected());
}

}  // namespace
}  // namespace shelltest

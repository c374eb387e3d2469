/*
 * Runs the main window under an X server and records the accessibility events Qt raises. A plain
 * function installed as Qt's update handler appends each event to one process-wide list, which the
 * focus queries then read. Setup starts and activates the window before recording begins; teardown
 * undoes this and empties the list, so one test's events don't reach the next.
 */
#include "tests/shell/xserver_mainwindow.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include "tests/support/access_find.h"

namespace shelltest {
namespace {

void Record(QAccessibleEvent* event) {
  SeenAccessEvents().push_back({event->type(), event->object()});
}

// As an assistive technology listening makes it.
void SetAccessibilityActive(bool on) {
  QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

}  // namespace

// One shared list, because the update handler is a bare function pointer and can't carry a
// fixture.
std::vector<SeenAccessEvent>& SeenAccessEvents() {
  static std::vector<SeenAccessEvent> events;
  return events;
}

void XMainWindowTest::SetUp() {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  ShellTest::SetUp();
}

void XMainWindowMenusTest::SetUp() {
  XMainWindowTest::SetUp();
  // A skip in the base SetUp returns only from that function, so it has to be checked for again
  // here.
  if (IsSkipped()) return;
  form = Start();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  previousHandler = QAccessible::installUpdateHandler(Record);
  SetAccessibilityActive(true);
  ASSERT_NE(Title(), nullptr);
}

void XMainWindowMenusTest::TearDown() {
  // Null after a skip, when no handler was installed. The old handler goes back before the window
  // closes, so closing records nothing.
  if (form) {
    SetAccessibilityActive(false);
    QAccessible::installUpdateHandler(previousHandler);
    SeenAccessEvents().clear();
    DropPages(*form);
    Close(form);
  }
  ShellTest::TearDown();
}

QAccessibleInterface* XMainWindowMenusTest::Title() const {
  QAccessibleInterface* menuBar =
      FindAccessible(QAccessible::queryAccessibleInterface(form.get()),
                     [](QAccessibleInterface* i) { return i->role() == QAccessible::MenuBar; });
  return FindAccessible(menuBar, [](QAccessibleInterface* i) {
    return i->role() == QAccessible::MenuItem && i->text(QAccessible::Name) == "Файл";
  });
}

bool XMainWindowMenusTest::MenuOpen() const { return Title()->childCount() == 1; }

std::vector<QObject*> XMainWindowMenusTest::FocusedObjects() const {
  std::vector<QObject*> objects;
  for (const SeenAccessEvent& e : SeenAccessEvents())
    if (e.Type == QAccessible::Focus) objects.push_back(e.Object.data());
  return objects;
}

// Null means either that no focus event was seen or that the last one's object has since been
// destroyed.
QObject* XMainWindowMenusTest::LastFocused() const {
  const std::vector<QObject*> objects = FocusedObjects();
  return objects.empty() ? nullptr : objects.back();
}

QPoint XMainWindowMenusTest::TitlePoint(int k) const {
  const QRect r = Title()->rect();
  // Even k gives a quarter of the width, odd k three quarters: with left 100 and width 40, x is
  // 110 or 130.
  return {r.left() + r.width() * (1 + 2 * (k % 2)) / 4, r.center().y()};
}

QPoint XMainWindowMenusTest::InText() const {
  // Kept on the screen, which the window may reach past.
  QWidget* editor = QApplication::focusWidget();
  // Needs a focused widget with at least 21 visible pixels each way, or the clamp bounds cross. An
  // 800 wide editor at x 1000 on a 1280 wide screen aims at 1600 and gets 1269.
  const QRect shown =
      (QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size()) & editor->screen()->geometry())
          .adjusted(10, 10, -10, -10);
  const QPoint at = editor->mapToGlobal(QPoint(editor->width() * 3 / 4, editor->height() / 2));
  return {std::clamp(at.x(), shown.left(), shown.right()),
          std::clamp(at.y(), shown.top(), shown.bottom())};
}

}  // namespace shelltest

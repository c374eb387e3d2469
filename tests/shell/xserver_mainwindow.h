#pragma once
// The main window on a real X server, for tests under the window system's own stacking, focus,
// keys and pointer (XTest), with the accessibility events a screen reader gets recorded. Skipped
// off X.
#include <QAccessible>
#include <QPointer>
#include <memory>
#include <vector>

#include "tests/bars/xserver/xtest_pointer.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {

inline constexpr int kXDeadlineMs = 5000;

// An accessibility event as a screen reader got it: its type and its object while that lives.
struct SeenAccessEvent {
  QAccessible::Event Type;
  QPointer<QObject> Object;
};

// Every event since the recording began or was cleared.
std::vector<SeenAccessEvent>& SeenAccessEvents();

class XMainWindowTest : public ShellTest {
 protected:
  void SetUp() override;
};

// A started main window, active, with an assistive technology listening.
class XMainWindowMenusTest : public XMainWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The menu bar's "Файл", as a screen reader finds it.
  QAccessibleInterface* Title() const;
  bool MenuOpen() const;
  // The objects of the focus events seen, in order.
  std::vector<QObject*> FocusedObjects() const;
  // The object of the last focus event.
  QObject* LastFocused() const;
  // Points of the title far enough apart that two quick clicks are no double click.
  QPoint TitlePoint(int k) const;
  // A point in the text beside the open menu, on the screen.
  QPoint InText() const;

  std::unique_ptr<TMainForm> form;
  QAccessible::UpdateHandler previousHandler = nullptr;
  barstest::XTestPointer pointer;
};

}  // namespace shelltest

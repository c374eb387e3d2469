#pragma once
// The main window started without pages on a real X server, with the server's pointer (XTest),
// which goes back where it was after each test. Skipped off X.
#include <QCursor>
#include <QTest>
#include <memory>

#include "tests/bars/xserver/xtest_pointer.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {

class XPointerMainWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    if (!pointer.Available()) GTEST_SKIP() << "no XTest on this server";
    ShellTest::SetUp();
    saved = QCursor::pos();
    form = StartWithoutPages();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    if (!form) return;  // skipped
    pointer.MoveTo(saved);
    Close(form);
    ShellTest::TearDown();
  }

  barstest::XTestPointer pointer;
  QPoint saved;
  std::unique_ptr<TMainForm> form;
};

}  // namespace shelltest

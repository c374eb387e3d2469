// F1 over the selection window opens its help.
#include <gtest/gtest.h>

#include <QTest>

#include "images/capture/capturerectform.h"
#include "tests/support/test_env.h"

namespace {

TEST(LastDataCaptureHelp, F1OpensTheSelectionWindowsHelp) {
  QImage frozen(200, 100, QImage::Format_RGB32);
  frozen.fill(Qt::gray);
  capture::TCaptureRectForm form(frozen, {0, 0, 200, 100});
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Earlier entries are dropped so that the comparison proves exactly one help request, with
  // context 30.
  testenv::Desktop().helpShown.clear();
  QTest::keyClick(&form, Qt::Key_F1);
  EXPECT_EQ(testenv::Desktop().helpShown, std::vector<int>{30});
  // Asking for help must not end the selection, so the window stays open.
  EXPECT_TRUE(form.isVisible());
}

}  // namespace

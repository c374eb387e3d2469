// A question whose first answer would throw away typed text: Enter answers No.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "platform/desktop/desktop.h"
#include "platform/desktop/messagebuttons.h"
#include "tests/support/test_env.h"

namespace {

using namespace desktop;

// The answer Enter gives in the program's own message box for the buttons.
int EnterAnswers(int buttons) {
  Set(nullptr);  // the real boxes
  QTimer enter;
  QObject::connect(&enter, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(box, &press);
    }
  });
  enter.start(20);
  const int answer = MessageDlg("Reload the file?", Icon::Warning, buttons);
  Set(&testenv::Desktop());
  return answer;
}

TEST(LastWholeDefaultNo, EnterAnswersNoWhereNoIsTheDefault) {
  EXPECT_EQ(EnterAnswers(mbYes | mbNo), mrYes);
  EXPECT_EQ(EnterAnswers(mbYes | mbNo | mbDefaultNo), mrNo);
  EXPECT_EQ(EnterAnswers(mbOK | mbDefaultNo), mrOk);  // not a button of its own
}

}  // namespace

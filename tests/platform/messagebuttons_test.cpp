/*
 * Adds buttons to a message box that is never shown and checks the list of button and result pairs
 * that comes back. The test reads the box as well, so that a right result on a wrong button is
 * noticed.
 */
#include "platform/desktop/messagebuttons.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "platform/desktop/desktop.h"

namespace {

using namespace desktop;

std::vector<int> Results(const MessageButtons& buttons) {
  std::vector<int> out;
  for (const auto& b : buttons) out.push_back(b.second);
  return out;
}

TEST(MessageButtons, EachButtonGivesItsOwnResult) {
  QMessageBox box;  // never shown
  auto buttons = AddMessageButtons(box, mbYes | mbNo | mbAll | mbYesToAll | mbNoToAll | mbHelp);
  EXPECT_EQ(Results(buttons), (std::vector<int>{mrYes, mrNo, mrAll, mrYesToAll, mrNoToAll, mrNone}));
  ASSERT_EQ(box.buttons().size(), 6);
  // "All" and "Yes to All" are different buttons.
  EXPECT_NE(buttons[2].first, buttons[3].first);
  // Qt has no standard button for "All", so this one is known by its text.
  EXPECT_EQ(buttons[2].first->text(), "&All");
  EXPECT_EQ(box.standardButton(buttons[3].first), QMessageBox::YesToAll);
  EXPECT_EQ(box.standardButton(buttons[5].first), QMessageBox::Help);
}

TEST(MessageButtons, AQuestionWithoutAnswersGetsOk) {
  // Help alone gives mrNone and answers nothing, so it needs Ok just as the empty set does.
  for (int set : {0, int(mbHelp)}) {
    QMessageBox box;
    auto buttons = AddMessageButtons(box, set);
    EXPECT_EQ(buttons.front().second, mrOk) << set;
    EXPECT_EQ(box.standardButton(buttons.front().first), QMessageBox::Ok);
  }
}

}  // namespace

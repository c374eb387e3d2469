/*
 * Checks that AddMessage passes a message to the main window set in Program(), attaches a place
 * only when a position value is given, and drops the message when there is no window. A fake
 * window collects the messages; the fixture sets it before each test and clears it afterwards, so
 * no pointer to a dead window stays behind.
 */
#include "project/messagelist.h"

#include <gtest/gtest.h>

#include "project/mainwindow.h"
#include "project/programstate.h"
#include "tests/support/fake_main_window.h"

namespace {

class MessageListTest : public testing::Test {
 protected:
  void SetUp() override { Program().MainWindow = &window; }
  void TearDown() override { Program().MainWindow = nullptr; }
  testenv::FakeMainWindow window;
};

TEST_F(MessageListTest, LineWithoutPositionCarriesNoPlace) {
  AddMessage("plain", "a.html");
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, "plain");
  EXPECT_EQ(window.messages[0].place, nullptr);
}

TEST_F(MessageListTest, AnyPositionValueAttachesAPlace) {
  struct Case {
    int column, line, unit, root;
  };
  // Each case moves one value off the defaults 0, 0, -1, -1. Root 0 counts as a position, since -1
  // stands for none.
  for (Case c : {Case{0, 5, -1, -1}, Case{3, 0, -1, -1}, Case{0, 0, 2, -1}, Case{0, 0, -1, 0}}) {
    AddMessage("text", "C:\\site\\a.html", c.column, c.line, c.unit, c.root);
    const TMessObj* place = window.messages.back().place.get();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Column, c.column);
    EXPECT_EQ(place->Line, c.line);
    EXPECT_EQ(place->UnitIndex, c.unit);
    EXPECT_EQ(place->RootIndex, c.root);
    EXPECT_EQ(place->FileName, "C:\\site\\a.html");
  }
  EXPECT_EQ(window.messages.size(), 4u);
}

TEST(MessageList, DroppedWithoutMainWindow) {
  Program().MainWindow = nullptr;
  AddMessage("nowhere", "", 1, 1);  // must not crash
}

TEST(MessObj, Defaults) {
  TMessObj place;
  EXPECT_EQ(place.Column, 0);
  EXPECT_EQ(place.Line, 0);
  EXPECT_EQ(place.UnitIndex, -1);
  EXPECT_EQ(place.RootIndex, -1);
  EXPECT_TRUE(place.FileName.empty());
}

}  // namespace

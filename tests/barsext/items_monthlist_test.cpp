/*
 * Checks the month list that opens while the calendar's title is pressed, using simulated mouse
 * events and stepped timers. The fixture's constructor shows the calendar and holds the left
 * button on the title, so a test begins with the list open. It then moves the pointer, releases or
 * cancels, and compares the list with the calendar's dates. After a release or a cancel
 * MonthList() is null, so List(), MoveTo() and RowCentre() may be used only before that.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "barsext/date/monthlist.h"
#include "calendar_fixture.h"

namespace barsexttest {
namespace {

// A calendar showing January 2024 with a press held on its title.
struct BarExtItemsMonthList : CalendarTest {
  BarExtItemsMonthList() {
    navigator.move(200, 300);
    navigator.show();
    QTest::mousePress(&navigator, Qt::LeftButton, {}, navigator.TitleRect().center());
  }
  // Lets go of the button only if a test left the list open, so that the press does not outlast
  // the test; after Release() or CancelMode() there is no list left.
  ~BarExtItemsMonthList() override {
    if (navigator.MonthList()) QTest::mouseRelease(&navigator, Qt::LeftButton, {}, {});
  }
  TAMonthListBox& List() { return *navigator.MonthList(); }
  // Moves the pointer to a point of the list (the calendar has the mouse).
  void MoveTo(QPoint inList) {
    QTest::mouseMove(&navigator, navigator.mapFromGlobal(List().mapToGlobal(inList)));
  }
  QPoint RowCentre(int row) {
    // The border at the top and at the bottom is taken off before dividing, and half a row is
    // added below so that the point lies well inside its row.
    const int itemHeight = (List().height() - 2 * TAMonthListBox::kBorder) / TAMonthListBox::kRows;
    return {List().width() / 2, TAMonthListBox::kBorder + row * itemHeight + itemHeight / 2};
  }
  void Release() {
    QTest::mouseRelease(&navigator, Qt::LeftButton, {}, navigator.TitleRect().center());
  }
};

TEST_F(BarExtItemsMonthList, OpensOnTheTitleWithSevenMonthsAroundTheShownOne) {
  ASSERT_NE(navigator.MonthList(), nullptr);
  EXPECT_TRUE(List().isVisible());
  EXPECT_EQ(List().TopDate(), D(2023, 10, 1));
  EXPECT_EQ(List().ItemIndex(), -1);
  const QPoint titleCentre = navigator.mapToGlobal(navigator.TitleRect().center());
  const QRect shown(List().mapToGlobal(QPoint(0, 0)), List().size());
  EXPECT_LE(std::abs(shown.center().x() - titleCentre.x()), 1);
  EXPECT_LE(std::abs(shown.center().y() - titleCentre.y()), 1);
  EXPECT_EQ(List().height(), 2 + 7 * ((List().height() - 2) / 7));
  // Not a press on a date: the selection stays.
  EXPECT_EQ(navigator.Dates().SelStart(), D(2024, 1, 17));
}

TEST_F(BarExtItemsMonthList, TheMonthUnderThePointerIsShownAfterTheRelease) {
  // The top row is October 2023, so row 5, counted from 0, is March 2024.
  MoveTo(RowCentre(5));
  EXPECT_EQ(List().ItemIndex(), 5);
  EXPECT_EQ(List().ChosenMonth(), D(2024, 3, 1));
  Release();
  EXPECT_EQ(navigator.MonthList(), nullptr);
  EXPECT_EQ(navigator.Dates().FirstDate(), D(2024, 3, 1));
  EXPECT_EQ(navigator.Dates().SelStart(), D(2024, 1, 17));
  EXPECT_EQ(chosen, 0);  // a month is no date
}

TEST_F(BarExtItemsMonthList, AReleaseBesideTheListKeepsTheMonth) {
  MoveTo(RowCentre(1));
  MoveTo({List().width() + 20, RowCentre(1).y()});
  EXPECT_EQ(List().ItemIndex(), -1);
  EXPECT_EQ(List().ChosenMonth(), bxdate::NullDate);
  timers.Advance(2000);
  EXPECT_EQ(List().TopDate(), D(2023, 10, 1));  // beside it nothing scrolls
  Release();
  EXPECT_EQ(navigator.Dates().FirstDate(), D(2024, 1, 1));
  EXPECT_EQ(chosen, 0);
}

TEST_F(BarExtItemsMonthList, ThePointerAboveOrBelowScrollsFasterFartherAway) {
  struct Case {
    int beyond;  // pixels below the list; negative above it
    int interval;
    int step;
  };
  for (const Case& c : {Case{1, 500, 1}, Case{12, 500, 1}, Case{13, 250, 1}, Case{30, 100, 1},
                        Case{200, 50, 1}, Case{-1, 500, -1}, Case{-40, 50, -1}}) {
    SCOPED_TRACE(c.beyond);
    MoveTo(RowCentre(3));  // inside: the scrolling stops
    const double top = List().TopDate();
    // The list's last pixel row is height() - 1, so a beyond of 1 is the first pixel below it; a
    // negative value serves as y directly.
    MoveTo({List().width() / 2, c.beyond > 0 ? List().height() - 1 + c.beyond : c.beyond});
    EXPECT_EQ(List().ItemIndex(), -1);
    // With an interval of 500 the top month holds at 499 ms, has moved by one at 500 and by three
    // in total at 1500.
    timers.Advance(c.interval - 1);
    EXPECT_EQ(List().TopDate(), top);
    timers.Advance(1);
    EXPECT_EQ(List().TopDate(), bxdate::ShiftDateByMonths(top, c.step));
    timers.Advance(2 * c.interval);
    EXPECT_EQ(List().TopDate(), bxdate::ShiftDateByMonths(top, 3 * c.step));
  }
  // Moving within one speed keeps the timer's rhythm.
  MoveTo(RowCentre(3));
  const double top = List().TopDate();
  MoveTo({0, List().height() + 2});
  timers.Advance(300);
  // The two points lie 3 and 9 pixels below the list, both within the 500 ms range. The month must
  // move after 300 + 200 ms, which fails if the second move restarts the wait.
  MoveTo({5, List().height() + 8});
  timers.Advance(200);
  EXPECT_EQ(List().TopDate(), bxdate::ShiftDateByMonths(top, 1));
  Release();
  EXPECT_EQ(timers.ActiveCount(), 0);
}

TEST_F(BarExtItemsMonthList, CancellingTheMouseClosesTheList) {
  MoveTo(RowCentre(6));
  navigator.CancelMode();
  EXPECT_EQ(navigator.MonthList(), nullptr);
  EXPECT_EQ(navigator.Dates().FirstDate(), D(2024, 1, 1));
  EXPECT_EQ(timers.ActiveCount(), 0);
}

}  // namespace
}  // namespace barsexttest

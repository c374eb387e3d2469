/*
 * Drives the calendar window with mouse and keys, first by itself and then as the drop-down of a
 * date combo. Clicks are aimed at the cell of a date in the shown month, and a chosen date is
 * reported to the owner, which is counted or seen in the combo's text. Time moves only when a test
 * advances the stepped timers, so the repeat of a held arrow can be checked to the millisecond.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "barsext/date/datecombo.h"
#include "barsext/date/datenavigator.h"
#include "barsext/date/datetext.h"
#include "calendar_fixture.h"

namespace barsexttest {
namespace {

struct BarExtItemsDateNavigator : CalendarTest {
  // Weeks start on Monday here whatever the locale, which fixes where each date's cell lies.
  BarExtItemsDateNavigator() { navigator.Dates().FirstDayOfWeek = 1; }
};

TEST_F(BarExtItemsDateNavigator, CellsAndClicksChooseDates) {
  EXPECT_EQ(navigator.DateAtPos({0, 0}), bxdate::NullDate);  // the header
  const QPoint cell = CellOf(navigator, D(2024, 1, 25));
  QTest::mouseClick(&navigator, Qt::LeftButton, {}, cell);
  EXPECT_EQ(navigator.Dates().SelStart(), D(2024, 1, 25));
  EXPECT_EQ(chosen, 1);
  QTest::mouseClick(&navigator, Qt::LeftButton, {},
                    CellOf(navigator, D(2024, 2, 2)));  // a trailing day
  // The grid of January 2024 ends on 4 February, so 2 February can be chosen without turning the
  // page.
  EXPECT_EQ(navigator.Dates().FirstDate(), D(2024, 1, 1));
  QTest::mouseClick(&navigator, Qt::LeftButton, {}, {1, navigator.height() - 2});  // no date
  // The click below the dates is not counted, and the selection stays on 2 February.
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(navigator.Dates().SelStart(), D(2024, 2, 2));
}

TEST_F(BarExtItemsDateNavigator, HeldArrowRepeatsEvery170Milliseconds) {
  navigator.show();
  const QPoint arrow = navigator.RightArrowRect().center();
  QCursor::setPos(navigator.mapToGlobal(arrow));
  // The real pointer has to be on the arrow. Where the platform cannot move it the test is skipped
  // instead of failing.
  if (navigator.mapFromGlobal(QCursor::pos()) != arrow) GTEST_SKIP() << "no pointer to move";
  QTest::mousePress(&navigator, Qt::LeftButton, {}, arrow);
  // The press turns one month at once, and the first repeat comes only after the full 170
  // milliseconds.
  EXPECT_EQ(navigator.Dates().FirstDate(), D(2024, 2, 1));
  timers.Advance(169);
  EXPECT_EQ(navigator.Dates().FirstDate(), D(2024, 2, 1));
  timers.Advance(1);
  EXPECT_EQ(navigator.Dates().FirstDate(), D(2024, 3, 1));
  // 340 milliseconds are two more repeats, from March to May.
  timers.Advance(340);
  EXPECT_EQ(navigator.Dates().FirstDate(), D(2024, 5, 1));
  QTest::mouseRelease(&navigator, Qt::LeftButton, {}, arrow);
  // The release stops the repeat: a whole second later the month is the same and no timer is
  // active.
  timers.Advance(1000);
  EXPECT_EQ(navigator.Dates().FirstDate(), D(2024, 5, 1));
  EXPECT_EQ(timers.ActiveCount(), 0);
}

TEST(BarExtItemsDateDropDown, KeysButtonsAndTheChosenDate) {
  SteppedTimers timers;
  TodayScope today{2024, 1, 31};
  LocaleScope locale{"de_DE"};
  barstest::ModelForm f;
  auto* combo = f.Make<TbxBarDateCombo>("Date");
  combo->SetShowDayText(false);
  // The combo gives out its own calendar, and this reference is used through both openings.
  TbxBarDateNavigator& navigator = combo->Navigator();
  combo->DropDown({QPoint(10, 10), false, {}, 0});
  EXPECT_TRUE(navigator.isVisible());
  EXPECT_EQ(navigator.Dates().SelStart(), D(2024, 1, 31));
  QTest::keyClick(&navigator, Qt::Key_PageDown);
  // February has no 31st, so the next month's last day, the 29th, is selected.
  EXPECT_EQ(navigator.Dates().SelStart(), D(2024, 2, 29));
  QTest::keyClick(&navigator, Qt::Key_Return);
  EXPECT_EQ(combo->Text(), "29.02.24");
  combo->CloseUp();
  combo->SetDate(bxdate::NullDate);
  combo->DropDown({QPoint(10, 10), false, {}, 0});  // no date: the calendar opens on today
  // The calendar was last on February, so opening without a date turns it back to today's month.
  EXPECT_EQ(navigator.Dates().FirstDate(), D(2024, 1, 1));
  const QPoint clear = navigator.ButtonRect(2).center();
  ASSERT_FALSE(navigator.ButtonRect(2).isEmpty());
  // The date is set while the calendar is open, so that the clear button has something to remove.
  combo->SetDate(D(2024, 1, 10));
  QTest::mouseClick(&navigator, Qt::LeftButton, {}, clear);
  EXPECT_EQ(combo->Text(), "");
  EXPECT_EQ(navigator.Dates().FirstDate(), D(2024, 1, 1));  // the month stays
  QTest::mouseClick(&navigator, Qt::LeftButton, {}, navigator.ButtonRect(1).center());
  EXPECT_EQ(combo->Text(), "31.01.24");
  combo->CloseUp();
}

}  // namespace
}  // namespace barsexttest

/*
 * Tests the conversion between calendar dates, times of day and TDateTime, whose whole part counts
 * days from 1899-12-30 and whose fraction is the part of the day gone by. Values are encoded, then
 * decoded or compared with QDateTime. The replaceable clock is shared state, so its test must end
 * by restoring the real one.
 */
#include "platform/time/datetime.h"

#include <gtest/gtest.h>

#include <QDateTime>

TEST(DateTime, EncodesAndDecodesAroundTheEpoch) {
  struct Case {
    int y, m, d;
    double value;
  };
  for (auto c : {Case{1899, 12, 30, 0}, Case{1900, 1, 1, 2}, Case{1999, 1, 1, 36161},
                 Case{2000, 2, 29, 36585}, Case{1899, 12, 29, -1}, Case{9999, 12, 31, 2958465}}) {
    // Matches no expected value, so a call that reported success without storing a result would
    // fail.
    TDateTime v = -12345;
    ASSERT_TRUE(TryEncodeDate(c.y, c.m, c.d, v)) << c.y;
    EXPECT_EQ(v, c.value);
    int y, m, d;
    DecodeDate(v, y, m, d);
    EXPECT_EQ(std::tie(y, m, d), std::tie(c.y, c.m, c.d));
  }
}

TEST(DateTime, RejectsImpossibleValues) {
  TDateTime v = 7;
  EXPECT_FALSE(TryEncodeDate(2001, 2, 29, v));
  EXPECT_FALSE(TryEncodeDate(2001, 13, 1, v));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, v));
  // The failed calls left the output untouched.
  EXPECT_EQ(v, 7);
  EXPECT_EQ(EncodeDate(2001, 2, 29), 0);
}

TEST(DateTime, TimeOfDayAndWeekday) {
  TDateTime t = EncodeDate(2024, 3, 15) + EncodeTime(13, 45, 59, 500);
  int h, mi, s, ms;
  DecodeTime(t, h, mi, s, ms);
  EXPECT_EQ(std::tie(h, mi, s, ms), std::make_tuple(13, 45, 59, 500));
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 15)), 6);  // a Friday
  EXPECT_EQ(DayOfWeek(0), 7);                        // 1899-12-30, a Saturday
  QDateTime q = ToQDateTime(t);
  EXPECT_EQ(q.date(), QDate(2024, 3, 15));
  EXPECT_EQ(q.time(), QTime(13, 45, 59, 500));
  EXPECT_DOUBLE_EQ(FromQDateTime(q), t);
}

TEST(DateTime, ClockCanBeReplaced) {
  SetClockForTesting([] { return 100.5; });
  EXPECT_EQ(Now(), 100.5);
  EXPECT_EQ(Today(), 100);
  // An empty function brings the real clock back; day 40000 lies in July 2009.
  SetClockForTesting({});
  EXPECT_GT(Now(), 40000);
}

TEST(DateTime, AddYearsKeepsDayAndTime) {
  const TDateTime dt = EncodeDate(2004, 7, 15) + EncodeTime(13, 45, 10);
  EXPECT_DOUBLE_EQ(AddYears(3, dt), EncodeDate(2007, 7, 15) + EncodeTime(13, 45, 10));
  EXPECT_DOUBLE_EQ(AddYears(-3, dt), EncodeDate(2001, 7, 15) + EncodeTime(13, 45, 10));
}

TEST(DateTime, AddYearsClampsTheLeapDayTo28February) {
  const TDateTime leap = EncodeDate(2004, 2, 29) + EncodeTime(6, 0, 0);
  EXPECT_DOUBLE_EQ(AddYears(1, leap), EncodeDate(2005, 2, 28) + EncodeTime(6, 0, 0));
  EXPECT_DOUBLE_EQ(AddYears(4, leap), EncodeDate(2008, 2, 29) + EncodeTime(6, 0, 0));
  // 1900 is divisible by 100 but not by 400, so it has no leap day.
  EXPECT_DOUBLE_EQ(AddYears(-100, EncodeDate(2000, 2, 29)), EncodeDate(1900, 2, 28));
}

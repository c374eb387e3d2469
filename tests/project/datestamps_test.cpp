/*
 * Checks how dates and times are turned into digit stamps, read back from them, and written as web
 * dates with a zone offset. Parsers return a value and report through a flag whether it was
 * acceptable, so the tests check both, including the fallback values used for bad input. The stamp
 * tests run on a clock fixed at one moment, because some fallbacks are the current time. The web
 * date tests switch the process time zone instead and restore it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "project/text/localeformats.h"
#include "project/text/textroutines.h"

namespace {

const TDateTime kNow = EncodeDate(2020, 5, 6) + EncodeTime(7, 8, 9);

class DateStamps : public ::testing::Test {
 protected:
  void SetUp() override { SetClockForTesting([] { return kNow; }); }
  // The clock is shared by the whole process, so the fixed one must not outlive the test.
  void TearDown() override { SetClockForTesting({}); }
};

}  // namespace

TEST_F(DateStamps, Format) {
  EXPECT_EQ(FormatDateStamp("-", EncodeDate(1999, 1, 2)), "1999-01-02");
  EXPECT_EQ(FormatDateStamp("", EncodeDate(2024, 12, 31)), "20241231");
  // Two-digit years are widened to four digits: 99 becomes 1999, while 50 becomes 2050.
  EXPECT_EQ(FormatDateStamp("", EncodeDate(99, 3, 4)), "19990304");
  EXPECT_EQ(FormatDateStamp("", EncodeDate(50, 3, 4)), "20500304");
  EXPECT_EQ(FormatTimeStamp(":", EncodeTime(1, 2, 3)), "01:02:03");
  EXPECT_EQ(FormatDateTimeStamp(EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 58)),
            "20240229235958");
}

TEST_F(DateStamps, ParseWithFallbacks) {
  struct Case {
    std::string text;
    TDateTime value;
    bool ok;
  };
  const Case dates[] = {
      {"19990101", EncodeDate(1999, 1, 1), true},
      {"0050xx01", EncodeDate(2050, 1, 1), true},  // year widened, month not a number
      {"0051011", kNow, true},                     // too short: now
      {"abcd0229", Today(), false},  // year 2001: no 29 February
      {"20241301", Today(), false},
  };
  for (const auto& c : dates) {
    // Starts as the opposite of the expected flag, so a parser that never writes it fails.
    bool ok = !c.ok;
    EXPECT_EQ(ParseDateStamp(c.text, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  // Unreadable seconds count as 1, and text too short for a time gives 0 yet still passes. Hour 25
  // or minute 60 gives 0 and clears the flag.
  const Case times[] = {
      {"010203", EncodeTime(1, 2, 3), true},
      {"0102xx", EncodeTime(1, 2, 1), true},
      {"xx", 0, true},
      {"250000", 0, false},
      {"006000", 0, false},
  };
  for (const auto& c : times) {
    bool ok = !c.ok;
    EXPECT_EQ(ParseTimeStamp(c.text, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

TEST_F(DateStamps, DateTimeStamps) {
  bool ok = false;
  // Thirteen digits, one short of a full stamp: the result is 0 and the flag stays true.
  EXPECT_EQ(ParseDateTimeStamp("2024022923595", &ok), 0);
  EXPECT_TRUE(ok);
  for (TDateTime dt : {EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 58),
                       EncodeDate(1999, 12, 31) + EncodeTime(0, 0, 0)}) {
    EXPECT_EQ(ParseDateTimeStamp(FormatDateTimeStamp(dt), &ok), dt);
    EXPECT_TRUE(ok);
  }
  // An impossible date or time in a project file is no exception: a fallback and the flag.
  EXPECT_EQ(ParseDateTimeStamp("20241301120000", &ok), Today() + EncodeTime(12, 0, 0));
  EXPECT_FALSE(ok);
  // Date and time fall back separately: minute 61 drops only the time, just as month 13 above
  // replaced only the date.
  EXPECT_EQ(ParseDateTimeStamp("20240101126100", &ok), EncodeDate(2024, 1, 1));
  EXPECT_FALSE(ok);
  EXPECT_EQ(ParseDateTimeStamp("20240101120000"), EncodeDate(2024, 1, 1) + 0.5);
}

// A date before 1899-12-30 with a time of day, as a damaged project file may hold one, reads
// back as written, from the stamp form and from the regional form.
TEST_F(DateStamps, DatesBeforeTheEpochKeepTheirTimeOfDay) {
  bool ok = false;
  EXPECT_EQ(FormatDateTimeStamp(ParseDateTimeStamp("09810102030405", &ok)), "09810102030405");
  EXPECT_TRUE(ok);
  TDateTime regional = 0;
  ASSERT_TRUE(TryLocaleTextToDateTime("02.01.0981 3:04:05", regional));
  EXPECT_EQ(FormatDateTimeStamp(regional), "09810102030405");
}

namespace {

// Runs the test body in another time zone.
class WebDateTimeTest : public ::testing::Test {
 protected:
  void UseZone(const char* zone) {
    // Saved on the first call only; a later call in the same test would otherwise record a test
    // zone as the original.
    if (!saved_) saved_ = std::getenv("TZ") ? std::getenv("TZ") : "";
    setenv("TZ", zone, 1);
    tzset();
  }
  void TearDown() override {
    if (!saved_) return;
    if (saved_->empty()) unsetenv("TZ");
    else setenv("TZ", saved_->c_str(), 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

}  // namespace

TEST_F(WebDateTimeTest, UsesTheOffsetOfThatMomentWithDaylightSaving) {
  struct Case {
    const char* zone;
    TDateTime local;
    std::string text;
  };
  const TDateTime winter = EncodeDate(2024, 1, 7) + EncodeTime(9, 5, 7);
  const TDateTime summer = EncodeDate(2024, 7, 1) + EncodeTime(13, 0, 0);
  // The local time is printed unshifted and only the suffix varies: a zero offset is written GMT,
  // so London changes from GMT to +0100 in summer.
  const Case cases[] = {
      {"UTC", winter, "Sun, 7 Jan 2024 09:05:07 GMT"},
      {"Europe/Moscow", summer, "Mon, 1 Jul 2024 13:00:00 +0300"},
      {"America/New_York", winter, "Sun, 7 Jan 2024 09:05:07 -0500"},
      {"America/New_York", summer, "Mon, 1 Jul 2024 13:00:00 -0400"},
      {"Europe/London", winter, "Sun, 7 Jan 2024 09:05:07 GMT"},
      {"Europe/London", summer, "Mon, 1 Jul 2024 13:00:00 +0100"},
      {"Asia/Kolkata", summer, "Mon, 1 Jul 2024 13:00:00 +0530"},
  };
  for (const auto& c : cases) {
    UseZone(c.zone);
    EXPECT_EQ(WebDateTime(c.local), c.text) << c.zone;
  }
}

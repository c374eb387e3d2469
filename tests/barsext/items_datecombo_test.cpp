/*
 * Checks how dates become text and back in several locales, and how the date combo builds its
 * text, limits and start value on that conversion. A table holds the expected text of one day, 5
 * January 2024, for each locale. The locale and today's date are replaced by scope objects, which
 * have to exist before the combo is created, because a new combo shows today in the current
 * locale. A text that is no date turns into NullDate, which is shown as an empty field.
 */
#include <gtest/gtest.h>

#include "barsext/date/datecombo.h"
#include "barsext/date/datetext.h"
#include "items_fixture.h"
#include "platform/text/wintext.h"

namespace barsexttest {
namespace {

using bxdate::NullDate;

// The expected short form of 5 January 2024 in one locale, and the weekday its calendar weeks
// begin with: 0 is Sunday, 1 is Monday.
struct LocaleCase {
  const char* locale;
  const char* text;  // UTF-8
  int firstDayOfWeek;
};

const LocaleCase kLocales[] = {
    {"ru_RU", "05.01.2024", 1}, {"en_US", "1/5/24", 0},        {"de_DE", "05.01.24", 1},
    {"sk_SK", "5. 1. 2024", 1}, {"hu_HU", "2024. 01. 05.", 1},
};

TEST(BarExtItemsDateText, RoundTripsInEachLocale) {
  for (const LocaleCase& c : kLocales) {
    LocaleScope locale(c.locale);
    EXPECT_EQ(bxdate::DateToText(D(2024, 1, 5)), std::string(c.text)) << c.locale;
    EXPECT_EQ(bxdate::TextToDate(std::string(c.text)), D(2024, 1, 5)) << c.locale;
    // These dates pin down the meaning of two-digit years. In en_US the last two are written with
    // the years 29 and 30, which must be read back as 2029 and 1930.
    for (double date : {D(1999, 12, 31), D(2024, 2, 29), D(2029, 11, 30), D(1930, 7, 4)})
      EXPECT_EQ(bxdate::TextToDate(bxdate::DateToText(date)), date) << c.locale << " " << date;
    EXPECT_EQ(bxdate::FirstDayOfWeekOf(QLocale(c.locale)), c.firstDayOfWeek) << c.locale;
  }
}

TEST(BarExtItemsDateText, OtherNumericOrdersAndBadInput) {
  LocaleScope locale("en_US");
  struct Case {
    const char* text;
    double date;
  };
  // The separator may differ from the locale's, but there must be exactly three numbers and
  // nothing else except outer spaces. A first number that cannot be a month is retried as a day,
  // which rescues 25.12.2024 but not 13/13/2024.
  for (const Case& c :
       {Case{"1/5/2024", D(2024, 1, 5)}, Case{" 1-5-24 ", D(2024, 1, 5)},
        Case{"25.12.2024", D(2024, 12, 25)},  // no 25th month: day-month-year
        Case{"2024-12-25", D(2024, 12, 25)}, Case{"2/30/2024", NullDate}, Case{"", NullDate},
        Case{"1/5", NullDate}, Case{"Fri 1/5/24", NullDate}, Case{"1/5/24/7", NullDate},
        Case{"13/13/2024", NullDate}, Case{"1/5/99999", NullDate}}) {
    EXPECT_EQ(bxdate::TextToDate(c.text), c.date) << c.text;
  }
  EXPECT_EQ(bxdate::DateToText(NullDate), "");
}

struct DateComboForm : barstest::ModelForm {
  // Declared before the combo because members are built in this order: the combo takes its first
  // date from today.
  TodayScope today{2024, 1, 5};
  TbxBarDateCombo* combo = Make<TbxBarDateCombo>("DateCombo");
  int changes = 0;
  DateComboForm() {
    combo->OnChange = [this](TbxBarItem&) { ++changes; };
  }
};

TEST(BarExtItemsDateCombo, DayTextIsShownAndIgnoredWhenRead) {
  for (const LocaleCase& c : kLocales) {
    LocaleScope locale(c.locale);
    DateComboForm f;
    // 5 January 2024 is a Friday, day 5 in Qt's numbering from Monday. The form has set no date,
    // so the text comes from today alone.
    const std::string day = wintext::FromQt(QLocale(c.locale).dayName(5, QLocale::ShortFormat));
    EXPECT_EQ(f.combo->Text(), day + " " + std::string(c.text)) << c.locale;
    EXPECT_EQ(f.combo->Date(), D(2024, 1, 5)) << c.locale;
    f.combo->SetShowDayText(false);
    EXPECT_EQ(f.combo->Text(), std::string(c.text)) << c.locale;
    EXPECT_EQ(f.combo->Date(), D(2024, 1, 5)) << c.locale;  // "5. 1. 2024" keeps its day
    f.combo->SetText(std::string(c.text));
    EXPECT_EQ(f.combo->Date(), D(2024, 1, 5)) << c.locale;
  }
}

TEST(BarExtItemsDateCombo, TextFromOutsideBecomesTheStartValue) {
  LocaleScope locale("de_DE");
  DateComboForm f;
  EXPECT_EQ(f.combo->DateOnStart(), bdsToday);
  f.combo->SetShowDayText(false);
  // Dropping the day name rewrites the text but is not a new value, so the combo still starts on
  // today.
  EXPECT_EQ(f.combo->DateOnStart(), bdsToday);
  f.combo->SetText("24.12.2024");
  EXPECT_EQ(f.combo->Text(), "24.12.24");
  EXPECT_EQ(f.combo->DateOnStart(), bdsCustom);
  // Two calls have altered the text so far, the one that dropped the day name and the one that set
  // the date.
  EXPECT_EQ(f.changes, 2);
  f.combo->SetText("kein Datum");  // no date: an empty field
  EXPECT_EQ(f.combo->Text(), "");
  EXPECT_EQ(f.combo->Date(), NullDate);
  f.combo->SetDateOnStart(bdsToday);
  EXPECT_EQ(f.combo->Text(), "05.01.24");
  f.combo->SetDateOnStart(bdsNullDate);
  EXPECT_EQ(f.combo->Text(), "");
  EXPECT_EQ(f.combo->DateOnStart(), bdsNullDate);
}

TEST(BarExtItemsDateCombo, LimitsClampDatesButNotTheNullDate) {
  LocaleScope locale("ru_RU");
  DateComboForm f;
  f.combo->SetShowDayText(false);
  f.combo->SetMinDate(D(2024, 2, 1));  // above a MaxDate of 0: stays 0
  EXPECT_EQ(f.combo->MinDate(), 0);
  // Today, 5 January 2024, lies above the new limit and is pulled down to it without another call.
  f.combo->SetMaxDate(D(2023, 12, 31));  // the current date is clamped at once
  EXPECT_EQ(f.combo->Text(), "31.12.2023");
  f.combo->SetMinDate(D(2023, 12, 1));
  // The limit is raised to MinDate, so both are now 1 December 2023 and the shown 31 December has
  // to follow.
  f.combo->SetMaxDate(D(2023, 1, 1));  // below MinDate: MinDate
  EXPECT_EQ(f.combo->MaxDate(), D(2023, 12, 1));
  EXPECT_EQ(f.combo->Text(), "01.12.2023");
  f.combo->SetMaxDate(D(2024, 12, 31));
  f.combo->SetDate(D(2030, 6, 1));
  EXPECT_EQ(f.combo->Text(), "31.12.2024");
  f.combo->SetDate(D(2020, 6, 1));
  EXPECT_EQ(f.combo->Text(), "01.12.2023");
  // A text without a date empties the field even though both limits are set, so the null date is
  // not pulled up to MinDate.
  f.combo->SetText("нет даты");
  EXPECT_EQ(f.combo->Text(), "");
  f.combo->SetDate(NullDate);  // "Clear"
  EXPECT_EQ(f.combo->Text(), "");
  EXPECT_EQ(f.combo->Clamp(NullDate), NullDate);
}

TEST(BarExtItemsDateCombo, NullDateOnStartWithOnlyMaxDateShowsAnEmptyField) {
  LocaleScope locale("ru_RU");
  DateComboForm f;
  // MinDate is still 0, which as a day number is 30 December 1899. Clamping the null date to it
  // would show that day.
  f.combo->SetMaxDate(D(2024, 12, 31));
  f.combo->SetDateOnStart(bdsNullDate);
  EXPECT_EQ(f.combo->Text(), "");  // not 30 December 1899
}

TEST(BarExtItemsDateCombo, LoadedDateFollowsDateOnStart) {
  LocaleScope locale("ru_RU");
  TodayScope today{2024, 1, 5};
  struct Case {
    TbxBarDateOnStart onStart;
    const char* text;
  };
  for (const Case& c :
       {Case{bdsToday, "05.01.2024"}, Case{bdsNullDate, ""}, Case{bdsCustom, "24.12.2023"}}) {
    QWidget form;
    TbxBarDateCombo* combo = nullptr;
    // The properties are set while the form is loading, with the start mode after the text. The
    // mode still decides: the stored text survives for bdsCustom alone.
    TbxBarManager::CreateFromDesign(&form, [&](TbxBarManager&) {
      combo = new TbxBarDateCombo(&form);
      combo->SetShowDayText(false);
      combo->SetText("24.12.2023");  // stored only for bdsCustom, read anyway
      combo->SetDateOnStart(c.onStart);
    });
    EXPECT_EQ(combo->Text(), c.text) << c.onStart;
  }
}

TEST(BarExtItemsDateCombo, PlusAndMinusStepTheEditorText) {
  LocaleScope locale("hu_HU");
  DateComboForm f;
  // StepText works on the given text and returns the new one. 28 February 2024 steps to the 29th
  // because it is a leap year, and a text that is no date comes back unchanged.
  const std::string text = f.combo->FormatDate(D(2024, 2, 28));
  EXPECT_EQ(f.combo->StepText(text, 1), f.combo->FormatDate(D(2024, 2, 29)));
  EXPECT_EQ(f.combo->StepText(text, -1), f.combo->FormatDate(D(2024, 2, 27)));
  EXPECT_EQ(f.combo->StepText("abc", 1), "abc");
}

TEST(BarExtItemsDateCombo, EnterGoesToTheCalendar) {
  DateComboForm f;
  // True means that the key is passed on to the open calendar. Escape and Tab are not.
  EXPECT_TRUE(f.combo->CheckKeyForDropDownWindow(VK_RETURN, 0));
  EXPECT_TRUE(f.combo->CheckKeyForDropDownWindow(VK_NEXT, 0));
  EXPECT_FALSE(f.combo->CheckKeyForDropDownWindow(VK_ESCAPE, 0));
  EXPECT_FALSE(f.combo->CheckKeyForDropDownWindow(VK_TAB, 0));
}

}  // namespace
}  // namespace barsexttest

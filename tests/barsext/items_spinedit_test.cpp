/*
 * Tests the spin edit's value rules on the item alone, and apart from it the timer that repeats
 * clicks while a button is held. The first tests set values, limits, prefixes and text on a
 * SpinForm and read back the text, which shows how input is truncated, clamped or ignored. The
 * last two drive a TbxSpinRepeat with stepped timers and count its callbacks, so they depend on
 * the application's double-click interval, which the fixture restores.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>

#include "barsext/items/spinedit.h"
#include "barsext/items/spinrepeat.h"
#include "items_fixture.h"
#include "tests/support/stepped_timers.h"

namespace barsexttest {
namespace {

struct SpinForm : barstest::ModelForm {
  LocaleScope locale{"en_US"};
  TbxBarSpinEdit* spin = Make<TbxBarSpinEdit>("Spin");
  int changes = 0;
  SpinForm() {
    spin->OnChange = [this](TbxBarItem&) { ++changes; };
  }
};

TEST(BarExtItemsSpinEdit, IntegerValuesTruncateTowardZero) {
  SpinForm f;
  EXPECT_EQ(f.spin->Text(), "0");
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c : {Case{2.6, "2"}, Case{-2.6, "-2"}, Case{0.9, "0"}, Case{-0.9, "0"},
                        Case{123456789, "123456789"}}) {
    f.spin->SetValue(c.value);
    EXPECT_EQ(f.spin->Text(), c.text) << c.value;
  }
  // 0.4 truncates to 0, and a step that is not positive becomes 1. The -1 further down falls back
  // to 1 too, even for floats.
  f.spin->SetIncrement(0.4);
  EXPECT_EQ(f.spin->Increment(), 1);
  f.spin->SetIncrement(3.7);
  EXPECT_EQ(f.spin->Increment(), 3);
  f.spin->SetValueType(svtFloat);
  f.spin->SetIncrement(0.25);
  EXPECT_EQ(f.spin->Increment(), 0.25);
  f.spin->SetIncrement(-1);
  EXPECT_EQ(f.spin->Increment(), 1);
  f.spin->SetValue(2.5);
  EXPECT_EQ(f.spin->Text(), "2.5");
  f.spin->SetIncrement(0.25);
  f.spin->SetValueType(svtInteger);  // truncates the value and the step
  EXPECT_EQ(f.spin->Text(), "2");
  EXPECT_EQ(f.spin->Increment(), 1);
}

TEST(BarExtItemsSpinEdit, LimitsClampAndFollowEachOther) {
  SpinForm f;
  f.spin->SetValue(-5);  // no limits while both are 0
  EXPECT_EQ(f.spin->Value(), -5);
  // Max is still 0, so raising Min to 10 pulls it up to 10, and the value of -5 is clamped to 10
  // as well.
  f.spin->SetMinValue(10);
  EXPECT_EQ(f.spin->MaxValue(), 10);
  EXPECT_EQ(f.spin->Value(), 10);
  f.spin->SetMaxValue(20);
  f.spin->SetValue(25);
  EXPECT_EQ(f.spin->Value(), 20);
  f.spin->SetText("3");
  EXPECT_EQ(f.spin->Text(), "10");
  f.spin->SetMaxValue(4);  // below MinValue: MinValue follows
  EXPECT_EQ(f.spin->MinValue(), 4);
  EXPECT_EQ(f.spin->Value(), 4);
  f.spin->SetMinValue(-3.9);
  EXPECT_EQ(f.spin->MinValue(), -3);
}

TEST(BarExtItemsSpinEdit, PrefixAndBadText) {
  SpinForm f;
  f.spin->SetPrefix("%");
  f.spin->SetValue(5);
  EXPECT_EQ(f.spin->Text(), "5%");
  f.spin->SetText("7%");
  EXPECT_EQ(f.spin->Text(), "7%");
  f.spin->SetText("7");
  EXPECT_EQ(f.spin->Text(), "7%");
  f.spin->SetPrefixPlace(ppStart);
  EXPECT_EQ(f.spin->Text(), "%7");
  f.spin->SetPrefix("No ");
  EXPECT_EQ(f.spin->Text(), "No 7");
  const int changes = f.changes;
  f.spin->SetText("No seven");  // ignored
  EXPECT_EQ(f.spin->Text(), "No 7");
  EXPECT_EQ(f.changes, changes);
  f.spin->SetMinValue(-2);
  // Text that cannot be read in the current value type yields MinValue, here -2. "1.5" fails as an
  // integer but is read once the type is svtFloat, with the prefix removed first.
  EXPECT_EQ(f.spin->TextToValue("seven"), -2);
  EXPECT_EQ(f.spin->TextToValue("1.5"), -2);  // no integer
  f.spin->SetValueType(svtFloat);
  EXPECT_EQ(f.spin->TextToValue("No 1.5"), 1.5);
}

TEST(BarExtItemsSpinEdit, ButtonsStepTheValue) {
  SpinForm f;
  std::vector<int> buttons;
  f.spin->OnButtonClick = [&](TbxBarItem&, int button) { buttons.push_back(button); };
  // From 0 in steps of 2 the value goes to 2, then to 4 clamped to 3, then down to 1. The click
  // that hits the limit still reaches OnButtonClick.
  f.spin->SetMaxValue(3);
  f.spin->SetIncrement(2);
  f.spin->ButtonClick(1);
  f.spin->ButtonClick(1);  // clamped at the top
  EXPECT_EQ(f.spin->Value(), 3);
  f.spin->ButtonClick(2);
  EXPECT_EQ(f.spin->Value(), 1);
  EXPECT_EQ(buttons, (std::vector<int>{1, 1, 2}));
}

TEST(BarExtItemsSpinEdit, KeyFilter) {
  SpinForm f;
  std::string accepted;
  // Offers a fixed set of characters one by one and returns those let through. Digits and
  // backspace pass in each setup below, the minus once MinValue is negative, and the decimal
  // separator for svtFloat only, in the current locale's form.
  auto typed = [&] {
    accepted.clear();
    for (char c : std::string("12a-.,\b +e"))
      if (f.spin->AcceptsChar(c)) accepted += c;
    return accepted;
  };
  EXPECT_EQ(typed(), "12\b");
  f.spin->SetMinValue(-1);
  EXPECT_EQ(typed(), "12-\b");
  f.spin->SetValueType(svtFloat);
  EXPECT_EQ(typed(), "12-.\b");
  LocaleScope german("de_DE");
  EXPECT_EQ(typed(), "12-,\b");
}

struct BarExtItemsSpinRepeat : testing::Test {
  SteppedTimers timers;
  int savedInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  int clicks = 0;
  TbxSpinRepeat repeat{[this] { ++clicks; }};
  // The double-click interval belongs to the whole application, so a test's change would otherwise
  // leak into those that run later.
  ~BarExtItemsSpinRepeat() override {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(savedInterval);
  }
};

TEST_F(BarExtItemsSpinRepeat, OneStepAtOnceThenEveryHundredMilliseconds) {
  QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
  repeat.Start();
  EXPECT_EQ(clicks, 1);
  timers.Advance(399);
  EXPECT_EQ(clicks, 1);
  timers.Advance(1);
  EXPECT_EQ(clicks, 2);
  timers.Advance(300);
  EXPECT_EQ(clicks, 5);
  // Clearing DrawnPressed holds back the clicks without Stop(), and setting it again lets them
  // resume without another Start().
  repeat.DrawnPressed = false;  // the pointer left the button
  timers.Advance(300);
  EXPECT_EQ(clicks, 5);
  repeat.DrawnPressed = true;
  timers.Advance(100);
  EXPECT_EQ(clicks, 6);
  repeat.Stop();
  timers.Advance(1000);
  EXPECT_EQ(clicks, 6);
  EXPECT_FALSE(repeat.IsRunning());
}

TEST_F(BarExtItemsSpinRepeat, FirstWaitIsNeverShorterThanTheStep) {
  // The three short intervals all put the second click 200 ms after Start(), so even an interval
  // of 0 cannot make the button race.
  for (int interval : {100, 50, 0}) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval);
    clicks = 0;
    repeat.Start();
    timers.Advance(199);
    EXPECT_EQ(clicks, 1) << interval;
    timers.Advance(1);
    EXPECT_EQ(clicks, 2) << interval;
    repeat.Stop();
  }
  EXPECT_EQ(TbxSpinRepeat::FirstDelay(500), 400);
}

}  // namespace
}  // namespace barsexttest

#pragma once
// The dates of a one-month calendar: the month shown, the six-week grid around it, the selected
// date and the key moves. The grid always opens with at least one day of the previous month.
// The null date may be selected; it moves neither the month shown nor the key moves, which then
// start from today.
#include <functional>

#include "barsext/date/dates.h"

namespace bxdate {

enum class TCalendarMove {
  PreviousMonth,  // Page Up
  NextMonth,      // Page Down
  WeekStart,      // Home
  MonthStart,     // Ctrl+Home
  WeekEnd,        // End
  MonthEnd,       // Ctrl+End
  PreviousDay,    // Left
  NextDay,        // Right
  PreviousWeek,   // Up
  NextWeek,       // Down
};

class TCalendarDates {
 public:
  TCalendarDates();

  // 0 Sunday .. 6 Saturday.
  int FirstDayOfWeek = 0;
  // Called when the month shown or the selection changed.
  std::function<void()> OnChanged;

  // The first day of the month shown.
  double FirstDate() const { return firstDate_; }
  // Shows the month of the date.
  void SetFirstDate(double value);
  void ShiftMonth(int delta);
  double GridFirstDate() const;
  double GridLastDate() const;
  double MonthEnd() const;

  double SelStart() const;
  double SelFinish() const;
  void SelectDate(double value);
  void SetSelFinish(double value);
  bool IsSelected(double date) const;
  void MakeSelectionVisible();
  void Move(TCalendarMove move);

 private:
  void Changed();

  double firstDate_;
  double selStart_;
  double selFinish_;
};

}  // namespace bxdate

/*
 * Keeps a month and a selected date as day numbers and derives the grid from them. Every selection
 * goes through SetSelFinish, which scrolls the month when the date lies outside the grid and
 * reports the change. FirstDayOfWeek feeds the grid's start, so it should be set before a date is
 * selected.
 */
#include "barsext/date/calendardates.h"

#include <algorithm>

namespace bxdate {

TCalendarDates::TCalendarDates() {
  selStart_ = selFinish_ = Today();
  firstDate_ = selStart_ - DatePart(3, selStart_) + 1;
}

void TCalendarDates::Changed() {
  if (OnChanged) OnChanged();
}

// Steps back to the 1st of the month, so a date on the 17th goes back 16 days. A date in the month
// already shown reports no change.
void TCalendarDates::SetFirstDate(double value) {
  const double first = DayNumber(value) - DatePart(3, value) + 1;
  if (first == firstDate_) return;
  firstDate_ = first;
  Changed();
}

void TCalendarDates::ShiftMonth(int delta) { SetFirstDate(ShiftDateByMonths(firstDate_, delta)); }

double TCalendarDates::GridFirstDate() const {
  const int column = WeekdayColumn(firstDate_, FirstDayOfWeek);
  // A month starting in column 3 shows 3 days of the previous one; a month starting in column 0
  // gets a full week of it.
  return firstDate_ - (column == 0 ? 7 : column);
}

double TCalendarDates::MonthEnd() const {
  return firstDate_ + DaysInMonth(DatePart(1, firstDate_), DatePart(2, firstDate_)) - 1;
}

double TCalendarDates::GridLastDate() const { return GridFirstDate() + 41; }

double TCalendarDates::SelStart() const {
  return selStart_ >= selFinish_ && !IsNullDate(selFinish_) ? selFinish_ : selStart_;
}

double TCalendarDates::SelFinish() const { return std::max(selStart_, selFinish_); }

bool TCalendarDates::IsSelected(double date) const {
  return !IsNullDate(SelStart()) && date >= SelStart() && date <= SelFinish();
}

void TCalendarDates::SelectDate(double value) {
  selStart_ = value;
  // Clearing the end makes SetSelFinish see a new value, even for the date already selected.
  selFinish_ = NullDate;
  SetSelFinish(value);
}

void TCalendarDates::SetSelFinish(double value) {
  // Both ends move to the new date, so the selection stays a single day.
  if (value != selFinish_) selStart_ = value;
  MakeSelectionVisible();
  if (value == selFinish_) return;
  selFinish_ = value;
  MakeSelectionVisible();
  Changed();
}

void TCalendarDates::MakeSelectionVisible() {
  const double selected = SelStart();
  if (IsNullDate(selected)) return;
  // The order matters. With May 2024 shown from April 28, April 3 brings up March, whose grid runs
  // to April 6. April 10 lies beyond that grid, so the second test goes on to April.
  if (GridFirstDate() > selected) SetFirstDate(ShiftDateByMonths(selected, -1));
  if (GridLastDate() < selected) SetFirstDate(selected);
}

void TCalendarDates::Move(TCalendarMove move) {
  const double from = IsNullDate(SelStart()) ? Today() : DayNumber(SelStart());
  const int column = WeekdayColumn(from, FirstDayOfWeek);
  const int year = DatePart(1, from), month = DatePart(2, from);
  double to = from;
  switch (move) {
    case TCalendarMove::PreviousMonth:
      to = ShiftDateByMonths(from, -1);
      break;
    case TCalendarMove::NextMonth:
      to = ShiftDateByMonths(from, 1);
      break;
    case TCalendarMove::WeekStart:
      // For a Wednesday in a week from Sunday the column is 3: Home goes back 3 days, End goes 6 -
      // 3 = 3 forward.
      to = from - column;
      break;
    case TCalendarMove::MonthStart:
      to = EncodeDate(year, month, 1);
      break;
    case TCalendarMove::WeekEnd:
      to = from + 6 - column;
      break;
    case TCalendarMove::MonthEnd:
      to = EncodeDate(year, month, DaysInMonth(year, month));
      break;
    case TCalendarMove::PreviousDay:
      to = from - 1;
      break;
    case TCalendarMove::NextDay:
      to = from + 1;
      break;
    case TCalendarMove::PreviousWeek:
      to = from - 7;
      break;
    case TCalendarMove::NextWeek:
      to = from + 7;
      break;
  }
  SelectDate(to);
}

}  // namespace bxdate

/*
 * Keeps the date only as the item's text: setters format a date into text, and Date reads it back.
 * All of them end in SetText, which reads, clamps and formats again, so the stored text has one
 * form. The internal_ flag tells the item's own changes from those made outside, which turn
 * DateOnStart into bdsCustom. DropDown prepares the calendar before the base class shows it, and
 * DateChosen brings its selection back.
 */
#include "barsext/date/datecombo.h"

#include <QPointer>

#include "bars/controls/combocontrol.h"
#include "bars/controls/itemcontrolparent.h"
#include "bars/model/link.h"
#include "barsext/date/datedialog.h"
#include "barsext/date/datenavigator.h"
#include "barsext/date/dates.h"
#include "barsext/date/datetext.h"
#include "platform/desktop/desktop.h"

TbxBarDateCombo::TbxBarDateCombo(QObject* owner)
    : TCustombxBarCombo(owner), navigator_(std::make_unique<TbxBarDateNavigator>(true)) {
  // Set internally so that DateOnStart stays bdsToday.
  SetDateInternally(bxdate::Today());
  navigator_->OnDateChosen = [this] { DateChosen(); };
}

TbxBarDateCombo::~TbxBarDateCombo() = default;

QWidget* TbxBarDateCombo::GetDropDownWindow() {
  QWidget* window = TCustombxBarCombo::GetDropDownWindow();
  // A window supplied by the base class comes first; the calendar is used when there is none.
  return window ? window : navigator_.get();
}

void TbxBarDateCombo::DropDown(const TbxDropDownRequest& request) {
  if (GetDropDownWindow() == navigator_.get()) {
    const double date = bxdate::IsNullDate(Date()) ? bxdate::Today() : Date();
    // The week start shapes the grid, so it comes before the dates. SetFirstDate then shows the
    // date's own month; SelectDate alone would keep a neighbouring month whose grid happens to
    // hold the date.
    navigator_->Dates().FirstDayOfWeek = bxdate::FirstDayOfWeek();
    navigator_->Dates().SetFirstDate(date);
    navigator_->Dates().SelectDate(date);
    navigator_->ShowTodayButton = ShowTodayButton;
    navigator_->ShowClearButton = ShowClearButton;
    if (TbxBarItemLink* link = GetActiveLink()) {
      TbxBarItemControl* control = link->Control();
      navigator_->setFont(control->Parent().Font());
      navigator_->ButtonPainter = &control->GetPainter();
      navigator_->ButtonThemes = control->Bar().Manager().ThemesAvailable();
    }
    // The calendar's size depends on its font and on which buttons it shows, so it is measured
    // after those are set and before the base class drops it down.
    navigator_->UpdateMetrics();
  }
  TCustombxBarCombo::DropDown(request);
}

void TbxBarDateCombo::CloseUp() {
  // Ends a running month list, button press or arrow repeat before the window goes away.
  if (navigator_->isVisible()) navigator_->CancelMode();
  TCustombxBarCombo::CloseUp();
}

void TbxBarDateCombo::DoClick() {
  TCustombxBarCombo::DoClick();
  // An OnClick handler takes the place of the dialog, and a read-only item does not ask for a
  // date.
  if (OnClick || ReadOnly) return;
  TbxBarDateDialog dialog(*this);
  if (desktop::Get().RunModal(dialog) == QDialog::Accepted) SetDate(dialog.Date());
}

// The chosen date ends the editing: the menus close and the item takes the date.
void TbxBarDateCombo::DateChosen() {
  // Closing the menus may destroy the control or the item itself. The date is read beforehand, and
  // both guards are checked before going on.
  QPointer<TbxBarDateCombo> self(this);
  const double date = navigator_->Dates().SelStart();
  if (TbxBarItemLink* link = GetActiveLink()) {
    link->GetOriginalLink()->BringToTopInRecentList(true);
    if (auto* control = qobject_cast<TCustombxBarComboControl*>(link->Control())) {
      QPointer<TCustombxBarComboControl> guard(control);
      control->SetDroppedDown(false);
      if (guard) control->Parent().CloseMenuChain();
    }
  }
  if (self) SetDate(date);
}

void TbxBarDateCombo::SetDateInternally(double value) {
  internal_ = true;
  SetDate(value);
  internal_ = false;
}

void TbxBarDateCombo::SetDate(double value) { SetText(FormatDate(value)); }

void TbxBarDateCombo::SetText(const std::string& value) {
  // A text that reads as the null date is stored as an empty one.
  const std::string text = FormatDate(Clamp(ReadDate(value)));
  if (!internal_) dateOnStart_ = bdsCustom;
  TCustombxBarCombo::SetText(text);
}

std::string TbxBarDateCombo::FormatDate(double date) const {
  if (bxdate::IsNullDate(date)) return {};
  const std::string text = bxdate::DateToText(date);
  return showDayText_ ? bxdate::ShortDayName(date) + " " + text : text;
}

double TbxBarDateCombo::Clamp(double date) const {
  // Limits of 0 and 0 let every date through, and the null date is not pulled up to MinDate.
  if ((minDate_ == 0 && maxDate_ == 0) || bxdate::IsNullDate(date)) return date;
  if (date < minDate_) return minDate_;
  return date > maxDate_ ? maxDate_ : date;
}

double TbxBarDateCombo::ReadDate(const std::string& text) const {
  if (!showDayText_) return bxdate::TextToDate(text);
  // The day name ends at the first blank: "Mon 5/6/2024" is read from "5/6/2024" on. A text
  // without a blank is read whole, so a date typed without its day name works too.
  const size_t blank = text.find(' ');
  return bxdate::TextToDate(blank == std::string::npos ? text : text.substr(blank + 1));
}

std::string TbxBarDateCombo::StepText(const std::string& text, int days) const {
  const double date = ReadDate(text);
  // The result is not clamped here; SetText does that when the text is stored.
  return bxdate::IsNullDate(date) ? text : FormatDate(date + days);
}

void TbxBarDateCombo::ClampAgain() {
  const double date = Date();
  // Writes only when the date falls outside the new limits, so a date within them leaves
  // DateOnStart as it was.
  if (Clamp(date) != date) SetDate(date);
}

void TbxBarDateCombo::SetMinDate(double value) {
  // A minimum above the maximum is cut to it: with MaxDate 200, 250 becomes 200. Starting from 0
  // and 0, a positive range therefore needs its maximum set first.
  if (value > maxDate_) value = maxDate_;
  if (value == minDate_) return;
  minDate_ = value;
  ClampAgain();
}

void TbxBarDateCombo::SetMaxDate(double value) {
  if (value < minDate_) value = minDate_;
  if (value == maxDate_) return;
  maxDate_ = value;
  ClampAgain();
}

void TbxBarDateCombo::SetShowDayText(bool value) {
  if (value == showDayText_) return;
  // The old text must be read while the flag still matches its form, then written in the new one.
  const double date = Date();
  showDayText_ = value;
  SetDateInternally(date);
}

void TbxBarDateCombo::SetDateOnStart(TbxBarDateOnStart value) {
  if (value == dateOnStart_) return;
  dateOnStart_ = value;
  ApplyDateOnStart();
}

void TbxBarDateCombo::ApplyDateOnStart() {
  switch (dateOnStart_) {
    case bdsToday:
      SetDateInternally(bxdate::Today());
      break;
    case bdsNullDate:
      SetDateInternally(bxdate::NullDate);
      break;
    case bdsCustom:
      SetDateInternally(Date());
      break;
  }
}

bool TbxBarDateCombo::CheckKeyForDropDownWindow(TKeyCode key, TShiftState shift) const {
  // Enter goes to the dropped-down window, where it chooses the selected date.
  return key == VK_RETURN || TCustombxBarCombo::CheckKeyForDropDownWindow(key, shift);
}

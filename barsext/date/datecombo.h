#pragma once
// A combo item whose value is a date shown as text (the locale's short date, after the short
// day name with ShowDayText), optionally kept within MinDate..MaxDate (both 0: no limits). The
// null date shows an empty field and passes the limits unchanged. Text set from outside makes the
// text the item's start value (DateOnStart bdsCustom). It drops down a month calendar opened on
// its date (today for none); a date chosen there becomes the item's and ends the editing. A click
// without an OnClick handler asks for the date in the "Select the date" dialog.
#include <memory>
#include <string>

#include "bars/items/edititems.h"

class TbxBarDateNavigator;

enum TbxBarDateOnStart { bdsToday, bdsNullDate, bdsCustom };

class TbxBarDateCombo : public TCustombxBarCombo {
  Q_OBJECT

 public:
  explicit TbxBarDateCombo(QObject* owner);
  ~TbxBarDateCombo() override;
  const char* ClassName() const override { return "TbxBarDateCombo"; }

  double Date() const { return ReadDate(Text()); }
  void SetDate(double value);
  // Stores the date the text reads as, clamped and formatted.
  void SetText(const std::string& value) override;
  double MinDate() const { return minDate_; }
  void SetMinDate(double value);
  double MaxDate() const { return maxDate_; }
  void SetMaxDate(double value);
  bool ShowDayText() const { return showDayText_; }
  void SetShowDayText(bool value);
  TbxBarDateOnStart DateOnStart() const { return dateOnStart_; }
  void SetDateOnStart(TbxBarDateOnStart value);
  bool ShowTodayButton = true;
  bool ShowClearButton = true;

  std::string FormatDate(double date) const;
  double Clamp(double date) const;
  // The date a text reads as, after its day name when the item shows one.
  double ReadDate(const std::string& text) const;
  // The editor's text stepped by `days` when it reads as a date, else unchanged.
  std::string StepText(const std::string& text, int days) const;
  bool CheckKeyForDropDownWindow(TKeyCode key, TShiftState shift) const override;
  TbxBarDateNavigator& Navigator() const { return *navigator_; }
  QWidget* GetDropDownWindow() override;
  void DropDown(const TbxDropDownRequest& request) override;
  void CloseUp() override;
  void DoClick() override;
  // After loading the date follows DateOnStart.
  void Loaded() override { ApplyDateOnStart(); }

 private:
  void SetDateInternally(double value);
  void ApplyDateOnStart();
  void ClampAgain();
  void DateChosen();

  bool internal_ = false;
  double minDate_ = 0;
  double maxDate_ = 0;
  bool showDayText_ = true;
  TbxBarDateOnStart dateOnStart_ = bdsToday;
  std::unique_ptr<TbxBarDateNavigator> navigator_;
};

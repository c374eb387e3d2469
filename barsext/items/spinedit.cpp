/*
 * Keeps an edit item's text in step with a number. No number is stored: Value and CurValue parse
 * the item's and the editor's text each time, and the setters write text back through CheckValue
 * and ValueToText. Reading therefore depends on the current prefix and value type, so a setter
 * that changes either must read both values first and rewrite the texts afterwards. Changes to the
 * limits run both values through the check again.
 */
#include "barsext/items/spinedit.h"

#include <QLocale>
#include <cmath>

#include "platform/text/wintext.h"

namespace {

QLocale NumberLocale() {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale;
}

}  // namespace

TbxBarSpinEdit::TbxBarSpinEdit(QObject* owner) : TbxBarEdit(owner) { TbxBarEdit::SetText("0"); }

double TbxBarSpinEdit::Normalize(double value) const {
  // Cuts towards zero: -2.7 becomes -2.
  return valueType_ == svtInteger ? std::trunc(value) : value;
}

double TbxBarSpinEdit::CheckValue(double value) const {
  value = Normalize(value);
  if (!HasLimits()) return value;
  if (value < minValue_) return minValue_;
  return value > maxValue_ ? maxValue_ : value;
}

bool TbxBarSpinEdit::ReadNumber(const std::string& text, double& value) const {
  std::string number = text;
  if (!prefix_.empty()) {
    // Only the first occurrence is removed, wherever it stands, so text typed without the prefix
    // is read as well.
    const size_t at = number.find(prefix_);
    if (at != std::string::npos) number.erase(at, prefix_.size());
  }
  const QString qtNumber = wintext::ToQt(number).trimmed();
  bool ok = false;
  if (valueType_ == svtFloat)
    value = NumberLocale().toDouble(qtNumber, &ok);
  else
    value = static_cast<double>(NumberLocale().toLongLong(qtNumber, &ok));
  // Infinity and "nan" are refused too, as they could not be limited or stepped.
  return ok && std::isfinite(value);
}

double TbxBarSpinEdit::TextToValue(const std::string& text) const {
  double value = 0;
  return ReadNumber(text, value) ? value : minValue_;
}

std::string TbxBarSpinEdit::ValueToText(double value) const {
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
  const QString number = valueType_ == svtFloat
                             ? NumberLocale().toString(value, 'g', 15)
                             : NumberLocale().toString(static_cast<qlonglong>(std::trunc(value)));
  const std::string text = wintext::FromQt(number);
  return prefixPlace_ == ppEnd ? text + prefix_ : prefix_ + text;
}

void TbxBarSpinEdit::SetText(const std::string& value) {
  double number = 0;
  if (!ReadNumber(value, number)) return;
  // The base setter is used because the text is already in its final form. With limits 0 to 10,
  // "12" is stored as 10 with the prefix.
  TbxBarEdit::SetText(ValueToText(CheckValue(number)));
}

void TbxBarSpinEdit::SetValue(double value) {
  const double checked = CheckValue(value);
  if (checked != Value()) TbxBarEdit::SetText(ValueToText(checked));
}

void TbxBarSpinEdit::SetCurValue(double value) {
  const double checked = CheckValue(value);
  if (checked != CurValue()) SetCurText(ValueToText(checked));
}

void TbxBarSpinEdit::SetIncrement(double value) {
  value = Normalize(value);
  // The value is already cut here, so 0.5 on an integer item becomes 0 and then the step 1.
  if (valueType_ == svtFloat ? value <= 0 : value < 1) value = 1;
  increment_ = value;
}

void TbxBarSpinEdit::LimitsChanged() {
  SetValue(CheckValue(Value()));
  SetCurValue(CheckValue(CurValue()));
}

void TbxBarSpinEdit::SetMinValue(double value) {
  value = Normalize(value);
  if (value == minValue_) return;
  minValue_ = value;
  // The limit just set wins and pulls the other along. From no limits, a minimum of 5 makes the
  // maximum 5 as well and pins the value to 5.
  if (minValue_ > maxValue_) maxValue_ = minValue_;
  LimitsChanged();
}

void TbxBarSpinEdit::SetMaxValue(double value) {
  value = Normalize(value);
  if (value == maxValue_) return;
  maxValue_ = value;
  if (maxValue_ < minValue_) minValue_ = maxValue_;
  LimitsChanged();
}

void TbxBarSpinEdit::Rewrite(double value, double curValue) {
  const bool edited = GetActiveLink() != nullptr;
  // Written without comparing values, since the number may be unchanged while its text differs.
  // The editor's text is touched only if there was an active link on entry.
  TbxBarEdit::SetText(ValueToText(CheckValue(value)));
  if (edited) SetCurText(ValueToText(CheckValue(curValue)));
}

void TbxBarSpinEdit::SetPrefix(const std::string& value) {
  // Read while the old prefix still matches the text; with the new one the old prefix would be
  // left in, and the text could read as no number and yield the minimum.
  const double number = Value(), current = CurValue();
  prefix_ = value;
  Rewrite(number, current);
}

void TbxBarSpinEdit::SetPrefixPlace(TbxBarSpinEditPrefixPlace value) {
  const double number = Value(), current = CurValue();
  prefixPlace_ = value;
  Rewrite(number, current);
}

void TbxBarSpinEdit::SetValueType(TbxBarSpinEditValueType value) {
  if (value == valueType_) return;
  const double number = Value(), current = CurValue();
  valueType_ = value;
  if (valueType_ == svtInteger) {
    // The step and limits are cut to whole numbers before the rewrite, which checks against them:
    // limits of 2.5 and 7.9 become 2 and 7.
    SetIncrement(increment_);
    minValue_ = Normalize(minValue_);
    maxValue_ = Normalize(maxValue_);
  }
  Rewrite(number, current);
}

void TbxBarSpinEdit::ButtonClick(int button) {
  // Steps from the editor's value, not the item's, and stops at the limits. The handler runs after
  // the step and also for other button numbers.
  if (button == 1) SetCurValue(CurValue() + increment_);
  if (button == 2) SetCurValue(CurValue() - increment_);
  if (OnButtonClick) OnButtonClick(*this, button);
}

bool TbxBarSpinEdit::AcceptsChar(char c) const {
  if (c == '\b' || (c >= '0' && c <= '9')) return true;
  if (c == '-') return minValue_ < 0;
  const std::string separator = wintext::FromQt(NumberLocale().decimalPoint());
  // A separator that takes more than one byte cannot match a single char and is refused.
  return valueType_ == svtFloat && separator.size() == 1 && c == separator[0];
}

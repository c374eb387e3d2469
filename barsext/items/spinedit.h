#pragma once
// A numeric edit item: integer or floating-point values, optional limits (both 0: none), a step,
// and a fixed text (prefix or suffix) around the number. Its Text is always the normalized,
// limited value with the prefix; text that reads as no number is ignored. Numbers are written
// and read in the default locale (QLocale()) without group separators.
#include <functional>
#include <string>

#include "bars/items/edititems.h"

enum TbxBarSpinEditValueType { svtInteger, svtFloat };
enum TbxBarSpinEditPrefixPlace { ppStart, ppEnd };

class TbxBarSpinEdit : public TbxBarEdit {
  Q_OBJECT

 public:
  explicit TbxBarSpinEdit(QObject* owner);
  const char* ClassName() const override { return "TbxBarSpinEdit"; }

  TbxBarSpinEditValueType ValueType() const { return valueType_; }
  void SetValueType(TbxBarSpinEditValueType value);
  double Increment() const { return increment_; }
  void SetIncrement(double value);
  double MinValue() const { return minValue_; }
  void SetMinValue(double value);
  double MaxValue() const { return maxValue_; }
  void SetMaxValue(double value);
  const std::string& Prefix() const { return prefix_; }
  void SetPrefix(const std::string& value);
  TbxBarSpinEditPrefixPlace PrefixPlace() const { return prefixPlace_; }
  void SetPrefixPlace(TbxBarSpinEditPrefixPlace value);

  double Value() const { return TextToValue(Text()); }
  void SetValue(double value);
  // The value of the text now in the editor.
  double CurValue() const { return TextToValue(GetCurText()); }
  void SetCurValue(double value);
  void SetText(const std::string& value) override;

  // Button 1 steps up, 2 down.
  void ButtonClick(int button);
  std::function<void(TbxBarItem&, int button)> OnButtonClick;
  // Whether a typed character reaches the editor: backspace, digits, "-" below zero limits and
  // the decimal separator for floating-point values.
  bool AcceptsChar(char c) const;

  double Normalize(double value) const;
  bool HasLimits() const { return minValue_ != maxValue_ || minValue_ != 0; }
  double CheckValue(double value) const;
  // MinValue for a text that reads as no number.
  double TextToValue(const std::string& text) const;
  std::string ValueToText(double value) const;

 private:
  bool ReadNumber(const std::string& text, double& value) const;
  void LimitsChanged();
  void Rewrite(double value, double curValue);

  TbxBarSpinEditValueType valueType_ = svtInteger;
  double increment_ = 1;
  double minValue_ = 0;
  double maxValue_ = 0;
  std::string prefix_;
  TbxBarSpinEditPrefixPlace prefixPlace_ = ppEnd;
};

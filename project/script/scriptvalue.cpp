/*
 * Converts a script value between its three states, unassigned, number and text, leaving the
 * parsing and formatting of numbers to TextToFloat and FloatToText.
 */
#include "project/script/scriptvalue.h"

#include "project/script/scriptnumbers.h"

std::string TScriptValue::ToText() const {
  if (IsText()) return std::get<std::string>(FValue);
  if (IsNumber()) return FloatToText(std::get<double>(FValue));
  return {};
}

bool TScriptValue::IsNumeric() const {
  double unused;
  // The parsed number is dropped, as only the success of TextToFloat counts.
  return !IsText() || TextToFloat(std::get<std::string>(FValue), unused);
}

double TScriptValue::ToNumber() const {
  if (IsNumber()) return std::get<double>(FValue);
  if (IsUnassigned()) return 0;
  const std::string& text = std::get<std::string>(FValue);
  double number = 0;
  if (!TextToFloat(text, number)) throw EScriptError("'" + text + "' is not a valid floating point value");
  return number;
}

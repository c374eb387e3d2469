#pragma once
// The script language's values: unassigned, a number or a text, with the conversions the
// language makes between them.
#include <stdexcept>
#include <string>
#include <variant>

// A failure that ends the evaluation of a line; its text is reported to the user.
class EScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TScriptValue {
 public:
  TScriptValue() = default;
  TScriptValue(double number) : FValue(number) {}
  TScriptValue(std::string text) : FValue(std::move(text)) {}
  TScriptValue(const char* text) : FValue(std::string(text)) {}

  bool IsUnassigned() const { return std::holds_alternative<std::monostate>(FValue); }
  bool IsNumber() const { return std::holds_alternative<double>(FValue); }
  bool IsText() const { return std::holds_alternative<std::string>(FValue); }

  // Unassigned gives an empty text, a number its general float form.
  std::string ToText() const;
  // True when ToNumber succeeds: numbers, unassigned (0) and texts holding a number.
  bool IsNumeric() const;
  // Throws EScriptError for a text that does not hold a number.
  double ToNumber() const;

  bool operator==(const TScriptValue&) const = default;

 private:
  std::variant<std::monostate, double, std::string> FValue;
};

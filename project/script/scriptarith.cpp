/*
 * Computes the operators of script formulas. Operands become numbers through ToNumber, and results
 * that may overflow pass through Checked, which turns infinity and NaN into EScriptError. Addition
 * and subtraction first bring mixed operands to one kind with MatchOperands.
 */
#include "project/script/scriptarith.h"

#include <cmath>

#include "project/script/scriptnumbers.h"

namespace {

// Above this many factors the power is computed directly (the product would have overflowed or
// vanished long before for most bases).
constexpr double kMaxRepeatedFactors = 1024;

double Checked(double result) {
  if (std::isnan(result)) throw EScriptError("Invalid floating point operation");
  if (std::isinf(result)) throw EScriptError("Floating point overflow");
  return result;
}

// Makes both operands numbers or both texts, as "+" and "-" need.
void MatchOperands(TScriptValue& a, TScriptValue& b) {
  // Both kinds are taken before either value changes, so converting one cannot sway the test of
  // the other. For 1 + "a" the 1 becomes "1", and ScriptAdd joins them to "1a".
  const bool aNumeric = a.IsNumeric();
  const bool bNumeric = b.IsNumeric();
  if (aNumeric && !bNumeric) a = FloatToText(a.ToNumber());
  if (bNumeric && !aNumeric) b = FloatToText(b.ToNumber());
}

}  // namespace

TScriptValue ScriptAdd(const TScriptValue& a, const TScriptValue& b) {
  TScriptValue x = a, y = b;
  MatchOperands(x, y);
  if (x.IsText() && y.IsText()) return x.ToText() + y.ToText();
  return Checked(x.ToNumber() + y.ToNumber());
}

TScriptValue ScriptSubtract(const TScriptValue& a, const TScriptValue& b) {
  TScriptValue x = a, y = b;
  MatchOperands(x, y);
  if (!x.IsNumeric() || !y.IsNumeric()) return 0.0;
  return Checked(x.ToNumber() - y.ToNumber());
}

TScriptValue ScriptMultiply(const TScriptValue& a, const TScriptValue& b) {
  return Checked(a.ToNumber() * b.ToNumber());
}

TScriptValue ScriptDivide(const TScriptValue& a, const TScriptValue& b) {
  const double dividend = a.ToNumber();
  const double divisor = b.ToNumber();
  // Tested before dividing, since Checked would call 5 / 0 an overflow and 0 / 0 an invalid
  // operation.
  if (divisor == 0) throw EScriptError("Division by zero");
  return Checked(dividend / divisor);
}

TScriptValue ScriptPower(const TScriptValue& base, const TScriptValue& exponent) {
  const double x = base.ToNumber();
  const double n = exponent.ToNumber();
  if (n == 0) return 1.0;
  // The upper bound also keeps the cast to int in range. 2 ^ 3 starts from 2 and multiplies twice,
  // giving 8.
  if (n >= 1 && n <= kMaxRepeatedFactors && n == std::floor(n)) {
    double result = x;
    for (int i = 1; i < static_cast<int>(n); ++i) result *= x;
    return Checked(result);
  }
  // pow would give infinity here, which Checked would report as an overflow.
  if (x == 0 && n < 0) throw EScriptError("Division by zero");
  // A negative base with a fractional exponent, such as -8 and 0.5, gives NaN, which Checked
  // reports.
  return Checked(std::pow(x, n));
}

TScriptValue ScriptNegate(const TScriptValue& a) { return -a.ToNumber(); }

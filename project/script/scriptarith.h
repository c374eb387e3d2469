#pragma once
// Arithmetic of script values. Failures (a text that is not a number, division by zero,
// overflow) throw EScriptError.
#include "project/script/scriptvalue.h"

// Numbers add; texts join; when exactly one operand is not a number the other becomes its text.
TScriptValue ScriptAdd(const TScriptValue& a, const TScriptValue& b);
// The conversion of ScriptAdd, then a numeric subtraction; 0 when an operand is not a number.
TScriptValue ScriptSubtract(const TScriptValue& a, const TScriptValue& b);
TScriptValue ScriptMultiply(const TScriptValue& a, const TScriptValue& b);
TScriptValue ScriptDivide(const TScriptValue& a, const TScriptValue& b);
// Whole exponents of 1 and more multiply the base by itself; exponent 0 gives 1; others give the
// true power.
TScriptValue ScriptPower(const TScriptValue& base, const TScriptValue& exponent);
TScriptValue ScriptNegate(const TScriptValue& a);

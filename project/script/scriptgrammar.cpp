/*
 * Evaluates formulas by recursive descent, one method per level of precedence: sums call products,
 * then powers, signs, parentheses and single values. A method starts with the first token of its
 * part as the current one and leaves the first token after it current, which is how the caller
 * sees the next operator.
 */
#include "project/script/scriptarith.h"
#include "project/script/scriptparser.h"
#include "project/script/scriptwords.h"

namespace {

// Deeper nesting of parentheses and powers ends the line (a guard for the stack).
constexpr int kMaxDepth = 200;

}  // namespace

TScriptValue parser::EvalAdditive() {
  TScriptValue value = EvalMultiplicative();
  while (IsDelimiter('+') || IsDelimiter('-')) {
    // GetToken overwrites Token, so the operator is kept first. The loop groups from the left: 10
    // - 4 - 3 is 6 - 3.
    const char op = Token[0];
    GetToken();
    if (op == '-' && TokenKind == stString) {
      // This does not throw, so the command word of the line survives, unlike after an
      // EScriptError.
      Message("Bad string operation");
      return 0.0;
    }
    const TScriptValue operand = EvalMultiplicative();
    value = op == '+' ? ScriptAdd(value, operand) : ScriptSubtract(value, operand);
  }
  return value;
}

TScriptValue parser::EvalMultiplicative() {
  TScriptValue value = EvalPower();
  while (IsDelimiter('*') || IsDelimiter('/')) {
    const char op = Token[0];
    GetToken();
    if (TokenKind == stString) {
      Message("Bad string operation");
      return 0.0;
    }
    const TScriptValue operand = EvalPower();
    value = op == '*' ? ScriptMultiply(value, operand) : ScriptDivide(value, operand);
  }
  return value;
}

TScriptValue parser::EvalPower() {
  // The sign is taken before the power: -2 ^ 2 is 4.
  const TScriptValue base = EvalUnary();
  if (!IsDelimiter('^')) return base;
  GetToken();
  Nest();
  // The recursion groups from the right, so 2 ^ 3 ^ 2 is 2 ^ 9 = 512. Each "^" adds stack frames,
  // hence Nest.
  const TScriptValue exponent = EvalPower();
  --Depth;
  return ScriptPower(base, exponent);
}

TScriptValue parser::EvalUnary() {
  const bool negate = IsDelimiter('-');
  if (negate || IsDelimiter('+')) GetToken();
  const TScriptValue value = EvalParentheses();
  return negate ? ScriptNegate(value) : value;
}

TScriptValue parser::EvalParentheses() {
  if (!IsDelimiter('(')) return EvalPrimary();
  GetToken();
  Nest();
  const TScriptValue value = EvalAdditive();
  --Depth;
  // Reported without ending the line: "(1+2" still gives 3.
  if (!IsDelimiter(')')) Message("Unclosed Brackets");
  GetToken();
  return value;
}

void parser::Nest() {
  // After a throw Depth stays raised; Evaluate sets it back to 0 for the next line.
  if (++Depth > kMaxDepth) throw EScriptError("Syntax error");
}

TScriptValue parser::EvalPrimary() {
  TScriptValue value;
  switch (TokenKind) {
    case stVariable: {
      const int slot = ScriptVariableSlot(Token);
      // A name without a slot is reported and counts as 0, whereas assigning to one ends the line.
      if (slot < 0) Message("Unclosed Brackets");
      value = slot < 0 ? TScriptValue(0.0) : Variables[slot];
      break;
    }
    case stNumber:
      value = TScriptValue(Token).ToNumber();
      break;
    case stString:
      value = Token;
      break;
    case stCommand:
      value = Token;
      // RecordCommand has already moved to the next token, so this case returns; the GetToken
      // below would skip one.
      RecordCommand();
      return value;
    case stDollar:
      // A refused variable's function is not run at all, so its source is not read.
      value = !MayTake || MayTake(Token) ? ScriptDollarValue(Token, *this)
                                         : TScriptValue(std::string());
      break;
    case stDelimiter:
      // The delimiter is left for the caller: in "()" the bracket after this empty value still
      // closes the pair.
      return value;
    default:
      // Reached at the end of the line, as in "2+", and at characters that start no token.
      throw EScriptError("Syntax error");
  }
  GetToken();
  return value;
}

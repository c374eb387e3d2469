#pragma once
// The evaluator of the small line-oriented script language. It evaluates one line at a time:
// formulas over numbers, texts, the variables A to Z and the $-variables, and assignments to the
// variables. It carries out no command itself: the caller reads the command word met on the line
// (GetCommand), the token after it (GetCommandArg) and, for maketag, the text after "{$"
// (GetTagParams), and acts on them.
#include <array>
#include <functional>
#include <string>

#include "project/script/scriptvalue.h"

class parser {
 public:
  // Receives the evaluator's messages ("Syntax error", "Unclosed Brackets", "Input error",
  // "Bad string operation" and the texts of failed arithmetic); without it they are dropped.
  using TMessageEvent = std::function<void(const std::string& text)>;

  // Evaluates one line into Result. A failure that ends the line (a syntax error, a failed
  // conversion or division) is reported, gives 0 and leaves no command word.
  void Evaluate(const std::string& line, TScriptValue& result);
  std::string GetCommand() const { return Command; }
  std::string GetCommandArg() const { return CommandArg; }
  std::string GetTagParams() const { return TagParams; }

  TMessageEvent OnMessage;
  // Asked before any $-variable's value is taken, with its name as written: false gives an empty
  // text in its place and the line goes on; what else a refusal means is the caller's. Without it
  // every value is taken.
  std::function<bool(const std::string& name)> MayTake;
  // Set by the caller.
  std::string CurrentProjPath;  // with trailing backslash
  std::string CurrentFilePath;  // with trailing backslash
  std::string CurrentRootPath;
  std::string CurrentFileName;

 private:
  enum TScriptTokenKind {
    stNone,
    stDelimiter,
    stVariable,
    stNumber,
    stString,
    stWord,
    stCommand,
    stDollar
  };

  // Tokens (scripttokens.cpp).
  void GetToken();
  void ReadString();
  void ReadWord();
  void ReadNumber();
  bool IsDelimiter(char op) const { return TokenKind == stDelimiter && Token[0] == op; }

  // Statements (scriptparser.cpp) and formulas (scriptgrammar.cpp).
  void Statement(TScriptValue& result);
  // Consumes the command word: it becomes Command, the token after it CommandArg (and stays
  // current), so that the value after the word ("print -1") is the line's own formula.
  void RecordCommand();
  void EvalAssignment(TScriptValue& result);
  TScriptValue EvalAdditive();
  TScriptValue EvalMultiplicative();
  TScriptValue EvalPower();
  TScriptValue EvalUnary();
  TScriptValue EvalParentheses();
  TScriptValue EvalPrimary();
  void Nest();  // one level deeper; too deep ends the line

  void Message(const std::string& text) const;

  int Position = 1;  // 1-based index of the next character of Line
  std::string Line;
  std::string Token;
  int TokenKind = stNone;
  int Depth = 0;  // nesting of parentheses and powers on the current line
  std::array<TScriptValue, 26> Variables;
  std::string Command;
  std::string CommandArg;
  std::string TagParams;
};

/*
 * Runs one script line: Evaluate resets the line state and fetches the first token, Statement
 * deals with a leading command word, and EvalAssignment works out what follows. Errors thrown on
 * the way are caught in Evaluate.
 */
#include "project/script/scriptparser.h"
#include "platform/core/random.h"
#include "project/script/scriptwords.h"

void parser::Evaluate(const std::string& line, TScriptValue& result) {
  // Variables is not reset, so a value assigned on one line can be used on the next.
  Line = line;
  Command.clear();
  CommandArg.clear();
  Position = 1;
  Depth = 0;
  try {
    GetToken();
    if (Token.empty()) {
      Message("Input error");
      result = 0.0;
    } else {
      Statement(result);
    }
  } catch (const EScriptError& error) {
    Message(error.what());
    result = 0.0;
    // Clearing the command keeps the caller from acting on a line that failed halfway.
    Command.clear();
    CommandArg.clear();
  }
  Position = 1;
  Token.clear();
}

void parser::Message(const std::string& text) const {
  // Calling an empty std::function would throw.
  if (OnMessage) OnMessage(text);
}

void parser::Statement(TScriptValue& result) {
  if (TokenKind == stCommand) {
    if (Token == "print" || Token == "include") {
      RecordCommand();
    } else if (Token == "cls") {
      result = "";
    } else if (Token == "randomize") {
      result = "";
      core::Randomize();
      return;
    } else if (Token == "application") {
      result = "";
      // ReadWord stopped at the dot, so this steps over it to reach the word behind.
      ++Position;
      GetToken();
      if (Token == "savefile" || Token == "openfile") RecordCommand();
    } else if (Token == "masters" || Token == "seltext") {
      result = "";
      ++Position;
    } else if (Token == "editor") {
      result = "";
      ++Position;
      GetToken();
      if (Token == "maketag") {
        const std::size_t params = Line.find("{$");
        if (params == std::string::npos) throw EScriptError("Syntax error");
        // The tag text is cut off before RecordCommand reads on, so it is never split into tokens.
        // "editor.maketag b {$x}" gives the argument "b" and the tag text "x}".
        TagParams = Line.substr(params + 2);
        Line.resize(params);
        RecordCommand();
      }
      if (Token == "findtext" || Token == "movecaretx" || Token == "movecarety") RecordCommand();
    }
  }
  EvalAssignment(result);
}

void parser::RecordCommand() {
  Command = Token;
  GetToken();
  CommandArg = Token;
}

void parser::EvalAssignment(TScriptValue& result) {
  if (TokenKind == stVariable) {
    // Only the next token tells an assignment from a formula, so the name is kept while looking
    // ahead.
    const std::string name = Token;
    GetToken();
    if (IsDelimiter('=')) {
      const int slot = ScriptVariableSlot(name);
      if (slot < 0) throw EScriptError("Syntax error");
      GetToken();
      result = EvalAdditive();
      Variables[slot] = result;
      return;
    }
    // Back to the variable: the formula starts with it.
    --Position;
    Token = name;
    TokenKind = stVariable;
  }
  result = EvalAdditive();
}

/*
 * Splits Line into tokens for the parser. GetToken skips spaces, picks a reader by the first
 * character and leaves Token, TokenKind and Position, the place just after the token, for the
 * statement and formula methods.
 */
#include <cstring>

#include "project/script/scriptparser.h"
#include "project/script/scriptwords.h"

namespace {

constexpr char kOperators[] = "()*+-/=^";

// strchr also finds the terminating zero of kOperators, so a zero character is ruled out first.
bool IsOperator(char c) { return c != 0 && std::strchr(kOperators, c); }
// Delimiters end words and numbers.
bool IsTokenEnd(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || IsOperator(c); }
bool IsLatinLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

void parser::GetToken() {
  TokenKind = stNone;
  Token.clear();
  const int size = static_cast<int>(Line.size());
  while (Position <= size && Line[Position - 1] == ' ') ++Position;
  // An empty Token means the line has ended; Evaluate reports an empty line by it.
  if (Position > size) return;

  const char c = Line[Position - 1];
  if (IsOperator(c)) {
    TokenKind = stDelimiter;
    Token.assign(1, c);
    ++Position;
  } else if (c == '"') {
    ReadString();
  } else if (IsLatinLetter(c) || c == '$') {
    ReadWord();
  } else if (c >= '0' && c <= '9') {
    ReadNumber();
  }
  // Marks a token the line still had but that holds nothing.
  if (Token.empty()) Token.push_back(' ');
}

void parser::ReadString() {
  TokenKind = stString;
  const int size = static_cast<int>(Line.size());
  for (++Position; Position <= size; ++Position) {
    const char c = Line[Position - 1];
    if (c == '"') {
      ++Position;
      return;
    }
    // Position counts from 1, so Line[Position] is the character after c. A backslash before a
    // quote is dropped and the quote kept; before anything else it stays as text.
    if (c == '\\' && Position < size && Line[Position] == '"') ++Position;
    Token += Line[Position - 1];
  }
}

void parser::ReadWord() {
  const int size = static_cast<int>(Line.size());
  TokenKind = stWord;
  for (; Position <= size; ++Position) {
    const char c = Line[Position - 1];
    // Stopping at a dot makes "application.savefile" two words, with Position left on the dot for
    // Statement.
    if (IsTokenEnd(c) || c == ',' || c == '.') break;
    Token += c;
  }
  // Command words win over the other kinds, and any remaining word counts as a variable, whether
  // or not it has a slot.
  TokenKind = IsScriptCommandWord(Token)   ? stCommand
              : IsScriptDollarName(Token) ? stDollar
                                           : stVariable;
}

void parser::ReadNumber() {
  const int size = static_cast<int>(Line.size());
  TokenKind = stNumber;
  // Letters are taken too, so "12abc" is one token and fails later, when EvalPrimary converts it.
  for (; Position <= size && !IsTokenEnd(Line[Position - 1]); ++Position) Token += Line[Position - 1];
}

/*
 * Reads words off a parser cursor that the hooks share. Initialize places the cursor; each
 * NextWord call then seeks a start, gathers characters, trims the end and offers the word to
 * onWord, starting over when it is rejected. The parser moves by bytes while words are judged by
 * characters, so the stepping helpers translate between the two. ASCII characters are judged by
 * tables, which must be rebuilt whenever one of the strings behind them changes.
 */
#include "spell/engine/parsingengine.h"

#include "platform/text/wintext.h"
#include "spell/parsers/controlparser.h"

#include <QChar>

#include "platform/text/utf8chars.h"

namespace {

void AddRange(std::string& s, char from, char to) {
  for (char c = from; c <= to; ++c) s += c;
}

constexpr char32_t kRightQuote = U'\u2019';  // the typographic apostrophe

}  // namespace

std::string TMainParsingEngine::DefaultWordChars() {
  std::string s;
  AddRange(s, '&', '\'');
  AddRange(s, '0', '9');
  AddRange(s, 'A', 'Z');
  AddRange(s, 'a', 'z');
  return s;
}

TMainParsingEngine::TMainParsingEngine() : wordChars_(DefaultWordChars()) { BuildTables(); }

void TMainParsingEngine::BuildTables() {
  isWordChar_.fill(false);
  isMidWordChar_.fill(false);
  isEndForbidden_.fill(false);
  for (char c : wordChars_) {
    if (static_cast<unsigned char>(c) >= 0x80) continue;  // beyond ASCII, Unicode decides
    isWordChar_[static_cast<unsigned char>(c)] = true;
    // By default '&' may start a word but not continue one: "AT&T" is read as "AT" and then "&T".
    if (forbidMidWord_.find(c) == std::string::npos)
      isMidWordChar_[static_cast<unsigned char>(c)] = true;
  }
  for (char c : forbidEnd_) isEndForbidden_[static_cast<unsigned char>(c)] = true;
}

void TMainParsingEngine::SetWordChars(const std::string& chars) {
  wordChars_ = chars;
  BuildTables();
}

void TMainParsingEngine::SetForbidMidWord(const std::string& chars) {
  forbidMidWord_ = chars;
  BuildTables();
}

void TMainParsingEngine::SetFrenchApostrophes(bool on) {
  frenchApostrophes_ = on;
  // Erasing first keeps repeated calls from piling up apostrophes. With the option on, "l'homme"
  // gives "l" and "homme". A later SetForbidMidWord replaces the string, and this apostrophe with
  // it.
  std::erase(forbidMidWord_, '\'');
  if (on) forbidMidWord_ += '\'';
  BuildTables();
}

void TMainParsingEngine::Initialize(TControlParser* parser, int scope) {
  parser_ = parser;
  if (!parser_) return;
  int sx = 0, sy = 0, ex = 0, ey = 0;
  parser_->GetSelectionPosition(sx, sy, ex, ey);
  switch (scope) {
    case chkSelection:
      // A selection that starts inside a word is widened back, so that its first word is read
      // whole.
      MoveToWordStart(sx, sy);
      parser_->SetPosition(ex, ey, TControlParser::pkEndLimit);
      break;
    case chkFromCaret:
      MoveToWordStart(sx, sy);
      break;
    case chkWholeText:
      parser_->SetPosition(0, 0, TControlParser::pkCursor);
      break;
    default:
      break;
  }
}

bool TMainParsingEngine::IsWordChar(char32_t c) const {
  if (c < 0x80) return isWordChar_[c];
  return c == kRightQuote || wintext::IsLetterOrDigit(c) || QChar::isMark(c);
}

bool TMainParsingEngine::IsMidWordChar(char32_t c) const {
  return c < 0x80 ? isMidWordChar_[c] : IsWordChar(c);
}

char32_t TMainParsingEngine::CharHere(std::string_view& bytes) const {
  bytes = parser_->GetCharBytes();
  return bytes.empty() ? U'\0' : utf8::CharAt(bytes, 0);
}

char32_t TMainParsingEngine::CharHere() const {
  std::string_view bytes;
  return CharHere(bytes);
}

bool TMainParsingEngine::StepForward(size_t bytes) {
  bool inside = true;
  // At least one move is made even for no bytes, so that a caller's loop gets on; the last move
  // decides the result.
  for (size_t i = 0; i < std::max<size_t>(bytes, 1); ++i) inside = parser_->MoveNext();
  return inside;
}

bool TMainParsingEngine::StepBack() {
  const auto continuation = [this] {
    return (static_cast<unsigned char>(parser_->GetChar()) & 0xC0) == 0x80;
  };
  if (!parser_->MovePrevious()) return false;
  // A UTF-8 character has at most three continuation bytes. For a two-byte letter the first move
  // lands on its second byte and one more reaches its start.
  size_t back = 0;
  while (back < 3 && continuation() && parser_->MovePrevious()) ++back;
  // A character that does not reach the byte stepped onto: that byte is a character alone.
  if (back > 0 && parser_->GetCharBytes().size() <= back)
    for (; back > 0; --back) parser_->MoveNext();
  return true;
}

void TMainParsingEngine::MoveToWordStart(int x, int y) {
  if (!parser_) return;
  parser_->SetPosition(x, y, TControlParser::pkCursor);
  // Stops on the character before the word, or at the start of the text.
  while (IsMidWordChar(CharHere()) && StepBack()) {
  }
}

char32_t TMainParsingEngine::PeekNext() {
  std::string_view here = parser_->GetCharBytes();
  const size_t length = std::max<size_t>(here.size(), 1);
  bool moved = StepForward(length);
  char32_t next = moved ? CharHere() : U'\0';
  for (size_t i = 0; i < length; ++i) parser_->MovePrevious();
  return next;
}

std::string TMainParsingEngine::NextWord() {
  if (!parser_) return "";
  while (true) {
    std::string_view bytes;
    char32_t ch = 0;
    while (true) {
      ch = CharHere(bytes);
      if (onCharacter) {
        bool skip = false;
        onCharacter(parser_->GetChar(), parser_, skip);
        // The character under the cursor is read anew without a step, so a hook that sets skip
        // without moving would be called here again and again.
        if (skip) continue;
      }
      if (IsWordChar(ch) &&
          (ch >= 0x80 || forbidStart_.find(static_cast<char>(ch)) == std::string::npos))
        break;
      if (!StepForward(bytes.size())) return "";
    }
    std::string word(bytes);
    bool periodInside = false;
    while (true) {
      if (!StepForward(bytes.size())) {
        // A word cut off by the end of the text is dropped unless incomplete words are allowed;
        // the empty result then reads as the end.
        if (!allowIncompleteLastWord) word.clear();
        break;
      }
      ch = CharHere(bytes);
      if (IsMidWordChar(ch)) {
        word += bytes;
      } else if (ch == '.' && allowMidPeriod && word.find('.') != std::string::npos) {
        // In "e.g." the first period passes because 'g' follows it, the last because the word
        // already holds one; the flag saves that last period from the trimming below.
        periodInside = true;
        word += '.';
      } else if (ch == '.' && allowMidPeriod && IsMidWordChar(PeekNext())) {
        word += '.';
      } else if (ch == '\'' && frenchApostrophes_ &&
                 (wintext::LowerCase(word) == "aujourd" || wintext::LowerCase(word) == "entr")) {
        // With French apostrophes on, this keeps "aujourd'hui" one word.
        word += '\'';
      } else {
        break;
      }
    }
    // The characters that may not end a word are ASCII: a UTF-8 sequence never ends in one.
    while (!word.empty() && isEndForbidden_[static_cast<unsigned char>(word.back())] &&
           !(periodInside && word.back() == '.')) {
      // The cursor goes back with each character taken off, so that onWord finds it right after
      // the word: "dogs'" becomes "dogs" with the cursor on the apostrophe.
      word.pop_back();
      parser_->MovePrevious();
    }
    if (onWord && !word.empty()) {
      bool reject = false;
      onWord(word, parser_, reject);
      if (reject) continue;
    }
    if (!word.empty()) lastWord_ = word;
    return word;
  }
}

#include "spell/engine/parsingengine.h"

#include "platform/wintext.h"
#include "spell/parsers/controlparser.h"

namespace {

void AddRange(std::string& s, unsigned from, unsigned to) {
  for (unsigned c = from; c <= to; ++c) s += static_cast<char>(c);
}

}  // namespace

std::string TMainParsingEngine::DefaultWordChars() {
  std::string s;
  AddRange(s, 0x26, 0x27);
  AddRange(s, 0x30, 0x39);
  AddRange(s, 0x41, 0x5A);
  AddRange(s, 0x61, 0x7A);
  AddRange(s, 0x8A, 0x8A);
  AddRange(s, 0x8C, 0x8F);
  AddRange(s, 0x92, 0x92);
  AddRange(s, 0x9A, 0x9A);
  AddRange(s, 0x9C, 0x9F);
  AddRange(s, 0xA1, 0xA3);
  AddRange(s, 0xA5, 0xA6);
  AddRange(s, 0xA8, 0xA8);
  AddRange(s, 0xAC, 0xAC);
  AddRange(s, 0xAF, 0xAF);
  AddRange(s, 0xB1, 0xB3);
  AddRange(s, 0xB6, 0xB6);
  AddRange(s, 0xB8, 0xB9);
  AddRange(s, 0xBC, 0xBC);
  AddRange(s, 0xBF, 0xFF);
  return s;
}

TMainParsingEngine::TMainParsingEngine() : wordChars_(DefaultWordChars()) { BuildTables(); }

void TMainParsingEngine::BuildTables() {
  isWordChar_.fill(false);
  isMidWordChar_.fill(false);
  isEndForbidden_.fill(false);
  for (char c : wordChars_) {
    isWordChar_[static_cast<unsigned char>(c)] = true;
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
      MoveToWordStart(sx, sy);
      parser_->SetPosition(ex, ey, TControlParser::pkEndLimit);
      break;
    case chkFromCaret: MoveToWordStart(sx, sy); break;
    case chkWholeText: parser_->SetPosition(0, 0, TControlParser::pkCursor); break;
    default: break;
  }
}

void TMainParsingEngine::MoveToWordStart(int x, int y) {
  if (!parser_) return;
  parser_->SetPosition(x, y, TControlParser::pkCursor);
  while (IsMidWordChar(parser_->GetChar()) && parser_->MovePrevious()) {
  }
}

char TMainParsingEngine::PeekNext() {
  bool moved = parser_->MoveNext();
  char next = moved ? parser_->GetChar() : '\0';
  parser_->MovePrevious();
  return next;
}

std::string TMainParsingEngine::NextWord() {
  if (!parser_) return "";
  while (true) {
    char ch = 0;
    while (true) {
      ch = parser_->GetChar();
      if (onCharacter) {
        bool skip = false;
        onCharacter(ch, parser_, skip);
        if (skip) continue;
      }
      if (IsWordChar(ch) && forbidStart_.find(ch) == std::string::npos) break;
      if (!parser_->MoveNext()) return "";
    }
    std::string word(1, ch);
    bool periodInside = false;
    while (true) {
      if (!parser_->MoveNext()) {
        if (!allowIncompleteLastWord) word.clear();
        break;
      }
      ch = parser_->GetChar();
      if (IsMidWordChar(ch)) {
        word += ch;
      } else if (ch == '.' && allowMidPeriod && word.find('.') != std::string::npos) {
        periodInside = true;
        word += ch;
      } else if (ch == '.' && allowMidPeriod && IsMidWordChar(PeekNext())) {
        word += ch;
      } else if (ch == '\'' && frenchApostrophes_ &&
                 (wintext::LowerCase(word) == "aujourd" || wintext::LowerCase(word) == "entr")) {
        word += ch;
      } else {
        break;
      }
    }
    while (!word.empty() && isEndForbidden_[static_cast<unsigned char>(word.back())] &&
           !(periodInside && word.back() == '.')) {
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

/*
 * Moves a 1-based index over a string it reads and edits through a pointer. SelectWord only steps
 * back to the word's start and stores its length, which ReplaceWord or IgnoreWord needs to go on
 * past the word.
 */
#include "spell/parsers/stringparser.h"

#include <algorithm>

void TStringParser::Initialize(std::string* text) {
  text_ = text;
  x_ = 1;
  usingEnd_ = false;
  endX_ = 0;
}

char TStringParser::GetChar() {
  return x_ >= 1 && x_ <= Length() ? (*text_)[static_cast<size_t>(x_ - 1)] : '\0';
}

std::string_view TStringParser::GetCharBytes() {
  return text_ ? CharBytesAt(*text_, x_ - 1) : std::string_view();
}

std::string TStringParser::GetLine() { return text_ ? *text_ : std::string(); }

bool TStringParser::MoveNext() {
  // Tested before the step, so without an end limit a 3-byte text allows the move from 3 to 4,
  // where GetChar gives '\0', and refuses the one from 4 to 5.
  bool inside = x_ <= Length();
  ++x_;
  return inside && !(usingEnd_ && x_ > endX_);
}

bool TStringParser::MovePrevious() {
  if (x_ <= 1) return false;
  --x_;
  return true;
}

void TStringParser::SetPosition(int x, int, int kind) {
  if (kind == pkCursor) {
    x_ = std::max(1, x);
  } else if (kind == pkEndLimit) {
    endX_ = x;
    usingEnd_ = true;
  }
}

void TStringParser::GetPosition(int& x, int& y) {
  x = x_;
  y = 0;
}

void TStringParser::SelectWord(int length) {
  wordLength_ = length;
  x_ -= length;
}

void TStringParser::ReplaceWord(const std::string& text, int) {
  if (!text_) return;
  int length = static_cast<int>(text.size());
  // The limit shifts with the text behind the word, by the difference in length.
  if (usingEnd_) endX_ += length - wordLength_;
  size_t at = static_cast<size_t>(std::clamp(x_ - 1, 0, Length()));
  text_->replace(at, static_cast<size_t>(std::max(wordLength_, 0)), text);
  x_ += length;
}

void TStringParser::IgnoreWord(int) { x_ += wordLength_; }

void TStringParser::GetCursorPosition(int& x, int& y) { GetPosition(x, y); }

void TStringParser::GetSelectionPosition(int& startX, int& startY, int& endX, int& endY) {
  startX = endX = x_;
  startY = endY = 0;
}

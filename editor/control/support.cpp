/*
 * Applies changes to the editor's settings objects and works out what the gutter shows. Setters
 * store a value and call Changed, which runs OnChange. Fitting the digits to the line count sets
 * the digit count that both the number text and the gutter width use, so it has to run before them
 * when the line count changes.
 */
#include "editor/control/support.h"

#include <algorithm>

#include "editor/render/glyphs.h"
#include "platform/style/fontfamilies.h"

void TCodeSelectedColor::Assign(const TCodeSelectedColor& source) { AssignSettings(*this, source); }

TCodeGutter::TCodeGutter() : font_(fontfamilies::FamilyOrSystemFixed("Courier New"), 8) {}

void TCodeGutter::SetDigitCount(int value) {
  // Clamping comes before the comparison, so 1 and 2 count as the same request.
  value = std::clamp(value, 2, 12);
  if (value == digitCount_) return;
  digitCount_ = value;
  usedDigitCount_ = value;
  Changed();
}

void TCodeGutter::SetBorderStyle(TCodeGutterBorderStyle value) {
  borderStyle_ = value;
  Changed();
}

void TCodeGutter::SetLineNumberStart(int value) {
  if (value == lineNumberStart_) return;
  lineNumberStart_ = std::max(value, 0);
  zeroStart_ = lineNumberStart_ == 0;
  Changed();
}

void TCodeGutter::Assign(const TCodeGutter& source) {
  Qt::CursorShape cursor = cursor_;
  AssignSettings(*this, source);
  cursor_ = cursor;
}

void TCodeGutter::FitDigitsToLineCount(int lineCount) {
  if (!(visible_ && autoSize_ && showLineNumbers_)) {
    usedDigitCount_ = digitCount_;
    return;
  }
  // 12345 lines need 5 digits, so a DigitCount of 4 is widened to 5; DigitCount stays the lower
  // limit.
  int digits = static_cast<int>(std::to_string(ShownNumber(lineCount)).size());
  digits = std::max(digits, digitCount_);
  if (digits == usedDigitCount_) return;
  usedDigitCount_ = digits;
  Changed();
}

std::string TCodeGutter::LineNumberText(int line) const {
  std::string number = std::to_string(ShownNumber(line));
  // With 4 digits used, 12 is padded to four characters, "0012" with leading zeros; a longer
  // number is returned uncut.
  int pad = usedDigitCount_ - static_cast<int>(number.size());
  if (pad <= 0) return number;
  return std::string(static_cast<size_t>(pad), leadingZeros_ ? '0' : ' ') + number;
}

int TCodeGutter::EffectiveWidth(int charWidth) const {
  if (!visible_) return 0;
  if (showLineNumbers_) return leftOffset_ + rightOffset_ + charWidth * usedDigitCount_ + 2;
  return width_;
}

int TCodeGutter::ShownNumber(int line) const {
  if (zeroStart_) return line - 1;
  if (lineNumberStart_ > 1) return line + lineNumberStart_ - 1;
  return line;
}

void TCodeBookMarkOpt::SetBookmarkImages(TCodeImageList* images) {
  if (bookmarkImages_.data() == images) return;
  bookmarkImages_ = images;
  Changed();
}

void TCodeBookMarkOpt::Assign(const TCodeBookMarkOpt& source) { AssignSettings(*this, source); }

/*
 * Cuts text into views at its line breaks and strips trailing blanks; the results point into the
 * caller's bytes and last only as long as those do.
 */
#include "editor/buffer/textpieces.h"

std::vector<std::string_view> SplitAtLineBreaks(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    pieces.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // The rest after the last break, empty when the text ends with one.
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

bool IsBlankText(std::string_view text) { return TrimTrailingBlanks(text).empty(); }

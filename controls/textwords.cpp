/*
 * Finds words by skipping runs of delimiters; ExtractNthWord cuts its word at the position
 * NthWordPosition gives, and 0 means there is none.
 */
#include "controls/textwords.h"

namespace auxctrls {

std::size_t NthWordPosition(std::size_t n, std::string_view text, std::string_view delimiters) {
  std::size_t count = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    at = text.find_first_not_of(delimiters, at);
    if (at == std::string_view::npos) break;
    // Word 2 of "ab,,cd" starts at index 4, returned as 5.
    if (++count == n) return at + 1;
    at = text.find_first_of(delimiters, at);
  }
  return 0;
}

std::string ExtractNthWord(std::size_t n, std::string_view text, std::string_view delimiters) {
  const std::size_t position = NthWordPosition(n, text, delimiters);
  if (position == 0) return "";
  const std::string_view rest = text.substr(position - 1);
  return std::string(rest.substr(0, rest.find_first_of(delimiters)));
}

}  // namespace auxctrls

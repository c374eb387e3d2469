/*
 * Walks left from the caret to cut out the word that ends there.
 */
#include "editor/completion/templatetext.h"

bool TokenLeftOf(std::string_view line, int caretX, std::string_view endChars, std::string& token) {
  int i = caretX - 1;
  if (i > static_cast<int>(line.size())) return false;
  while (i > 0) {
    const char c = line[static_cast<size_t>(i - 1)];
    // The cast keeps bytes above 127 from counting as blanks where char is signed.
    if (static_cast<unsigned char>(c) <= ' ' || endChars.find(c) != std::string_view::npos) break;
    --i;
  }
  token = std::string(line.substr(static_cast<size_t>(i), static_cast<size_t>(caretX - 1 - i)));
  return true;
}

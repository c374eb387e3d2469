/*
 * Cuts the text at line feeds and trims each line's end before testing it, so a line of spaces
 * counts as empty.
 */
#include "spell/dictionaries/wordlist.h"

#include "platform/text/wintext.h"

std::vector<std::string> WordsOfUtf8List(std::string_view utf8) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(start, end - start);
    // After a last line without a line feed this passes the size, which ends the loop.
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (!line.empty() && wintext::IsUtf8(line) && wintext::LackingCharacters(line).empty())
      words.emplace_back(line);
  }
  return words;
}

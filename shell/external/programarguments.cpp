/*
 * Splits the template first and fills in the target afterwards, so a target with blanks stays one
 * argument: "-n %1" with "C:\my page.htm" gives two.
 */
#include "shell/external/programarguments.h"

namespace {

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // A quote alone starts a word, so an empty pair of quotes yields an empty argument.
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text; a target that itself holds "%1" would otherwise
  // loop forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::vector<std::string> RunWithArguments(const std::string& paramTemplate,
                                          const std::string& target) {
  if (paramTemplate.empty()) return {target};
  std::vector<std::string> arguments = SplitCommandLine(paramTemplate);
  for (std::string& argument : arguments) ReplaceAll(argument, "%1", target);
  return arguments;
}

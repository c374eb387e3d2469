#include "editor/completion/templatetext.h"

std::vector<std::string> SplitTemplateLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool TokenLeftOf(std::string_view line, int caretX, std::string_view endChars, std::string& token) {
  int i = caretX - 1;
  if (i > static_cast<int>(line.size())) return false;
  while (i > 0) {
    const char c = line[static_cast<size_t>(i - 1)];
    if (static_cast<unsigned char>(c) <= ' ' || endChars.find(c) != std::string_view::npos) break;
    --i;
  }
  token = std::string(line.substr(static_cast<size_t>(i), static_cast<size_t>(caretX - 1 - i)));
  return true;
}

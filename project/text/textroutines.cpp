#include "project/text/textroutines.h"

#include "platform/files.h"
#include "platform/wintext.h"

namespace {

std::string AppendTrailing(std::string_view text, char c) {
  std::string out(text);
  if (!out.empty() && out.back() != c) out.push_back(c);
  return out;
}

std::string StripTrailing(std::string_view text, char c) {
  if (!text.empty() && text.back() == c) text.remove_suffix(1);
  return std::string(text);
}

bool StartsWord(char c) { return c == '\t' || c == '\r' || c == ' ' || c == '<' || c == '>'; }

}  // namespace

std::string AppendBackslash(std::string_view path) { return AppendTrailing(path, '\\'); }
std::string StripBackslash(std::string_view path) { return StripTrailing(path, '\\'); }
std::string AppendSlash(std::string_view url) { return AppendTrailing(url, '/'); }
std::string StripSlash(std::string_view url) { return StripTrailing(url, '/'); }

std::string ExtractUrlProtocol(std::string_view url) {
  size_t slashes = url.find("//");
  if (slashes == std::string_view::npos) return {};
  std::string_view protocol = url.substr(0, slashes + 4);
  while (protocol.back() != '/') protocol.remove_suffix(1);
  return std::string(protocol);
}

std::string StripUrlProtocol(std::string_view url) {
  size_t slashes = url.find("//");
  if (slashes == std::string_view::npos) return std::string(url);
  url.remove_prefix(slashes + 2);
  while (!url.empty() && url.front() == '/') url.remove_prefix(1);
  return std::string(url);
}

std::string EscapeSpaces(std::string_view text) { return ReplaceText(text, " ", "%20", true); }

std::string CapitalizeWords(std::string_view text, bool lowerCaseFirst) {
  std::string out = lowerCaseFirst ? wintext::LowerCase(text) : std::string(text);
  bool atWordStart = true;
  for (char& c : out) {
    if (atWordStart && static_cast<unsigned char>(c) >= '0' && c != '<' && c != '>') {
      c = wintext::Upper(c);
      atWordStart = false;
    }
    if (StartsWord(c)) atWordStart = true;
  }
  return out;
}

std::string CollapseSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ')) out.push_back(text[i]);
  return out;
}

std::string RemoveEmptyLines(std::vector<std::string>& lines) {
  std::erase_if(lines, [](const std::string& line) { return line.empty(); });
  std::string out;
  for (const auto& line : lines) out.append(line).append("\r\n");
  return out;
}

std::string ToggleCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDF))
      c = static_cast<char>(u + 32);
    else if ((u >= 'a' && u <= 'z') || u >= 0xE0)
      c = static_cast<char>(u - 32);
  }
  return out;
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        bool caseSensitive) {
  if (find.empty()) return std::string(text);
  std::string loweredText, loweredFind;
  std::string_view haystack = text, needle = find;
  if (!caseSensitive) {
    loweredText = wintext::LowerCase(text);
    loweredFind = wintext::LowerCase(find);
    haystack = loweredText;
    needle = loweredFind;
  }
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t hit = haystack.find(needle); hit != std::string_view::npos;
       hit = haystack.find(needle, from)) {
    out.append(text.substr(from, hit - from)).append(replacement);
    from = hit + needle.size();
  }
  out.append(text.substr(from));
  return out;
}

std::vector<std::string> SplitToList(std::string_view text, std::string_view separator) {
  if (separator.empty()) return {std::string(text)};
  size_t count = 1;
  for (size_t hit = text.find(separator); hit != std::string_view::npos;
       hit = text.find(separator, hit + separator.size()))
    ++count;
  std::vector<std::string> pieces;
  pieces.reserve(count);
  size_t from = 0;
  for (size_t hit = text.find(separator); hit != std::string_view::npos;
       hit = text.find(separator, from)) {
    pieces.emplace_back(text.substr(from, hit - from));
    from = hit + separator.size();
  }
  pieces.emplace_back(text.substr(from));
  return pieces;
}

std::string JoinList(const std::vector<std::string>& list, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out.append(separator);
    out.append(list[i]);
  }
  return out;
}

int FlagToInt(bool flag) { return flag ? 1 : 0; }

std::string GetExtNoDot(std::string_view fileName) { return ExtractExtNoDot(fileName); }

std::string ExtractExtNoDot(std::string_view fileName) {
  std::string ext = ExtractFileExt(fileName);
  return ext.empty() ? ext : ext.substr(1);
}

std::string StripExtension(std::string_view fileName) {
  size_t dot = fileName.rfind('.');
  size_t separator = fileName.find_last_of("\\/");
  // A dot in a folder name is no extension.
  if (dot == std::string_view::npos || (separator != std::string_view::npos && separator > dot))
    return std::string(fileName);
  return std::string(fileName.substr(0, dot == 0 ? 1 : dot));
}

TDateTime FileModifiedTime(std::string_view fileName) {
  TDateTime time;
  return FileAgeOf(fileName, time) ? time : 2147483647.0;
}

std::string StripDoubleQuotes(std::string_view text) {
  return std::string(WithoutDoubleQuotes(text));
}

std::string_view WithoutDoubleQuotes(std::string_view text) {
  if (!text.empty() && text.front() == '"') text.remove_prefix(1);
  if (!text.empty() && text.back() == '"') text.remove_suffix(1);
  return text;
}

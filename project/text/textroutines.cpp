/*
 * Edits paths, URLs, lists and running text held as UTF-8. Case changes go through ChangeChars,
 * which walks the text character by character and lets a callback supply the replacement.
 * Searching without regard to case goes from ReplaceText to NextMatch and on to MatchEnd, which
 * compares one character pair at a time. Separators, quotes, slashes and blanks are ASCII, so
 * those routines work directly on bytes. Results are mostly new strings; RemoveEmptyLines also
 * changes its argument, and WithoutDoubleQuotes returns a view into the caller's text.
 */
#include "project/text/textroutines.h"

#include <tuple>
#include <utility>

#include "platform/files/files.h"
#include "platform/text/textcase.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

std::string AppendTrailing(std::string_view text, char c) {
  std::string out(text);
  // An empty text stays empty, so an empty path does not turn into the root "\".
  if (!out.empty() && out.back() != c) out.push_back(c);
  return out;
}

std::string StripTrailing(std::string_view text, char c) {
  // Takes off one character at most; a path ending in two backslashes keeps one.
  if (!text.empty() && text.back() == c) text.remove_suffix(1);
  return std::string(text);
}

bool StartsWord(char c) { return c == '\t' || c == '\r' || c == ' ' || c == '<' || c == '>'; }

// The text with each character changed by change (the UTF-8 of the character it becomes); bytes
// that are not UTF-8 kept as they are.
template <class Change>
std::string ChangeChars(std::string_view text, Change change) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t next = utf8::NextChar(text, at);
    const std::string_view character = text.substr(at, next - at);
    // A single byte of 0x80 or more cannot be a complete UTF-8 character, so it is copied without
    // reaching the callback.
    if (character.size() == 1 && static_cast<unsigned char>(character[0]) >= 0x80)
      out += character;
    else
      out += change(character, utf8::CharAt(text, at));
    at = next;
  }
  return out;
}

// Where a match of find, regardless of case, that starts at text[at] ends; npos when none.
size_t MatchEnd(std::string_view text, size_t at, std::string_view find) {
  // Text and find advance separately because the two cases of a letter may take different numbers
  // of bytes; the end of a match is therefore returned, not computed from find's length.
  size_t i = at;
  for (size_t j = 0; j < find.size();) {
    if (i >= text.size()) return std::string_view::npos;
    const size_t ni = utf8::NextChar(text, i), nj = utf8::NextChar(find, j);
    const std::string_view a = text.substr(i, ni - i), b = find.substr(j, nj - j);
    if (a != b && !wintext::SameText(a, b)) return std::string_view::npos;
    i = ni;
    j = nj;
  }
  return i;
}

// The next match of find (not empty) from text[from] on, regardless of case: its start and end.
std::pair<size_t, size_t> NextMatch(std::string_view text, size_t from, std::string_view find) {
  // A first character that has no case is looked for as its bytes.
  const char first = find[0];
  // A first character such as "<" or a digit has one form, so a plain byte search can skip ahead
  // to it. A letter or a non-ASCII character has to be tried at each position.
  const bool caseless = static_cast<unsigned char>(first) < 0x80 &&
                        wintext::AsciiUpper(first) == wintext::AsciiLower(first);
  for (size_t at = from; at < text.size();) {
    if (caseless) {
      at = text.find(first, at);
      if (at == std::string_view::npos) break;
    }
    const size_t end = MatchEnd(text, at, find);
    if (end != std::string_view::npos) return {at, end};
    // Steps a whole character, so that no match starts inside one.
    at = utf8::NextChar(text, at);
  }
  return {std::string_view::npos, std::string_view::npos};
}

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
  const std::string lowered = lowerCaseFirst ? textcase::Lower(text) : std::string(text);
  bool atWordStart = true;
  return ChangeChars(lowered, [&](std::string_view character, char32_t c) {
    std::string out(character);
    // Characters below "0", such as a bracket or a quote, do not use up the word start, so "(word"
    // becomes "(Word". A digit does use it up: "3d" stays as it is.
    if (atWordStart && c >= '0' && c != '<' && c != '>') {
      out = utf8::CharText(wintext::UpperChar(c));
      atWordStart = false;
    }
    if (StartsWord(character[0])) atWordStart = true;
    return out;
  });
}

std::string CollapseSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ')) out.push_back(text[i]);
  return out;
}

// The empty lines are removed from the caller's list as well. In the returned text the last line
// also ends in CR LF, and lines holding only blanks are kept.
std::string RemoveEmptyLines(std::vector<std::string>& lines) {
  std::erase_if(lines, [](const std::string& line) { return line.empty(); });
  std::string out;
  for (const auto& line : lines) out.append(line).append("\r\n");
  return out;
}

std::string ToggleCase(std::string_view text) {
  return ChangeChars(text, [](std::string_view, char32_t c) {
    if (wintext::IsUpperLetter(c)) return utf8::CharText(wintext::LowerChar(c));
    if (wintext::IsLowerLetter(c)) return utf8::CharText(wintext::UpperChar(c));
    return utf8::CharText(c);
  });
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        bool caseSensitive) {
  // An empty find would match at every position without moving forward, so the text is returned
  // unchanged.
  if (find.empty()) return std::string(text);
  // A case-sensitive search still goes from character to character: find's bytes never match
  // inside a character.
  const auto next = [&](size_t from) -> std::pair<size_t, size_t> {
    if (!caseSensitive) return NextMatch(text, from, find);
    for (size_t hit = text.find(find, from); hit != std::string_view::npos;
         hit = text.find(find, hit + 1))
      if (utf8::CharStart(text, hit) == hit) return {hit, hit + find.size()};
    return {std::string_view::npos, std::string_view::npos};
  };
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (auto [hit, end] = next(0); hit != std::string_view::npos; std::tie(hit, end) = next(from)) {
    out.append(text.substr(from, hit - from)).append(replacement);
    // The search goes on behind the match in the original text, so a replacement is never searched
    // again: replacing "aa" by "a" turns "aaaa" into "aa".
    from = end;
  }
  out.append(text.substr(from));
  return out;
}

std::vector<std::string> SplitToList(std::string_view text, std::string_view separator) {
  if (separator.empty()) return {std::string(text)};
  // Counts separators with the same steps as the splitting loop, so the reserve is exact. "a,,b,"
  // has three and gives the four pieces "a", "", "b" and ""; an empty text gives one empty piece.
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

// Undoes SplitToList when the separator is the same. An empty list gives an empty text, which
// would split back into one empty piece.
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
  // The empty case must be tested first, because substr(1) throws on an empty string.
  return ext.empty() ? ext : ext.substr(1);
}

std::string StripExtension(std::string_view fileName) {
  // Only the last extension goes: "a.tar.gz" gives "a.tar", while "a.b\c" is unchanged because its
  // separator comes after the dot.
  size_t dot = fileName.rfind('.');
  size_t separator = fileName.find_last_of("\\/");
  // A dot in a folder name is no extension.
  if (dot == std::string_view::npos || (separator != std::string_view::npos && separator > dot))
    return std::string(fileName);
  return std::string(fileName.substr(0, dot == 0 ? 1 : dot));
}

TDateTime FileModifiedTime(std::string_view fileName) {
  TDateTime time;
  // The value for a missing file is larger than any real date, so in a comparison such a file
  // appears newer than every existing one.
  return FileAgeOf(fileName, time) ? time : 2147483647.0;
}

std::string StripDoubleQuotes(std::string_view text) {
  return std::string(WithoutDoubleQuotes(text));
}

// Each end is handled by itself, one quote at most, so an unpaired quote goes too. The result
// points into text and must not outlive it; StripDoubleQuotes gives a copy.
std::string_view WithoutDoubleQuotes(std::string_view text) {
  if (!text.empty() && text.front() == '"') text.remove_prefix(1);
  // Emptiness is tested again because a text of a single quote is already used up by the line
  // before.
  if (!text.empty() && text.back() == '"') text.remove_suffix(1);
  return text;
}

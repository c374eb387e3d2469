#pragma once
// Finding and replacing in the bytes of a file: plain text line by line through the editor's
// search engine, or in the whole text (plain or an expression). Hits never overlap (taken left to
// right); everything but the replaced bytes stays as it was, line breaks included.
#include <string>
#include <string_view>
#include <vector>

struct TTextHit {
  int Offset = 0;  // 0-based byte offset in the text
  int Length = 0;
  int Line = 0;    // from 1
  int Column = 0;  // from 1
};

struct TSearchQuery {
  std::string Find;
  bool MatchCase = false;
  bool WholeWord = false;
  bool Expression = false;  // Find is an expression (case and whole word then do not apply)
};

// Hits of the find text inside single lines (never across a line break).
std::vector<TTextHit> FindInLines(std::string_view text, const TSearchQuery& query);
// Hits in the whole text; line breaks in query.Find stand for the text's own line break.
// An expression that cannot be compiled throws EPattern.
std::vector<TTextHit> FindInText(std::string_view text, const TSearchQuery& query);
// Line and column of hits known by their offsets (in offset order).
void PlaceHits(std::string_view text, std::vector<TTextHit>& hits);
// text with every hit replaced by replacement, or hit k by replacements[k].
std::string ReplaceHits(std::string_view text, const std::vector<TTextHit>& hits,
                        std::string_view replacement);
std::string ReplaceHits(std::string_view text, const std::vector<TTextHit>& hits,
                        const std::vector<std::string>& replacements);
// What replaces each hit of FindInText in text: for an expression the replacement is a template
// whose "$1", "\1", "${2}", "$&" take the hit's groups and "\" keeps any other next character
// as it is (as the editor's own replace has it); else the replacement itself.
std::vector<std::string> Replacements(std::string_view text, const std::vector<TTextHit>& hits,
                                      const TSearchQuery& query, std::string_view replacement);
// The text's first line break ("\r\n" when it has none).
std::string LineBreakOf(std::string_view text);
// s with each line break ("\r\n", "\n", "\r") made lineBreak.
std::string WithLineBreaks(std::string_view s, std::string_view lineBreak);

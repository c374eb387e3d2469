#include "authoring/find/textsearch.h"

#include <algorithm>
#include <cstring>

#include "editor/search/editsearch.h"
#include "editor/search/pattern.h"

namespace {

// Start of the line break at i and its length (0 when none there).
int BreakLength(std::string_view text, size_t i) {
  if (text[i] == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  return text[i] == '\n' ? 1 : 0;
}

}  // namespace

// The next CR and the next LF are each looked up once (memchr), so most bytes are never looked
// at one by one.
void PlaceHits(std::string_view text, std::vector<TTextHit>& hits) {
  if (hits.empty()) return;
  const auto next = [text](char c, size_t from) {
    const void* at = std::memchr(text.data() + from, c, text.size() - from);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data()) : text.size();
  };
  int line = 1;
  size_t lineStart = 0, cr = next('\r', 0), lf = next('\n', 0);
  for (TTextHit& hit : hits) {
    const size_t offset = static_cast<size_t>(hit.Offset);
    for (;;) {
      const size_t at = std::min(cr, lf);
      const size_t length = at == cr && lf == at + 1 ? 2 : 1;
      if (at + length > offset) break;
      ++line;
      lineStart = at + length;
      if (cr < lineStart) cr = next('\r', lineStart);
      if (lf < lineStart) lf = next('\n', lineStart);
    }
    hit.Line = line;
    hit.Column = hit.Offset - static_cast<int>(lineStart) + 1;
  }
}

namespace {

// Keeps the hits that start at or after the end of the previous kept one.
void DropOverlaps(std::vector<TTextHit>& hits) {
  std::vector<TTextHit> kept;
  int end = 0;
  for (const TTextHit& hit : hits) {
    if (hit.Offset < end) continue;
    kept.push_back(hit);
    end = hit.Offset + hit.Length;
  }
  hits.swap(kept);
}

std::vector<TTextHit> PlainHits(std::string_view text, const TSearchQuery& query,
                                std::string_view find) {
  TCodeEditSearch engine;
  engine.SetPattern(find);
  engine.SetCaseSensitive(query.MatchCase);
  engine.SetWholeWord(query.WholeWord);
  std::vector<TTextHit> hits;
  const int count = engine.FindAllMatches(text);
  for (int k = 0; k < count; ++k)
    hits.push_back({engine.GetMatchPosition(k) - 1, static_cast<int>(find.size()), 0, 0});
  return hits;
}

std::vector<TTextHit> ExpressionHits(std::string_view text, const std::string& expression) {
  std::vector<TTextHit> hits;
  if (text.empty()) return hits;
  TPattern pattern;
  pattern.SetExpression(expression);
  pattern.SetInputString(text);
  const int last = static_cast<int>(text.size());
  for (int from = 1; from <= last && pattern.ExecPos(from);) {
    const int start = pattern.GetGroupStart(0), length = pattern.GetGroupLength(0);
    hits.push_back({start - 1, length, 0, 0});
    from = start + (length > 0 ? length : 1);
  }
  return hits;
}

}  // namespace

std::string LineBreakOf(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (const int br = BreakLength(text, i)) return std::string(text.substr(i, br));
  return "\r\n";
}

std::string WithLineBreaks(std::string_view s, std::string_view lineBreak) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (const int br = BreakLength(s, i)) {
      out += lineBreak;
      i += br;
    } else {
      out += s[i++];
    }
  }
  return out;
}

std::vector<TTextHit> FindInLines(std::string_view text, const TSearchQuery& query) {
  // A find text without line breaks matches inside lines only, and a line break is a word edge
  // as the ends of a line are: one pass over the whole text finds the hits of every line.
  if (query.Find.empty() || query.Find.find_first_of("\r\n") != std::string::npos) return {};
  std::vector<TTextHit> hits = PlainHits(text, query, query.Find);
  DropOverlaps(hits);
  PlaceHits(text, hits);
  return hits;
}

std::vector<TTextHit> FindInText(std::string_view text, const TSearchQuery& query) {
  std::vector<TTextHit> hits;
  if (query.Find.empty()) return hits;
  if (query.Expression)
    hits = ExpressionHits(text, query.Find);
  else
    hits = PlainHits(text, query, WithLineBreaks(query.Find, LineBreakOf(text)));
  DropOverlaps(hits);
  PlaceHits(text, hits);
  return hits;
}

namespace {

template <class ReplacementOf>
std::string ReplaceEach(std::string_view text, const std::vector<TTextHit>& hits,
                        ReplacementOf replacementOf) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  for (size_t k = 0; k < hits.size(); ++k) {
    const TTextHit& hit = hits[k];
    out.append(text.substr(at, hit.Offset - at));
    out.append(replacementOf(k));
    at = hit.Offset + hit.Length;
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace

std::string ReplaceHits(std::string_view text, const std::vector<TTextHit>& hits,
                        std::string_view replacement) {
  return ReplaceEach(text, hits, [replacement](size_t) { return replacement; });
}

std::string ReplaceHits(std::string_view text, const std::vector<TTextHit>& hits,
                        const std::vector<std::string>& replacements) {
  return ReplaceEach(text, hits,
                     [&replacements](size_t k) -> std::string_view { return replacements[k]; });
}

std::vector<std::string> Replacements(std::string_view text, const std::vector<TTextHit>& hits,
                                      const TSearchQuery& query, std::string_view replacement) {
  if (!query.Expression) return std::vector<std::string>(hits.size(), std::string(replacement));
  // Each hit is matched again where it starts, which gives the same match and its groups.
  TPattern pattern;
  pattern.SetExpression(query.Find);
  pattern.SetInputString(text);
  std::vector<std::string> out;
  out.reserve(hits.size());
  for (const TTextHit& hit : hits) {
    pattern.ExecPos(hit.Offset + 1);
    out.push_back(pattern.ExpandReplacement(replacement));
  }
  return out;
}

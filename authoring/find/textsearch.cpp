#include "authoring/find/textsearch.h"

#include "editor/codeedit_editsearch.h"
#include "editor/pattern.h"

namespace {

// Start of the line break at i and its length (0 when none there).
int BreakLength(std::string_view text, size_t i) {
  if (text[i] == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  return text[i] == '\n' ? 1 : 0;
}

// Line and column of every hit, which come in offset order.
void Place(std::string_view text, std::vector<TTextHit>& hits) {
  int line = 1;
  size_t lineStart = 0, i = 0;
  for (TTextHit& hit : hits) {
    while (i < static_cast<size_t>(hit.Offset)) {
      const int br = BreakLength(text, i);
      if (br == 0) { ++i; continue; }
      if (i + br > static_cast<size_t>(hit.Offset)) break;
      i += br;
      ++line;
      lineStart = i;
    }
    hit.Line = line;
    hit.Column = hit.Offset - static_cast<int>(lineStart) + 1;
  }
}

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

void AddPlainHits(TCodeEditSearch& engine, std::string_view part, int base, int length,
                  std::vector<TTextHit>& hits) {
  const int count = engine.FindAllMatches(part);
  for (int k = 0; k < count; ++k)
    hits.push_back({base + engine.GetMatchPosition(k) - 1, length, 0, 0});
}

void Configure(TCodeEditSearch& engine, const TSearchQuery& query, std::string_view find) {
  engine.SetPattern(find);
  engine.SetCaseSensitive(query.MatchCase);
  engine.SetWholeWord(query.WholeWord);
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
  std::vector<TTextHit> hits;
  if (query.Find.empty()) return hits;
  TCodeEditSearch engine;
  Configure(engine, query, query.Find);
  const int length = static_cast<int>(query.Find.size());
  size_t start = 0;
  for (size_t i = 0; i <= text.size();) {
    const int br = i < text.size() ? BreakLength(text, i) : 1;
    if (br == 0) { ++i; continue; }
    AddPlainHits(engine, text.substr(start, i - start), static_cast<int>(start), length, hits);
    i += br;
    start = i;
  }
  DropOverlaps(hits);
  Place(text, hits);
  return hits;
}

std::vector<TTextHit> FindInText(std::string_view text, const TSearchQuery& query) {
  std::vector<TTextHit> hits;
  if (query.Find.empty()) return hits;
  if (query.Expression) {
    hits = ExpressionHits(text, query.Find);
  } else {
    const std::string find = WithLineBreaks(query.Find, LineBreakOf(text));
    TCodeEditSearch engine;
    Configure(engine, query, find);
    AddPlainHits(engine, text, 0, static_cast<int>(find.size()), hits);
  }
  DropOverlaps(hits);
  Place(text, hits);
  return hits;
}

std::string ReplaceHits(std::string_view text, const std::vector<TTextHit>& hits,
                        std::string_view replacement) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  for (const TTextHit& hit : hits) {
    out.append(text.substr(at, hit.Offset - at));
    out.append(replacement);
    at = hit.Offset + hit.Length;
  }
  out.append(text.substr(at));
  return out;
}

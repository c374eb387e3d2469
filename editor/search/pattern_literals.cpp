#include "editor/search/pattern_literals.h"

#include <algorithm>

#include "editor/search/searchletters.h"

namespace {

// Bytes kept of a literal: enough to skip well, few enough to keep the work of an expression
// with long literals small.
constexpr std::size_t kMaxLiteral = 64;
constexpr std::size_t kMaxInner = 4;     // literals kept inside a part, the longest
constexpr std::size_t kMaxRequired = 3;  // literals a search looks for besides the leading one

TLiteral Join(const TLiteral& a, const TLiteral& b) { return {a.text + b.text, a.other + b.other}; }

TLiteral Head(const TLiteral& l, std::size_t n) {
  return {l.text.substr(0, n), l.other.substr(0, n)};
}

TLiteral Tail(const TLiteral& l, std::size_t n) {
  const std::size_t from = l.size() > n ? l.size() - n : 0;
  return {l.text.substr(from), l.other.substr(from)};
}

TPartLiterals ExactCapped(const TLiteral& l) {
  if (l.size() <= kMaxLiteral) return TPartLiterals::Exact(l);
  return {false, Head(l, kMaxLiteral), Tail(l, kMaxLiteral), {}};
}

// Every text m allows holds l: at some place each byte m allows there, l allows too.
bool Contains(const TLiteral& m, const TLiteral& l) {
  if (l.size() > m.size()) return false;
  for (std::size_t at = 0; at + l.size() <= m.size(); ++at) {
    std::size_t i = 0;
    while (i < l.size() && l.Allows(i, static_cast<unsigned char>(m.text[at + i])) &&
           l.Allows(i, static_cast<unsigned char>(m.other[at + i])))
      ++i;
    if (i == l.size()) return true;
  }
  return false;
}

// Adds l to a list of literals that all must be there, unless one of them holds it already;
// those l holds go. The list keeps the longest kMaxInner.
void AddRequired(std::vector<TLiteral>& list, const TLiteral& l, std::size_t max = kMaxInner) {
  if (l.empty()) return;
  const TLiteral kept = Head(l, kMaxLiteral);
  for (const TLiteral& m : list)
    if (Contains(m, kept)) return;
  std::erase_if(list, [&](const TLiteral& m) { return Contains(kept, m); });
  list.push_back(kept);
  if (list.size() > max)
    list.erase(std::min_element(list.begin(), list.end(), [](const TLiteral& a, const TLiteral& b) {
      return a.size() < b.size();
    }));
}

// The literals every match of the part holds.
std::vector<TLiteral> LiteralsOf(const TPartLiterals& part) {
  std::vector<TLiteral> out{part.prefix};
  if (part.exact) return out;
  out.push_back(part.suffix);
  out.insert(out.end(), part.inner.begin(), part.inner.end());
  return out;
}

// Every match of the part holds l.
bool Holds(const TPartLiterals& part, const TLiteral& l) {
  if (Contains(part.prefix, l)) return true;
  if (part.exact) return false;
  return Contains(part.suffix, l) || std::any_of(part.inner.begin(), part.inner.end(),
                                                 [&](const TLiteral& m) { return Contains(m, l); });
}

bool HeldByAll(const std::vector<TPartLiterals>& parts, const TLiteral& l) {
  return std::all_of(parts.begin(), parts.end(),
                     [&](const TPartLiterals& part) { return Holds(part, l); });
}

// The longest literal every alternative begins with (or, from the back, ends with), where each
// place allows at most two bytes.
TLiteral CommonEdge(const std::vector<TPartLiterals>& alternatives, bool front) {
  TLiteral common;
  for (std::size_t i = 0;; ++i) {
    std::string bytes;
    for (const TPartLiterals& alt : alternatives) {
      const TLiteral& edge = alt.exact || front ? alt.prefix : alt.suffix;
      if (i >= edge.size()) return common;
      const std::size_t at = front ? i : edge.size() - 1 - i;
      for (const char c : {edge.text[at], edge.other[at]})
        if (bytes.find(c) == std::string::npos) bytes += c;
    }
    if (bytes.size() > 2) return common;
    const char other = bytes.back();
    common.text.insert(front ? common.text.end() : common.text.begin(), bytes.front());
    common.other.insert(front ? common.other.end() : common.other.begin(), other);
  }
}

}  // namespace

TLiteral MakeLiteral(std::string_view chars, bool caseless, char32_t (*invertCase)(char32_t)) {
  return {std::string(chars), caseless ? OtherCaseForm(chars, invertCase) : std::string(chars)};
}

TPartLiterals Concatenated(const TPartLiterals& a, const TPartLiterals& b) {
  if (a.exact && b.exact) return ExactCapped(Join(a.prefix, b.prefix));
  TPartLiterals out;
  if (a.exact) {
    out.prefix = Head(Join(a.prefix, b.prefix), kMaxLiteral);
    out.suffix = b.suffix;
    out.inner = b.inner;
    return out;
  }
  out.prefix = a.prefix;
  out.inner = a.inner;
  if (b.exact) {
    out.suffix = Tail(Join(a.suffix, b.prefix), kMaxLiteral);
    return out;
  }
  out.suffix = b.suffix;
  AddRequired(out.inner, Join(a.suffix, b.prefix));
  for (const TLiteral& l : b.inner) AddRequired(out.inner, l);
  return out;
}

TPartLiterals Repeated(const TPartLiterals& part, std::int64_t min, std::int64_t max) {
  if (min <= 0) return {};
  if (!part.exact) {
    TPartLiterals out = part;
    if (min > 1) AddRequired(out.inner, Join(part.suffix, part.prefix));
    return out;
  }
  if (part.prefix.empty()) return part;
  // The first repetitions, enough for a literal of kMaxLiteral bytes.
  TLiteral run;
  std::int64_t count = 0;
  while (count < min && run.size() <= kMaxLiteral) run = Join(run, part.prefix), ++count;
  if (count == min && min == max) return ExactCapped(run);
  return {false, Head(run, kMaxLiteral), Tail(run, kMaxLiteral), {}};
}

TPartLiterals Alternatives(const std::vector<TPartLiterals>& alternatives) {
  if (alternatives.size() == 1) return alternatives.front();
  TPartLiterals out;
  out.prefix = CommonEdge(alternatives, true);
  // Literals of one length that differ in at most two bytes a place: one literal allows them all.
  if (std::all_of(alternatives.begin(), alternatives.end(), [&](const TPartLiterals& alt) {
        return alt.exact && alt.prefix.size() == out.prefix.size();
      }))
    return TPartLiterals::Exact(out.prefix);
  out.suffix = CommonEdge(alternatives, false);
  // What every alternative holds: a whole literal of the first one, else single bytes of it.
  for (const TLiteral& l : LiteralsOf(alternatives.front())) {
    if (HeldByAll(alternatives, l)) {
      AddRequired(out.inner, l);
      continue;
    }
    for (std::size_t i = 0; i < l.size(); ++i) {
      const TLiteral byte{l.text.substr(i, 1), l.other.substr(i, 1)};
      if (!Holds(out, byte) && HeldByAll(alternatives, byte)) AddRequired(out.inner, byte);
    }
  }
  return out;
}

TSearchLiterals SearchLiteralsOf(const TPartLiterals& expression) {
  TSearchLiterals out;
  out.leading = expression.prefix;
  if (expression.exact) return out;
  for (const TLiteral& l : LiteralsOf(expression))
    if (!Contains(out.leading, l)) AddRequired(out.required, l, kMaxRequired);
  return out;
}

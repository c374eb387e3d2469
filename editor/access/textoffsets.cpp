/*
 * Converts between flat UTF-16 offsets and line and byte-column points by walking the lines from
 * the top and adding one for each break. CoordAt and OffsetOf are the two directions; TextBetween
 * uses CoordAt for both ends and cuts out the bytes between them before converting to QString.
 */
#include "editor/access/textoffsets.h"

#include <algorithm>

#include "editor/buffer/textpieces.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace textoffsets {
namespace {

int Units(std::string_view text, size_t at) { return utf8::CharAt(text, at) >= 0x10000 ? 2 : 1; }

// The 1-based index of the character at the UTF-16 offset of a line (the end past it).
int IndexAtUnits(std::string_view text, int units) {
  size_t at = 0;
  // An offset inside a surrogate pair ends after the whole character.
  for (; at < text.size() && units > 0; at = utf8::NextChar(text, at)) units -= Units(text, at);
  return static_cast<int>(at) + 1;
}

}  // namespace

int Utf16Length(std::string_view text) {
  int units = 0;
  for (size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++units;
      ++at;
      continue;
    }
    units += Units(text, at);
    at = utf8::NextChar(text, at);
  }
  return units;
}

int LineStart(const TCodeEditStringList& lines, int index) {
  int offset = 0;
  for (int i = 0; i < std::min(index, lines.Count()); ++i) offset += Utf16Length(lines.Get(i)) + 1;
  // The last line has no break: "ab" and "c" start at 0 and 3, and index 2 gives 5 - 1 = 4.
  return index >= lines.Count() ? std::max(offset - 1, 0) : offset;
}

int TextLength(const TCodeEditStringList& lines) { return LineStart(lines, lines.Count()); }

int OffsetOf(const TCodeEditStringList& lines, const TBufferCoord& p) {
  if (lines.Count() == 0 || p.Line < 1) return 0;
  if (p.Line > lines.Count()) return TextLength(lines);
  const std::string_view line = lines.Get(p.Line - 1);
  // A column inside a multi-byte character counts as that character's start.
  const size_t before =
      utf8::CharStart(line, static_cast<size_t>(std::clamp(p.Char - 1, 0, Length(line))));
  return LineStart(lines, p.Line - 1) + Utf16Length(line.substr(0, before));
}

TBufferCoord CoordAt(const TCodeEditStringList& lines, int offset) {
  offset = std::max(offset, 0);
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string_view line = lines.Get(i);
    const int length = Utf16Length(line);
    if (offset <= length || i == lines.Count() - 1) return {IndexAtUnits(line, offset), i + 1};
    offset -= length + 1;
  }
  return {1, 1};
}

QString JoinLines(const TCodeEditStringList& lines, int first, int last) {
  std::string text;
  for (int i = first; i < last; ++i) {
    if (i > first) text += '\n';
    text += lines.Get(i);
  }
  return wintext::ToQt(text);
}

QString TextBetween(const TCodeEditStringList& lines, int start, int end) {
  const TBufferCoord from = CoordAt(lines, start), to = CoordAt(lines, end);
  // Also covers an empty list, where both points are {1, 1} and Get has no line to return.
  if (to.Line < from.Line || (to.Line == from.Line && to.Char <= from.Char)) return {};
  std::string text(lines.Get(from.Line - 1).substr(static_cast<size_t>(from.Char - 1)));
  if (to.Line == from.Line) {
    text.resize(static_cast<size_t>(to.Char - from.Char));
    return wintext::ToQt(text);
  }
  // from.Line, as a 0-based index, is already the next line.
  for (int i = from.Line; i < to.Line - 1; ++i) (text += '\n') += lines.Get(i);
  (text += '\n') += lines.Get(to.Line - 1).substr(0, static_cast<size_t>(to.Char - 1));
  return wintext::ToQt(text);
}

}  // namespace textoffsets

#include "editor/access/textoffsets.h"

#include <algorithm>

#include "platform/wintext.h"

namespace textoffsets {

int LineStart(const TCodeEditStringList& lines, int index) {
  int offset = 0;
  for (int i = 0; i < std::min(index, lines.Count()); ++i)
    offset += static_cast<int>(lines.Get(i).size()) + 1;
  return index >= lines.Count() ? std::max(offset - 1, 0) : offset;
}

int TextLength(const TCodeEditStringList& lines) { return LineStart(lines, lines.Count()); }

int OffsetOf(const TCodeEditStringList& lines, const TBufferCoord& p) {
  if (lines.Count() == 0 || p.Line < 1) return 0;
  if (p.Line > lines.Count()) return TextLength(lines);
  const int length = static_cast<int>(lines.Get(p.Line - 1).size());
  return LineStart(lines, p.Line - 1) + std::clamp(p.Char - 1, 0, length);
}

TBufferCoord CoordAt(const TCodeEditStringList& lines, int offset) {
  offset = std::max(offset, 0);
  for (int i = 0; i < lines.Count(); ++i) {
    const int length = static_cast<int>(lines.Get(i).size());
    if (offset <= length || i == lines.Count() - 1) return {std::min(offset, length) + 1, i + 1};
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
  if (to.Line < from.Line || (to.Line == from.Line && to.Char <= from.Char)) return {};
  std::string text(lines.Get(from.Line - 1).substr(static_cast<size_t>(from.Char - 1)));
  if (to.Line == from.Line) {
    text.resize(static_cast<size_t>(to.Char - from.Char));
    return wintext::ToQt(text);
  }
  for (int i = from.Line; i < to.Line - 1; ++i) (text += '\n') += lines.Get(i);
  (text += '\n') += lines.Get(to.Line - 1).substr(0, static_cast<size_t>(to.Char - 1));
  return wintext::ToQt(text);
}

}  // namespace textoffsets

#pragma once
// Character offsets into an editor's text as assistive technology counts them: in UTF-16 units (a
// character beyond the Basic Multilingual Plane is two, a byte that is not UTF-8 one), and every
// line break one ("\n"). Each call walks the lines before its offset.
#include <QString>

#include "editor/buffer/lines.h"
#include "editor/buffer/types.h"

namespace textoffsets {

// The UTF-16 units of a line's text.
int Utf16Length(std::string_view text);
// Where the 0-based line starts; the text's length for the line after the last.
int LineStart(const TCodeEditStringList& lines, int index);
int TextLength(const TCodeEditStringList& lines);
// A buffer point (a column past its line's end counts as the end).
int OffsetOf(const TCodeEditStringList& lines, const TBufferCoord& p);
// The buffer point of an offset, limited to the text.
TBufferCoord CoordAt(const TCodeEditStringList& lines, int offset);
// Lines [first, last) joined by "\n".
QString JoinLines(const TCodeEditStringList& lines, int first, int last);
QString TextBetween(const TCodeEditStringList& lines, int start, int end);

}  // namespace textoffsets

#pragma once
// Characters of one line by 1-based byte index, as the editor's positions are. Inside the line a
// step goes a whole character as the user sees it, a grapheme cluster (a flag, "e" with a
// combining accent; a byte that is not UTF-8 is one of its own); past the line's end, where the
// caret may stand in blank room, every step is one column.
#include <climits>
#include <string_view>

#include "editor/buffer/types.h"

// The index of the cluster after / before the one at index.
int NextCharIndex(std::string_view line, int index);
int PrevCharIndex(std::string_view line, int index);
// index moved back to the first byte of the cluster that holds it.
int CharIndexStart(std::string_view line, int index);
// index moved back to the first byte of the code point that holds it: where a place set by
// undo, a search hit or a caller may stand, inside a cluster but never inside a character's bytes.
int CodePointIndexStart(std::string_view line, int index);
// index moved by delta characters (negative: back), never below 1.
int MoveCharIndex(std::string_view line, int index, int delta);
// The number of characters between index first and index last (first <= last).
int CharsBetween(std::string_view line, int first, int last);

// A word character: an ASCII byte in wordChars, or a character beyond ASCII that is a Unicode
// letter or digit (for every script alike).
bool IsWordCharAt(std::string_view line, int index, const TCharSet& wordChars);
// The first character at or after start, and before the index end, that is (word) or is not
// (!word) a word character; 0 when none.
int ScanForWordChar(std::string_view line, int start, const TCharSet& wordChars, bool word,
                    int end = INT_MAX);
// The start of the last such character at or before the character holding start, and at or
// after the index first (a character's start); 0 when none.
int ScanBackForWordChar(std::string_view line, int start, const TCharSet& wordChars, bool word,
                        int first = 1);

#pragma once
// Tab expansion: the expanded form of a line replaces every tab by as many tab bytes as reach the
// next tab stop (stops at every multiple of the tab width, from display column 0). A display
// column is a cell: a character as the user sees it (a grapheme cluster, or a byte that is not
// UTF-8) takes one, a wide one two (platform/text/utf8clusters.h). With a tab width of 1 each tab
// becomes one space instead.
#include <string>
#include <string_view>

// True when the line holds a tab; before is the number of bytes in front of the first tab (the
// whole length when there is none).
bool FindFirstTab(std::string_view line, int& before);

std::string ExpandTabsWidthOneEx(std::string_view line, int tabWidth, bool& hasTabs);
// tabWidth must be a power of two.
std::string ExpandTabsPow2Ex(std::string_view line, int tabWidth, bool& hasTabs);
std::string ExpandTabsAnyEx(std::string_view line, int tabWidth, bool& hasTabs);
std::string ExpandTabsWidthOne(std::string_view line, int tabWidth);
std::string ExpandTabsPow2(std::string_view line, int tabWidth);
std::string ExpandTabsAny(std::string_view line, int tabWidth);

using TExpandTabsProc = std::string (*)(std::string_view line, int tabWidth);
using TExpandTabsExProc = std::string (*)(std::string_view line, int tabWidth, bool& hasTabs);

// The expanded line into out (its old content dropped), reusing out's room.
void ExpandTabsInto(std::string_view line, int tabWidth, std::string& out);
// True for 2, 4, 8, ..., 65536.
bool IsTabWidthPowerOfTwo(int width);
TExpandTabsProc ChooseTabExpander(int tabWidth);
TExpandTabsExProc ChooseTabExpanderEx(int tabWidth);

// Display width of the line.
int ExpandedLength(std::string_view line, int tabWidth);
// Display columns taken by the line's first bytes (which end on a character's end).
int ColumnsBefore(std::string_view line, size_t bytes, int tabWidth);
// The 0-based display column after line's characters drawn from column.
int ColumnAfter(int column, std::string_view line, int tabWidth);
// 1-based display column at which the cluster holding the byte at the 1-based index is drawn;
// past the end of the line every index is one column.
int CharIndexToColumn(int index, int tabWidth, std::string_view line);
// The 1-based index of the cluster drawn over the 1-based display column (a tab's first byte
// for any column it fills); past the end of the line every column is one index.
int ColumnToCharIndex(int column, int tabWidth, std::string_view line);
// The same, walking from the byte offset at, a cluster's start drawn at the 0-based column
// reached (which is before column): where a long line's walk resumes.
int ColumnToCharIndexFrom(int column, int tabWidth, std::string_view line, size_t at, int reached);

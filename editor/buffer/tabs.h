#pragma once
// Tab expansion: the expanded form of a line replaces every tab by as many tab bytes as reach the
// next tab stop (stops at every multiple of the tab width, from display column 0), so it has one
// byte per display column. With a tab width of 1 each tab becomes one space instead.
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
// The 0-based display column after line's bytes drawn from column.
int ColumnAfter(int column, std::string_view line, int tabWidth);
// 1-based display column at which the byte at the 1-based index is drawn; bytes past the end of
// the line count one column each.
int CharIndexToColumn(int index, int tabWidth, std::string_view line);

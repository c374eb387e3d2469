#include "editor/buffer/tabs.h"

#include <algorithm>

namespace {

int NextStopPow2(int column, int width) { return (column + width) & ~(width - 1); }
int NextStopAny(int column, int width) { return column + width - column % width; }

// Appends the expansion of line, whose first tab is at before, to out (which holds nothing of
// the line yet): runs without tabs are copied whole.
template <int (*NextStop)(int, int)>
void AppendExpanded(std::string_view line, size_t before, int tabWidth, std::string& out) {
  const size_t base = out.size();
  out.append(line.substr(0, before));
  for (size_t i = before; i < line.size();) {
    if (line[i] == '\t') {
      const int column = static_cast<int>(out.size() - base);
      out.append(static_cast<size_t>(NextStop(column, tabWidth) - column), '\t');
      ++i;
      continue;
    }
    size_t tab = line.find('\t', i);
    if (tab == std::string_view::npos) tab = line.size();
    out.append(line.substr(i, tab - i));
    i = tab;
  }
}

template <int (*NextStop)(int, int)>
std::string ExpandWith(std::string_view line, int tabWidth, bool& hasTabs) {
  int before = 0;
  hasTabs = FindFirstTab(line, before);
  if (!hasTabs) return std::string(line);
  size_t width = static_cast<size_t>(before);
  for (size_t i = width; i < line.size(); ++i)
    width = line[i] == '\t' ? static_cast<size_t>(NextStop(static_cast<int>(width), tabWidth))
                            : width + 1;
  std::string result;
  result.reserve(width);
  AppendExpanded<NextStop>(line, static_cast<size_t>(before), tabWidth, result);
  return result;
}

}  // namespace

bool FindFirstTab(std::string_view line, int& before) {
  size_t pos = line.find('\t');
  before = static_cast<int>(pos == std::string_view::npos ? line.size() : pos);
  return pos != std::string_view::npos;
}

std::string ExpandTabsWidthOneEx(std::string_view line, int, bool& hasTabs) {
  int before = 0;
  hasTabs = FindFirstTab(line, before);
  std::string result(line);
  for (size_t i = static_cast<size_t>(before); i < result.size(); ++i)
    if (result[i] == '\t') result[i] = ' ';
  return result;
}

std::string ExpandTabsPow2Ex(std::string_view line, int tabWidth, bool& hasTabs) {
  return ExpandWith<NextStopPow2>(line, tabWidth, hasTabs);
}

std::string ExpandTabsAnyEx(std::string_view line, int tabWidth, bool& hasTabs) {
  return ExpandWith<NextStopAny>(line, tabWidth, hasTabs);
}

std::string ExpandTabsWidthOne(std::string_view line, int tabWidth) {
  bool hasTabs;
  return ExpandTabsWidthOneEx(line, tabWidth, hasTabs);
}

std::string ExpandTabsPow2(std::string_view line, int tabWidth) {
  bool hasTabs;
  return ExpandTabsPow2Ex(line, tabWidth, hasTabs);
}

std::string ExpandTabsAny(std::string_view line, int tabWidth) {
  bool hasTabs;
  return ExpandTabsAnyEx(line, tabWidth, hasTabs);
}

void ExpandTabsInto(std::string_view line, int tabWidth, std::string& out) {
  out.clear();
  int before = 0;
  if (!FindFirstTab(line, before)) {
    out.append(line);
  } else if (tabWidth < 2) {
    out.append(line);
    std::replace(out.begin() + before, out.end(), '\t', ' ');
  } else if (IsTabWidthPowerOfTwo(tabWidth)) {
    AppendExpanded<NextStopPow2>(line, static_cast<size_t>(before), tabWidth, out);
  } else {
    AppendExpanded<NextStopAny>(line, static_cast<size_t>(before), tabWidth, out);
  }
}

bool IsTabWidthPowerOfTwo(int width) {
  return width >= 2 && width <= 65536 && (width & (width - 1)) == 0;
}

TExpandTabsProc ChooseTabExpander(int tabWidth) {
  if (tabWidth < 2) return &ExpandTabsWidthOne;
  return IsTabWidthPowerOfTwo(tabWidth) ? &ExpandTabsPow2 : &ExpandTabsAny;
}

TExpandTabsExProc ChooseTabExpanderEx(int tabWidth) {
  if (tabWidth < 2) return &ExpandTabsWidthOneEx;
  return IsTabWidthPowerOfTwo(tabWidth) ? &ExpandTabsPow2Ex : &ExpandTabsAnyEx;
}

int ExpandedLength(std::string_view line, int tabWidth) { return ColumnAfter(0, line, tabWidth); }

int ColumnAfter(int column, std::string_view line, int tabWidth) {
  if (tabWidth < 1) tabWidth = 1;
  for (size_t i = 0; i < line.size();) {  // runs without tabs are counted whole
    size_t tab = line.find('\t', i);
    if (tab == std::string_view::npos) return column + static_cast<int>(line.size() - i);
    column = NextStopAny(column + static_cast<int>(tab - i), tabWidth);
    i = tab + 1;
  }
  return column;
}

int CharIndexToColumn(int index, int tabWidth, std::string_view line) {
  int before = 0;
  if (index <= 1) return 1;
  if (tabWidth < 2 || !FindFirstTab(line, before)) return index;
  if (index <= before + 1) return index;
  int column = before;
  for (int i = before; i < index - 1; ++i) {
    if (i >= static_cast<int>(line.size())) return column + (index - 1 - i) + 1;
    column = line[static_cast<size_t>(i)] == '\t' ? NextStopAny(column, tabWidth) : column + 1;
  }
  return column + 1;
}

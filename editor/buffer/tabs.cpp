/*
 * Relates the bytes of a line to its display columns, either by building the expanded text or by
 * counting alone. Runs between tabs are measured in cells of whole clusters, and a tab reaches to
 * the next multiple of the tab width. Counting goes through ColumnAfter, while
 * ColumnToCharIndexFrom walks clusters to get from a column back to a byte. Running columns are
 * 0-based; the index and column conversions take and return 1-based values.
 */
#include "editor/buffer/tabs.h"

#include <algorithm>

#include "platform/text/utf8chars.h"
#include "platform/text/utf8clusters.h"

namespace {

// The mask works only for powers of two. At width 4, column 5 gives 9 & ~3 = 8, and column 8 gives
// 12: a tab already on a stop takes a full width.
int NextStopPow2(int column, int width) { return (column + width) & ~(width - 1); }
// Works for any width above zero: at width 3, column 5 gives 5 + 3 - 2 = 6.
int NextStopAny(int column, int width) { return column + width - column % width; }

// The display columns of a run of characters without tabs: the cells of its clusters.
int RunColumns(std::string_view run) { return static_cast<int>(utf8::Cells(run)); }

// Appends the expansion of line, whose first tab is at before, to out (which holds nothing of
// the line yet): runs without tabs are copied whole; a tab fills up to its stop with tab bytes.
template <int (*NextStop)(int, int)>
void AppendExpanded(std::string_view line, size_t before, int tabWidth, std::string& out) {
  out.append(line.substr(0, before));
  int column = RunColumns(line.substr(0, before));
  for (size_t i = before; i < line.size();) {
    if (line[i] == '\t') {
      const int stop = NextStop(column, tabWidth);
      // One tab byte per column, so the filler can still be told from real spaces. At width 4,
      // "a", tab, "b" becomes "a", three tab bytes, "b".
      out.append(static_cast<size_t>(stop - column), '\t');
      column = stop;
      ++i;
      continue;
    }
    size_t tab = line.find('\t', i);
    if (tab == std::string_view::npos) tab = line.size();
    out.append(line.substr(i, tab - i));
    column += RunColumns(line.substr(i, tab - i));
    i = tab;
  }
}

template <int (*NextStop)(int, int)>
std::string ExpandWith(std::string_view line, int tabWidth, bool& hasTabs) {
  int before = 0;
  hasTabs = FindFirstTab(line, before);
  if (!hasTabs) return std::string(line);
  std::string result;
  // Room for about four tabs; with more the string simply grows.
  result.reserve(line.size() + static_cast<size_t>(tabWidth) * 4);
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
  // One byte replaces one byte, so byte offsets in the result match those in the line. The bytes
  // before the first tab need no look.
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
  // Clearing first keeps the string's room for reuse, but line must not point into out.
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

// A larger power of two is refused as well and goes to the general expander, which finds the same
// stops.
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

// The starting column matters because stops count from the start of the whole line: from column 3
// at width 4, a tab and "x" end at column 5, not 6 or more.
int ColumnAfter(int column, std::string_view line, int tabWidth) {
  // NextStopAny divides by the width, so zero must not reach it.
  if (tabWidth < 1) tabWidth = 1;
  for (size_t i = 0; i < line.size();) {  // runs without tabs are counted whole
    size_t tab = line.find('\t', i);
    if (tab == std::string_view::npos) return column + RunColumns(line.substr(i));
    column = NextStopAny(column + RunColumns(line.substr(i, tab - i)), tabWidth);
    i = tab + 1;
  }
  return column;
}

int ColumnsBefore(std::string_view line, size_t bytes, int tabWidth) {
  return ColumnAfter(0, line.substr(0, std::min(bytes, line.size())), tabWidth);
}

int CharIndexToColumn(int index, int tabWidth, std::string_view line) {
  if (index <= 1) return 1;
  const int size = static_cast<int>(line.size());
  // An index inside a cluster goes back to the cluster's start, so all its bytes share one column.
  const size_t inside = utf8::ClusterStart(line, static_cast<size_t>(std::min(index - 1, size)));
  // Each index past the end counts as one column: in "ab", index 5 has 2 columns before the end
  // and 2 past it, giving column 5.
  const int past = std::max(0, index - 1 - size);
  return ColumnsBefore(line, inside, tabWidth < 2 ? 1 : tabWidth) + past + 1;
}

int ColumnToCharIndex(int column, int tabWidth, std::string_view line) {
  return ColumnToCharIndexFrom(column, tabWidth, line, 0, 0);
}

// The offset at must be the start of a cluster and reached its 0-based column; a caller knowing
// such a pair skips the walk up to it.
int ColumnToCharIndexFrom(int column, int tabWidth, std::string_view line, size_t at, int reached) {
  if (tabWidth < 2) tabWidth = 1;
  utf8::TClusterWalk walk(line);
  while (at < line.size()) {
    const size_t end = walk.Next(at);
    const int next = line[at] == '\t' ? NextStopAny(reached, tabWidth)
                                      : reached + utf8::ClusterCells(line, at, end);
    // A cluster covers the 1-based columns reached + 1 to next, so this stops at the one holding
    // column. In "a", tab, "b" at width 4, column 3 falls in the tab, which ends at 4, and the
    // result is index 2.
    if (next >= column) break;
    reached = next;
    at = end;
  }
  if (at < line.size()) return static_cast<int>(at) + 1;
  // Past the end each column is one index, mirroring CharIndexToColumn: for "ab" and column 6, 2 +
  // 1 + 3 = 6.
  return static_cast<int>(line.size()) + 1 + std::max(0, column - 1 - reached);
}

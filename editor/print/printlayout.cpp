/*
 * Breaks lines into rows, deals the rows out to pages and cuts the selected part out of a line.
 * LayoutPages calls RowBreaks for each line and counts the resulting rows, opening a page whenever
 * the current one is full. Widths are counted in cells, while the stored breaks are byte offsets,
 * so text beyond ASCII is mapped between the two.
 */
#include "editor/print/printlayout.h"

#include <algorithm>

#include "platform/text/utf8clusters.h"

namespace {

TCharSet MakeSet(std::string_view chars) {
  TCharSet set;
  for (char c : chars) set.set(static_cast<unsigned char>(c));
  return set;
}

}  // namespace

std::vector<int> RowBreaks(std::string_view line, bool wrap, int rowChars) {
  std::vector<int> breaks;
  // Rows can be told apart only by their breaks, so no breaks means a single row, for an empty
  // line too.
  if (!wrap || rowChars < 1 || static_cast<int>(utf8::Cells(line)) <= rowChars) return breaks;
  // The breaks are found on one byte per cell: a cluster beyond ASCII, never a break character,
  // stands as 'a', the right half of a wide one as kRightHalfCell; they are byte offsets of the
  // line again at the end.
  std::string narrowed;
  std::vector<int> cellBytes;  // per cell, the first byte of its cluster
  const bool wide = std::any_of(line.begin(), line.end(),
                                [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (wide) {
    for (size_t at = 0, end = 0; at < line.size(); at = end) {
      end = utf8::NextCluster(line, at);
      for (int cell = utf8::ClusterCells(line, at, end); cell > 0; --cell) {
        narrowed += !cellBytes.empty() && cellBytes.back() == static_cast<int>(at) ? kRightHalfCell
                    : static_cast<unsigned char>(line[at]) < 0x80 && end == at + 1 ? line[at]
                                                                                   : 'a';
        cellBytes.push_back(static_cast<int>(at));
      }
    }
    cellBytes.push_back(static_cast<int>(line.size()));
  }
  const std::string_view text = wide ? std::string_view(narrowed) : line;
  int length = static_cast<int>(text.size());
  static const TCharSet kFirstSet = MakeSet("\t ,-");
  static const TCharSet kSecondSet = MakeSet(").;");
  std::vector<TWrapPos> positions;
  // With rowChars 8, "hello, world" breaks after its space, giving {7}. A failed search leaves
  // positions untouched, so the second set starts from an empty list; it is tried only when the
  // first set found no break at all.
  if (!FindWrapPositions(text, kFirstSet, rowChars, positions) &&
      !FindWrapPositions(text, kSecondSet, rowChars, positions)) {
    for (int start = 0, end = rowChars; end < length; start = end, end += rowChars) {
      // The cut moves one cell left to keep a wide character whole, and the next part is measured
      // from the moved cut. The second condition keeps the part from becoming empty.
      if (text[static_cast<size_t>(end)] == kRightHalfCell && end - 1 > start) --end;
      positions.push_back({end});
    }
  }
  for (const TWrapPos& p : positions)
    breaks.push_back(wide ? cellBytes[static_cast<size_t>(p.BreakAfter)] : p.BreakAfter);
  return breaks;
}

TPageStart TPrintLayout::PageEnd(int page) const {
  // The page number is 1-based while Pages is 0-based, so this index already names the following
  // page.
  if (page < PageCount()) return Pages[static_cast<size_t>(page)];
  return {static_cast<int>(Breaks.size()), 0};
}

TPrintLayout LayoutPages(const std::vector<std::string>& texts, bool wrap, int rowChars,
                         int rowsPerPage) {
  rowsPerPage = std::max(rowsPerPage, 1);
  TPrintLayout layout;
  // The first page exists before any row is counted, so an empty text still has one page.
  layout.Pages.push_back({0, 0});
  int rowsOnPage = 0;
  for (size_t line = 0; line < texts.size(); ++line) {
    layout.Breaks.push_back(RowBreaks(texts[line], wrap, rowChars));
    for (int row = 0; row < layout.RowCount(static_cast<int>(line)); ++row) {
      // Checked before a row is placed, so a text that exactly fills its last page adds no blank
      // one. With 3 rows a page and two lines of 2 rows each, the second page starts at {1, 1}.
      if (rowsOnPage == rowsPerPage) {
        layout.Pages.push_back({static_cast<int>(line), row});
        rowsOnPage = 0;
      }
      ++rowsOnPage;
    }
  }
  return layout;
}

std::string SelectedPart(std::string_view line, int lineNumber, const TPrintSelection& selection) {
  if (!selection.Active || selection.Mode == smLine) return std::string(line);
  bool column = selection.Mode == smColumn;
  // The selection's bounds are columns of the expanded line: cells of its clusters.
  const auto byteOfColumn = [line](int column) {
    return utf8::CellOffset(line, static_cast<size_t>(std::max(column - 1, 0)));
  };
  const size_t start =
      column || lineNumber == selection.Start.Line ? byteOfColumn(selection.Start.Char) : 0;
  const size_t end =
      std::max(start, column || lineNumber == selection.End.Line ? byteOfColumn(selection.End.Char)
                                                                 : line.size());
  return std::string(line.substr(start, end - start));
}

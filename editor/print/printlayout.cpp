#include "editor/print/printlayout.h"

#include <algorithm>

namespace {

TCharSet MakeSet(std::string_view chars) {
  TCharSet set;
  for (char c : chars) set.set(static_cast<unsigned char>(c));
  return set;
}

}  // namespace

std::vector<int> RowBreaks(std::string_view text, bool wrap, int rowChars) {
  std::vector<int> breaks;
  int length = static_cast<int>(text.size());
  if (!wrap || rowChars < 1 || length <= rowChars) return breaks;
  static const TCharSet kFirstSet = MakeSet("\t ,-");
  static const TCharSet kSecondSet = MakeSet(").;");
  std::vector<TWrapPos> positions;
  if (!FindWrapPositions(text, kFirstSet, rowChars, positions) &&
      !FindWrapPositions(text, kSecondSet, rowChars, positions)) {
    for (int end = rowChars; end < length; end += rowChars) positions.push_back({end});
  }
  for (const TWrapPos& p : positions) breaks.push_back(p.BreakAfter);
  return breaks;
}

TPageStart TPrintLayout::PageEnd(int page) const {
  if (page < PageCount()) return Pages[static_cast<size_t>(page)];
  return {static_cast<int>(Breaks.size()), 0};
}

TPrintLayout LayoutPages(const std::vector<std::string>& texts, bool wrap, int rowChars,
                         int rowsPerPage) {
  rowsPerPage = std::max(rowsPerPage, 1);
  TPrintLayout layout;
  layout.Pages.push_back({0, 0});
  int rowsOnPage = 0;
  for (size_t line = 0; line < texts.size(); ++line) {
    layout.Breaks.push_back(RowBreaks(texts[line], wrap, rowChars));
    for (int row = 0; row < layout.RowCount(static_cast<int>(line)); ++row) {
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
  int start = column || lineNumber == selection.Start.Line ? selection.Start.Char : 1;
  int end = column || lineNumber == selection.End.Line ? selection.End.Char
                                                         : static_cast<int>(line.size()) + 1;
  int length = static_cast<int>(line.size());
  start = std::clamp(start, 1, length + 1);
  end = std::clamp(end, start, length + 1);
  return std::string(line.substr(static_cast<size_t>(start - 1), static_cast<size_t>(end - start)));
}

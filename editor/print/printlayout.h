#pragma once
// Rows and pages of a print. A line longer than a row is broken at break characters (tab, space,
// ",", "-", else ")", ".", ";"), else cut every rowChars characters. Pages break between printed
// rows, so a page may begin inside a long line and no row is lost below the text area.
#include <string>
#include <string_view>
#include <vector>

#include "editor/print/printtypes.h"

// The 0-based characters after which the rows of text end (its last row ends at its end).
std::vector<int> RowBreaks(std::string_view text, bool wrap, int rowChars);

// The first row of a page: a 0-based index into the laid-out lines and a row of that line.
struct TPageStart {
  int Line = 0;
  int Row = 0;
  friend bool operator==(const TPageStart&, const TPageStart&) = default;
};

struct TPrintLayout {
  std::vector<std::vector<int>> Breaks;  // per line, as RowBreaks gives them
  std::vector<TPageStart> Pages;         // at least one page

  int PageCount() const { return static_cast<int>(Pages.size()); }
  int RowCount(int line) const { return static_cast<int>(Breaks[static_cast<size_t>(line)].size()) + 1; }
  // The page after the last row of the page (the end of the text for the last page).
  TPageStart PageEnd(int page) const;
};

// rowsPerPage below 1 counts as 1.
TPrintLayout LayoutPages(const std::vector<std::string>& texts, bool wrap, int rowChars,
                         int rowsPerPage);

// The part of a line that a selection covers (character positions are 1-based, end exclusive):
// in column mode columns start.Char to end.Char - 1 of every line; otherwise from start on the
// first line to end on the last one. Line mode and no selection give the whole line.
struct TPrintSelection {
  bool Active = false;
  TBufferCoord Start;
  TBufferCoord End;
  TCodeSelectionMode Mode = smNormal;
};
std::string SelectedPart(std::string_view line, int lineNumber, const TPrintSelection& selection);

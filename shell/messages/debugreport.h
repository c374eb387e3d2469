#pragma once
// The validator's report: lines "line L column C - text" until the first other line.
#include <string>
#include <string_view>
#include <vector>

struct TDebugReportLine {
  int Line = 0;
  int Column = 0;
  std::string Text;
};

// The report's lines without their line ends, as views into it.
std::vector<std::string_view> ReportLines(std::string_view report);

// Parses the report's leading lines that begin with "line". A line whose line or column is not a
// number ends parsing and sets *error to a message naming it.
std::vector<TDebugReportLine> ParseDebugReport(const std::vector<std::string_view>& lines,
                                               std::string* error);

// The validator's words when it could not take the page at all (tidy's "Document: ..." before
// any report line); "" when it read the page.
std::string UnreadPageNotice(const std::vector<std::string_view>& lines);

// The validator reads its page as UTF-8 and counts a line's columns by characters, a tab
// reaching the next multiple of eight: the 1-based byte index in the line of the character at
// such a column; past the line's end, one column a byte.
int ByteIndexOfReportColumn(std::string_view line, int column);

/*
 * Turns the validator's report into records and maps a reported column to a byte of the page's
 * line. ReportLines cuts the report first, and ParseDebugReport and UnreadPageNotice read its
 * views, so the report's text must outlive those views. ByteIndexOfReportColumn stands apart and
 * takes a line of the page, not of the report.
 */
#include "shell/messages/debugreport.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

// The whole word must be a number that fits an int: "12:" is refused, though value may already
// hold 12 by then.
bool ToInt(std::string_view word, int& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && !word.empty();
}

// Piece n (from 0) of text split at each blank, empty pieces counted; none past the last.
std::optional<std::string_view> PieceAt(std::string_view text, size_t n) {
  size_t from = 0;
  for (; n > 0; --n) {
    const size_t blank = text.find(' ', from);
    if (blank == std::string_view::npos) return std::nullopt;
    from = blank + 1;
  }
  // Without a further blank the length is npos - from, which substr cuts to the rest of the text.
  return text.substr(from, text.find(' ', from) - from);
}

}  // namespace

std::vector<std::string_view> ReportLines(std::string_view report) {
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<size_t>(std::count(report.begin(), report.end(), '\n')) + 1);
  // A closing line end adds no empty line: "a\nb\n" gives two lines, "a\n\nb" three.
  for (size_t from = 0; from < report.size();) {
    const size_t end = std::min(report.find('\n', from), report.size());
    std::string_view line = report.substr(from, end - from);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    from = end + 1;
  }
  return lines;
}

std::vector<TDebugReportLine> ParseDebugReport(const std::vector<std::string_view>& lines,
                                               std::string* error) {
  constexpr std::string_view kDash = " - ";
  std::vector<TDebugReportLine> result;
  result.reserve(lines.size());
  for (const std::string_view view : lines) {
    if (!view.starts_with("line")) break;
    const size_t dash = view.find(kDash);
    const std::string_view place = view.substr(0, dash);
    const std::optional<std::string_view> number = PieceAt(place, 1), column = PieceAt(place, 3);
    TDebugReportLine entry;
    if (!column || !ToInt(*number, entry.Line) || !ToInt(*column, entry.Column)) {
      if (error) *error = "Неверная строка отчёта: "_w + std::string(view);
      break;
    }
    if (dash != std::string_view::npos) {  // the text up to a further dash
      const size_t from = dash + kDash.size();
      entry.Text = view.substr(from, view.find(kDash, from) - from);
    }
    result.push_back(std::move(entry));
  }
  return result;
}

std::string UnreadPageNotice(const std::vector<std::string_view>& lines) {
  for (const std::string_view line : lines) {
    if (line.starts_with("line")) break;
    if (line.starts_with("Document:")) return std::string(line);
  }
  return {};
}

int ByteIndexOfReportColumn(std::string_view line, int column) {
  constexpr int kReportTabWidth = 8;
  int shown = 1;  // the column of the character at
  std::size_t at = 0;
  for (; at < line.size() && shown < column; at = utf8::NextChar(line, at)) {
    // A tab met at column 3 leads to (3 - 1) / 8 * 8 + 8 + 1 = 9.
    const int after = line[at] == '\t'
                          ? (shown - 1) / kReportTabWidth * kReportTabWidth + kReportTabWidth + 1
                          : shown + 1;
    if (after > column) break;  // a column inside a tab is the tab's
    shown = after;
  }
  const int index = static_cast<int>(at) + 1;
  // For "ab" and column 5 the loop ends with at 2 and shown 3, so the result is 3 + 2 = 5.
  return at < line.size() ? index : index + std::max(column - shown, 0);
}

#include "shell/messages/debugreport.h"

#include <algorithm>
#include <charconv>

#include "platform/utf8chars.h"
#include "platform/wintext.h"
#include "project/text/textroutines.h"

namespace {

bool ToInt(const std::string& word, int& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && !word.empty();
}

}  // namespace

std::vector<TDebugReportLine> ParseDebugReport(const std::vector<std::string>& lines,
                                               std::string* error) {
  std::vector<TDebugReportLine> result;
  for (const std::string& line : lines) {
    if (line.rfind("line", 0) != 0) break;
    const std::vector<std::string> pieces = SplitToList(line, " - ");
    const std::vector<std::string> words = SplitToList(pieces[0], " ");
    TDebugReportLine entry;
    if (words.size() < 4 || !ToInt(words[1], entry.Line) || !ToInt(words[3], entry.Column)) {
      if (error) *error = "Неверная строка отчёта: "_w + line;
      break;
    }
    if (pieces.size() > 1) entry.Text = pieces[1];
    result.push_back(entry);
  }
  return result;
}

std::string UnreadPageNotice(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.rfind("line", 0) == 0) break;
    if (line.rfind("Document:", 0) == 0) return line;
  }
  return {};
}

int ByteIndexOfReportColumn(std::string_view line, int column) {
  constexpr int kReportTabWidth = 8;
  int shown = 1;  // the column of the character at
  std::size_t at = 0;
  for (; at < line.size() && shown < column; at = utf8::NextChar(line, at)) {
    const int after = line[at] == '\t' ? (shown - 1) / kReportTabWidth * kReportTabWidth +
                                             kReportTabWidth + 1
                                       : shown + 1;
    if (after > column) break;  // a column inside a tab is the tab's
    shown = after;
  }
  const int index = static_cast<int>(at) + 1;
  return at < line.size() ? index : index + std::max(column - shown, 0);
}

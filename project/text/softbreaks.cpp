// Soft line breaks of wrap-on-load and paste, and offsets into a text's lines.
#include "project/messagelist.h"
#include "project/text/textroutines.h"

#include "platform/files/files.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Length of the line end (CR LF, LF or CR) at pos, 0 when there is none.
size_t LineEndAt(std::string_view text, size_t pos) {
  if (pos >= text.size() || !IsLineEnd(text[pos])) return 0;
  // At the last byte compare() sees a single character, so a lone CR there counts as a line end of
  // 1, not 2.
  return text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
}

bool IsBreakOpportunity(char c) {
  return c == '\t' || c == ' ' || c == ',' || c == ';' || c == '>';
}

}  // namespace

bool HoldsSoftBreak(std::string_view text) {
  for (size_t pos = text.find(kSoftBreakSign); pos != std::string_view::npos;
       pos = text.find(kSoftBreakSign, pos + 1)) {
    // The sign in the middle of a line is ordinary text; only one directly before a line end
    // counts, so "a¬b" does not stop a wrap.
    if (LineEndAt(text, pos + kSoftBreakSign.size())) return true;
  }
  return false;
}

std::string RemoveSoftBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t pos = text.find(kSoftBreakSign); pos != std::string_view::npos;
       pos = text.find(kSoftBreakSign, pos + 1)) {
    size_t lineEnd = LineEndAt(text, pos + kSoftBreakSign.size());
    // A sign without a line end leaves from where it is, so the sign is copied along with the text
    // around it.
    if (!lineEnd) continue;
    out.append(text.substr(from, pos - from));
    from = pos + kSoftBreakSign.size() + lineEnd;
  }
  out.append(text.substr(from));
  return out;
}

std::string InsertSoftBreaks(std::string_view text, int width, int startColumn, bool* refused,
                             std::string_view fileName) {
  bool holdsMarker = HoldsSoftBreak(text);
  if (refused) *refused = holdsMarker;
  if (holdsMarker && width > 1) {
    std::string message = "Текст не перенесён по ширине: в нём уже есть знак ¬ в конце строки"_w;
    if (!fileName.empty()) message += " (" + files::ShownPathText(fileName) + ")";
    AddMessage(message);
  }
  if (holdsMarker || width <= 1) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / static_cast<size_t>(width) * 2 + 2);
  long long column = startColumn;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    out.push_back(c);
    if (utf8::CharStart(text, i) != i) continue;  // a character is one column
    ++column;
    if (IsLineEnd(c)) {
      column = 0;
      continue;
    }
    // A break beside an existing line end would only add an empty line, so a blank that closes a
    // line gets none.
    bool lineEndNear =
        (i + 1 < text.size() && IsLineEnd(text[i + 1])) || (i > 0 && IsLineEnd(text[i - 1]));
    // Reaching the width does not cut a word; the break waits for the next opportunity. With width
    // 5 and startColumn 0, "ab cd ef" passes the blank at column 3, reaches 5 at "d" and breaks
    // after the blank at column 6, giving "ab cd ¬", LF, "ef".
    if (column >= width && IsBreakOpportunity(c) && !lineEndNear) {
      out.append(kSoftBreakSign);
      out.push_back('\n');
      column = 0;
    }
  }
  return out;
}

void TextOffsetToLineCol(const std::vector<std::string>& lines, int offset, int& column,
                         int& line) {
  column = 1;
  line = 1;
  long long before = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    long long total = before + static_cast<long long>(lines[i].size()) + 2;
    if (total >= offset) {
      line = static_cast<int>(i) + 1;
      column = static_cast<int>(offset - before);
      return;
    }
    before = total;
  }
}

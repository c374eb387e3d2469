/*
 * Gathers control-connection lines into one reply and picks an address, a port or a folder out of
 * reply text. The reader keeps state from line to line: once AddLine has returned true, Reset must
 * run before the next reply's first line, or that line is appended to the old one. The parsers
 * keep no state and return false for a text that does not fit.
 */
#include "platform/ftp/ftpreplies.h"

#include "platform/ftp/ftperror.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The code of a line that starts with three digits, else -1.
int LineCode(std::string_view line) {
  // The size test comes first, so a short or empty line is never indexed past its end.
  if (line.size() < 3 || !IsDigit(line[0]) || !IsDigit(line[1]) || !IsDigit(line[2])) return -1;
  return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

// Reads a decimal number of at most maxDigits digits at pos; false when there is none.
bool ReadNumber(std::string_view text, size_t& pos, int maxDigits, int& value) {
  size_t start = pos;
  value = 0;
  while (pos < text.size() && IsDigit(text[pos]) && pos - start < size_t(maxDigits))
    value = value * 10 + (text[pos++] - '0');
  // A run longer than maxDigits fails instead of being cut: with a limit of 3, "1234" stops at the
  // 4 and gives false. pos has moved even then. The limit also keeps value within an int.
  return pos > start && (pos >= text.size() || !IsDigit(text[pos]));
}

}  // namespace

std::string ReplyExcerpt(std::string_view bytes, std::size_t count) {
  const std::string text = wintext::PeerText(bytes);
  return text.substr(0, utf8::OffsetOfChar(text, count));
}

bool TFtpReplyReader::AddLine(std::string_view line) {
  int code = LineCode(line);
  // A bare "226" is treated as if a space followed, so it can be a whole reply or end a longer
  // one.
  char sep = line.size() > 3 ? line[3] : ' ';
  if (!FStarted) {
    // The -1 of a line without a code is caught by the lower bound.
    if (code < 100 || code > 599 || (sep != ' ' && sep != '-'))
      throw EFtpError(EFtpError::TKind::Protocol,
                      "Сервер FTP прислал неверный ответ: "_w + ReplyExcerpt(line, 80));
    FReply.Code = code;
    FReply.Text = std::string(line);
    FStarted = true;
    return sep == ' ';
  }
  FReply.Text += '\n';
  FReply.Text += line;
  // Text inside a multi-line reply may itself begin with a code. After "226-Done", a line "213
  // files" is only added, and "226 End" completes the reply.
  return code == FReply.Code && sep == ' ';
}

void TFtpReplyReader::Reset() {
  FReply = TFtpReply{};
  FStarted = false;
}

bool ParsePasvReply(std::string_view text, std::uint32_t& ip, std::uint16_t& port) {
  // Starting at 4 passes over the reply code and its separator, and keeps text[start - 1] in
  // range.
  for (size_t start = 4; start < text.size(); ++start) {
    // Only the first digit of a run may start the address; otherwise the tail of "1192,0,2,1,4,1"
    // would pass as 192,0,2,1,4,1.
    if (!IsDigit(text[start]) || IsDigit(text[start - 1])) continue;
    size_t pos = start;
    int parts[6];
    bool ok = true;
    for (int i = 0; i < 6 && ok; ++i) {
      ok = ReadNumber(text, pos, 3, parts[i]) && parts[i] <= 255;
      if (ok && i < 5) ok = pos < text.size() && text[pos++] == ',';
    }
    if (!ok) continue;
    // The first part is widened to unsigned before the shift, because 192 << 24 does not fit in an
    // int.
    ip = (std::uint32_t(parts[0]) << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3];
    // The last two parts are the high and low byte of the port: 195,80 gives 195 * 256 + 80 =
    // 50000.
    port = std::uint16_t(parts[4] * 256 + parts[5]);
    return port != 0;
  }
  return false;
}

bool ParseEpsvReply(std::string_view text, std::uint16_t& port) {
  size_t open = text.find('(', 3);
  // The bracket, three delimiters and at least one digit must fit, which makes the fixed indexes
  // below valid.
  if (open == std::string_view::npos || open + 5 > text.size()) return false;
  char d = text[open + 1];
  // A digit as delimiter could not be told from the port's own digits.
  if (d < 33 || d > 126 || IsDigit(d)) return false;
  if (text[open + 2] != d || text[open + 3] != d) return false;
  size_t pos = open + 4;
  int value = 0;
  if (!ReadNumber(text, pos, 5, value) || value < 1 || value > 65535) return false;
  if (pos + 1 >= text.size() || text[pos] != d || text[pos + 1] != ')') return false;
  port = std::uint16_t(value);
  return true;
}

namespace {

std::string DoubleQuotes(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out;
}

}  // namespace

bool ParsePwdReply(std::string_view text, std::string& folder, std::string_view sentName) {
  const std::string_view line = text.substr(0, text.find('\n'));
  const size_t first = line.find('"'), last = line.rfind('"');
  // No quote at all, or a single one, encloses no name.
  if (first == std::string_view::npos || last == first) return false;
  const std::string_view quoted = line.substr(first + 1, last - first - 1);
  if (quoted.empty()) return false;
  const bool hint = sentName.find('"') != std::string_view::npos;
  // Pairs are kept as they stand only when the sent name occurs in the reply as sent and not in
  // its doubled form. For a sent a""b, the reply "/a""b" keeps both quotes, while "/a""""b" is
  // reduced to /a""b.
  const bool undouble = !hint || quoted.find(DoubleQuotes(sentName)) != std::string_view::npos ||
                        quoted.find(sentName) == std::string_view::npos;
  folder.clear();
  for (size_t i = 0; i < quoted.size(); ++i) {
    folder += quoted[i];
    if (undouble && quoted[i] == '"' && i + 1 < quoted.size() && quoted[i + 1] == '"') ++i;
  }
  return true;
}

#include "platform/ftp/ftpreplies.h"

#include "platform/ftp/ftperror.h"
#include "platform/wintext.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The code of a line that starts with three digits, else -1.
int LineCode(std::string_view line) {
  if (line.size() < 3 || !IsDigit(line[0]) || !IsDigit(line[1]) || !IsDigit(line[2])) return -1;
  return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

// Reads a decimal number of at most maxDigits digits at pos; false when there is none.
bool ReadNumber(std::string_view text, size_t& pos, int maxDigits, int& value) {
  size_t start = pos;
  value = 0;
  while (pos < text.size() && IsDigit(text[pos]) && pos - start < size_t(maxDigits))
    value = value * 10 + (text[pos++] - '0');
  return pos > start && (pos >= text.size() || !IsDigit(text[pos]));
}

}  // namespace

bool TFtpReplyReader::AddLine(std::string_view line) {
  int code = LineCode(line);
  char sep = line.size() > 3 ? line[3] : ' ';
  if (!FStarted) {
    if (code < 100 || code > 599 || (sep != ' ' && sep != '-'))
      throw EFtpError(EFtpError::TKind::Protocol,
                      "Сервер FTP прислал неверный ответ: "_w + std::string(line.substr(0, 80)));
    FReply.Code = code;
    FReply.Text = std::string(line);
    FStarted = true;
    return sep == ' ';
  }
  FReply.Text += '\n';
  FReply.Text += line;
  return code == FReply.Code && sep == ' ';
}

void TFtpReplyReader::Reset() {
  FReply = TFtpReply{};
  FStarted = false;
}

bool ParsePasvReply(std::string_view text, std::uint32_t& ip, std::uint16_t& port) {
  for (size_t start = 4; start < text.size(); ++start) {
    if (!IsDigit(text[start]) || IsDigit(text[start - 1])) continue;
    size_t pos = start;
    int parts[6];
    bool ok = true;
    for (int i = 0; i < 6 && ok; ++i) {
      ok = ReadNumber(text, pos, 3, parts[i]) && parts[i] <= 255;
      if (ok && i < 5) ok = pos < text.size() && text[pos++] == ',';
    }
    if (!ok) continue;
    ip = (std::uint32_t(parts[0]) << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3];
    port = std::uint16_t(parts[4] * 256 + parts[5]);
    return port != 0;
  }
  return false;
}

bool ParseEpsvReply(std::string_view text, std::uint16_t& port) {
  size_t open = text.find('(', 3);
  if (open == std::string_view::npos || open + 5 > text.size()) return false;
  char d = text[open + 1];
  if (d < 33 || d > 126 || IsDigit(d)) return false;
  if (text[open + 2] != d || text[open + 3] != d) return false;
  size_t pos = open + 4;
  int value = 0;
  if (!ReadNumber(text, pos, 5, value) || value < 1 || value > 65535) return false;
  if (pos + 1 >= text.size() || text[pos] != d || text[pos + 1] != ')') return false;
  port = std::uint16_t(value);
  return true;
}

bool ParsePwdReply(std::string_view text, std::string& folder) {
  size_t pos = text.find('"');
  if (pos == std::string_view::npos) return false;
  std::string out;
  for (++pos; pos < text.size(); ++pos) {
    if (text[pos] == '\n') return false;
    if (text[pos] != '"') {
      out += text[pos];
      continue;
    }
    if (pos + 1 < text.size() && text[pos + 1] == '"') {
      out += '"';
      ++pos;
      continue;
    }
    if (out.empty()) return false;
    folder = out;
    return true;
  }
  return false;
}

/*
 * Turns typed names and passwords into Windows-1251 text and back, with an escape such as
 * "<U+00E4>" for a character that has no byte there. HasByte() decides in both directions which
 * characters are escaped, so only escapes that CredentialFromQt() would make are read back. The
 * UTF-8 and Windows-1251 conversions both decode through CredentialToQt() first.
 */
#include "platform/credentialtext.h"

#include <QList>
#include <QString>
#include <cstdio>

#include "platform/wintext.h"

namespace wintext {

namespace {

// Cp1251Byte() answers '?' for a character without a byte, so a real question mark is told apart
// first.
bool HasByte(char32_t u) { return u == U'?' || Cp1251Byte(u) != '?'; }

std::string Escape(char32_t u) {
  char escape[16];
  std::snprintf(escape, sizeof escape, "<U+%04X>", unsigned(u));
  return escape;
}

// The character of an escape made by CredentialFromQt at kept[at] (length set), else 0.
char32_t EscapeAt(std::string_view kept, size_t at, size_t& length) {
  if (kept.substr(at, 3) != "<U+") return 0;
  const size_t close = kept.find('>', at);
  // Nine is the distance in "<U+10FFFF>", the longest form; at most six digits also keep code from
  // overflowing.
  if (close == std::string_view::npos || close - at > 9) return 0;
  char32_t code = 0;
  for (size_t i = at + 3; i < close; ++i) {
    const char c = kept[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return 0;
    code = code * 16 + char32_t(c <= '9' ? c - '0' : c - 'A' + 10);
  }
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || HasByte(code)) return 0;
  // Only the one spelling made: other digits or padding stay text.
  if (kept.substr(at, close + 1 - at) != Escape(code)) return 0;
  length = close + 1 - at;
  return code;
}

}  // namespace

std::string CredentialFromQt(const QString& typed) {
  std::string kept;
  for (const char32_t u : typed.toUcs4()) {
    kept += HasByte(u) ? std::string(1, Cp1251Byte(u)) : Escape(u);
  }
  return kept;
}

QString CredentialToQt(std::string_view kept) {
  std::u32string text;
  for (size_t i = 0; i < kept.size();) {
    size_t length = 0;
    // length is set only for a valid escape: "<U+00E4>" adds one character and moves i by 8.
    if (const char32_t u = EscapeAt(kept, i, length)) {
      text += u;
      i += length;
    } else {
      text += char32_t(Cp1251ToUnicode(static_cast<unsigned char>(kept[i++])));
    }
  }
  return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

std::string CredentialToUtf8(std::string_view kept) {
  return CredentialToQt(kept).toUtf8().toStdString();
}

std::optional<std::string> CredentialToWin1251(std::string_view kept) {
  std::string bytes;
  for (const char32_t u : CredentialToQt(kept).toUcs4()) {
    // A decoded escape stands for a character without a byte, so kept text holding one gives
    // nothing.
    if (!HasByte(u)) return std::nullopt;
    bytes += Cp1251Byte(u);
  }
  return bytes;
}

}  // namespace wintext

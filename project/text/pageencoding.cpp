#include "project/text/pageencoding.h"

#include <algorithm>

namespace {

bool IsUtf8Name(std::string_view name) { return name == "utf-8" || name == "utf8"; }

// Text in Windows-1251 is almost never well-formed UTF-8 once it holds a letter beyond ASCII: its
// capitals would lead two-byte sequences and its small letters three-byte ones, each followed by
// bytes the code page gives to signs.
bool UndeclaredUtf8(std::string_view bytes) {
  const auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
  return std::any_of(bytes.begin(), bytes.end(), high) && wintext::IsUtf8(bytes);
}

// The value of the first "name = value" in text (quotes, if any, dropped); empty when none.
std::string_view ValueOf(std::string_view text, std::string_view name) {
  constexpr std::string_view kBlanks = " \t\r\n";
  for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
    size_t i = text.find_first_not_of(kBlanks, at + name.size());
    if (i == std::string_view::npos || text[i] != '=') continue;
    i = text.find_first_not_of(kBlanks, i + 1);
    if (i == std::string_view::npos) break;
    if (text[i] == '"' || text[i] == '\'') ++i;
    const size_t end = text.find_first_of("\"'; \t\r\n>", i);
    const std::string_view value = text.substr(i, end == std::string_view::npos ? end : end - i);
    if (!value.empty()) return value;
  }
  return {};
}

}  // namespace

std::string DeclaredCharset(std::string_view text) {
  std::string head = wintext::AsciiLowerCase(text.substr(0, kDeclarationReach));
  head.resize(std::min({head.size(), head.find("</head"), head.find("<body")}));
  const std::string_view view = head;
  const size_t start = view.find_first_not_of(" \t\r\n");
  if (start != std::string_view::npos && view.substr(start).starts_with("<?xml")) {
    const std::string_view encoding =
        ValueOf(view.substr(start, view.find("?>", start) - start), "encoding");
    if (!encoding.empty()) return std::string(encoding);
  }
  for (size_t meta = view.find("<meta"); meta != std::string_view::npos;
       meta = view.find("<meta", meta + 1)) {
    const std::string_view charset =
        ValueOf(view.substr(meta, view.find('>', meta) - meta), "charset");
    if (!charset.empty()) return std::string(charset);
  }
  return {};
}

bool DeclaresUtf8(std::string_view text) { return IsUtf8Name(DeclaredCharset(text)); }

bool HoldsUtf8(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) return true;
  const std::string charset = DeclaredCharset(bytes);
  return charset.empty() ? UndeclaredUtf8(bytes) : IsUtf8Name(charset);
}

bool TPageEncoding::WritesUtf8(std::string_view text) const {
  if (FByteOrderMark) return true;
  const std::string charset = DeclaredCharset(text);
  return charset.empty() ? FUndeclaredUtf8 : IsUtf8Name(charset);
}

std::string TPageEncoding::Read(std::string_view bytes) {
  FByteOrderMark = bytes.starts_with(kByteOrderMark);
  FMalformed = false;
  FEscapes.clear();
  FUndeclaredUtf8 = false;
  if (!HoldsUtf8(bytes)) return std::string(bytes);
  FUndeclaredUtf8 = !FByteOrderMark && DeclaredCharset(bytes).empty();
  if (FByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  return wintext::FromUtf8Text(bytes, FEscapes, FMalformed);
}

std::string TPageEncoding::Adopt(std::string_view utf8) {
  bool malformed = false;
  return wintext::FromUtf8Text(utf8, FEscapes, malformed);
}

std::string TPageEncoding::Write(std::string_view text) const {
  if (!WritesUtf8(text)) return std::string(text);
  return (FByteOrderMark ? std::string(kByteOrderMark) : std::string()) +
         wintext::ToUtf8Text(text, FEscapes);
}

#include "project/text/pageencoding.h"

#include <algorithm>

namespace {

bool IsUtf8Name(std::string_view name) { return name == "utf-8" || name == "utf8"; }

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

bool DeclaresUtf8(std::string_view text) {
  std::string head = wintext::AsciiLowerCase(text.substr(0, kDeclarationReach));
  head.resize(std::min({head.size(), head.find("</head"), head.find("<body")}));
  const std::string_view view = head;
  const size_t start = view.find_first_not_of(" \t\r\n");
  if (start != std::string_view::npos && view.substr(start).starts_with("<?xml")) {
    const std::string_view encoding =
        ValueOf(view.substr(start, view.find("?>", start) - start), "encoding");
    if (!encoding.empty()) return IsUtf8Name(encoding);
  }
  for (size_t meta = view.find("<meta"); meta != std::string_view::npos;
       meta = view.find("<meta", meta + 1)) {
    const std::string_view charset =
        ValueOf(view.substr(meta, view.find('>', meta) - meta), "charset");
    if (!charset.empty()) return IsUtf8Name(charset);
  }
  return false;
}

bool HoldsUtf8(std::string_view bytes) {
  return bytes.starts_with(kByteOrderMark) || DeclaresUtf8(bytes);
}

std::string TPageEncoding::Read(std::string_view bytes) {
  FByteOrderMark = bytes.starts_with(kByteOrderMark);
  FMalformed = false;
  FEscapes.clear();
  if (!HoldsUtf8(bytes)) return std::string(bytes);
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

#include "project/text/pageencoding.h"

#include <algorithm>
#include <cstdio>

#include "platform/utf8chars.h"

namespace {

bool IsUtf8Name(std::string_view name) { return name == "utf-8" || name == "utf8"; }
bool IsCp1251Name(std::string_view name) {
  return name == "windows-1251" || name == "cp1251" || name == "x-cp1251" || name == "win-1251";
}

// Text in Windows-1251 is almost never well-formed UTF-8 once it holds a letter beyond ASCII: its
// capitals would lead two-byte sequences and its small letters three-byte ones, each followed by
// bytes the code page gives to signs.
bool UndeclaredUtf8(std::string_view bytes) {
  const size_t first = utf8::AsciiPrefix(bytes);
  return first < bytes.size() && wintext::IsUtf8(bytes.substr(first));
}

std::string TextOf(std::string_view bytes, bool utf8) {
  if (!utf8) return wintext::FromCp1251(bytes);
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return std::string(bytes);
}

// The value of the first "name = value" in text (quotes, if any, dropped), as offset and length;
// none when there is none.
TCharsetDeclaration ValueOf(std::string_view text, std::string_view name, size_t base) {
  constexpr std::string_view kBlanks = " \t\r\n";
  for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
    size_t i = text.find_first_not_of(kBlanks, at + name.size());
    if (i == std::string_view::npos || text[i] != '=') continue;
    i = text.find_first_not_of(kBlanks, i + 1);
    if (i == std::string_view::npos) break;
    if (text[i] == '"' || text[i] == '\'') ++i;
    const size_t end = std::min(text.find_first_of("\"'; \t\r\n>", i), text.size());
    if (end > i) return {base + i, end - i};
  }
  return {};
}

// The head of a text as the declaration is looked for in it: lower-cased ASCII, comments blanked
// out, ended at the body; offsets are the text's.
std::string HeadOf(std::string_view text) {
  std::string head = wintext::AsciiLowerCase(text.substr(0, kDeclarationReach));
  for (size_t open = head.find("<!--"); open != std::string::npos; open = head.find("<!--", open)) {
    const size_t close = std::min(head.find("-->", open + 4), head.size() - 3);
    std::fill(head.begin() + static_cast<std::ptrdiff_t>(open),
              head.begin() + static_cast<std::ptrdiff_t>(close + 3), ' ');
  }
  head.resize(std::min({head.size(), head.find("</head"), head.find("<body")}));
  return head;
}

}  // namespace

TCharsetDeclaration FindCharsetDeclaration(std::string_view text) {
  const std::string head = HeadOf(text);
  const std::string_view view = head;
  const size_t start = view.find_first_not_of(" \t\r\n");
  if (start != std::string_view::npos && view.substr(start).starts_with("<?xml")) {
    const TCharsetDeclaration encoding =
        ValueOf(view.substr(start, view.find("?>", start) - start), "encoding", start);
    if (encoding.Found()) return encoding;
  }
  for (size_t meta = view.find("<meta"); meta != std::string_view::npos;
       meta = view.find("<meta", meta + 1)) {
    const TCharsetDeclaration charset =
        ValueOf(view.substr(meta, view.find('>', meta) - meta), "charset", meta);
    if (charset.Found()) return charset;
  }
  return {};
}

std::string DeclaredCharset(std::string_view text) {
  const TCharsetDeclaration found = FindCharsetDeclaration(text);
  return wintext::AsciiLowerCase(text.substr(found.At, found.Length));
}

bool DeclaresUtf8(std::string_view text) { return IsUtf8Name(DeclaredCharset(text)); }

// A declaration decides where it names one of the two charsets a page is read in; where it names
// another (a UTF-8 page whose declaration an edit changed is still written in UTF-8), the bytes do.
bool HoldsUtf8(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) return true;
  const std::string charset = DeclaredCharset(bytes);
  if (IsUtf8Name(charset)) return true;
  return !IsCp1251Name(charset) && UndeclaredUtf8(bytes);
}

std::string TextOfFileBytes(std::string_view bytes) { return TextOf(bytes, HoldsUtf8(bytes)); }

std::string TextOfAnyFile(std::string_view bytes) {
  std::string_view text = bytes;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (HoldsUtf8(bytes) && wintext::IsUtf8(text)) return std::string(text);
  return wintext::FromCp1251(text);
}

std::string WithCharacterReferences(std::string_view text) {
  if (wintext::LackingCharacters(text).empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t next = utf8::NextChar(text, at);
    const std::string_view character = text.substr(at, next - at);
    const char32_t c = utf8::CharAt(text, at);
    const bool raw = c == 0xFFFD && character != "\uFFFD";  // a byte that is not UTF-8
    if (character.size() > 1 && !raw && !wintext::InCp1251(c)) {
      char reference[16];
      std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(c));
      out += reference;
    } else {
      out += character;
    }
    at = next;
  }
  return out;
}

bool TPageEncoding::Utf8(std::string_view text) const {
  if (FCharset != TCharset::Undecided) return FCharset == TCharset::Utf8;
  return DeclaresUtf8(text);
}

void TPageEncoding::Settle(std::string_view text) {
  FCharset = Utf8(text) ? TCharset::Utf8 : TCharset::Cp1251;
}

void TPageEncoding::SetUtf8(bool utf8) {
  FCharset = utf8 ? TCharset::Utf8 : TCharset::Cp1251;
  FReferences = false;
}

std::string TPageEncoding::Read(std::string_view bytes) {
  FByteOrderMark = bytes.starts_with(kByteOrderMark);
  const bool utf8 = HoldsUtf8(bytes);
  FCharset = utf8 ? TCharset::Utf8 : TCharset::Cp1251;
  FMalformed = utf8 && !wintext::IsUtf8(bytes);
  FReferences = false;
  return TextOf(bytes, utf8);
}

std::vector<char32_t> TPageEncoding::Lacking(std::string_view text) const {
  if (Utf8(text)) return {};
  return wintext::LackingCharacters(text);
}

bool TPageEncoding::Write(std::string_view text, std::string& bytes, bool references) const {
  if (Utf8(text)) {
    bytes = (FByteOrderMark ? std::string(kByteOrderMark) : std::string()) + std::string(text);
    return true;
  }
  if (!wintext::IsUtf8(text)) return false;
  std::string referenced;
  if (references || FReferences) {
    referenced = WithCharacterReferences(text);
    text = referenced;
  } else if (!wintext::LackingCharacters(text).empty()) {
    return false;
  }
  bytes = wintext::ToCp1251(text).TakeBytes();
  return true;
}

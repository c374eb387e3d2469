#include "platform/text/wintext.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>

#include "platform/text/backslashname.h"
#include "platform/text/textutil.h"
#include "platform/text/utf8chars.h"

namespace wintext {
namespace {

// Stands for a byte that is not UTF-8 in the stored forms (the low surrogates, which UTF-8 never
// holds).
constexpr char32_t kRawByteBase = 0xDC00;
// The escapes of texts have more digits than those of names: "<dd>" is a tag.
constexpr size_t kTextEscapeDigits = 4;

bool IsRawByte(char32_t cp) { return cp >= kRawByteBase + 0x80 && cp <= kRawByteBase + 0xFF; }

void AppendEscape(std::string& out, char32_t cp, size_t minDigits) {
  std::string hex;
  do {
    hex.insert(hex.begin(), kHexDigits[cp & 15]);
    cp >>= 4;
  } while (cp);
  if (hex.size() < minDigits) hex.insert(0, minDigits - hex.size(), '0');
  out += '<' + hex + '>';
}

// The character at text[at], which is not ASCII: its bytes and code point, or a byte that starts
// none as kRawByteBase + its value.
std::pair<size_t, char32_t> NonAsciiAt(std::string_view text, size_t at) {
  const size_t length = utf8::CharLength(text, at);
  if (length == 1) return {1, kRawByteBase + static_cast<unsigned char>(text[at])};
  return {length, utf8::CharAt(text, at)};
}

// The longest escape: "<", six hex digits, ">".
constexpr size_t kLongestEscape = 8;

// The code point of an escape "<hex>" of at least minDigits digits at the start of text, with
// the escape's length; none when text does not start with one.
std::optional<std::pair<char32_t, size_t>> EscapeAt(std::string_view text, size_t minDigits) {
  const size_t close = text.substr(0, kLongestEscape).find('>');
  if (text.empty() || text[0] != '<' || close == std::string_view::npos || close < minDigits + 1)
    return std::nullopt;
  char32_t cp = 0;
  for (size_t k = 1; k < close; ++k) {
    const int d = HexDigitValue(text[k]);
    if (d < 0) return std::nullopt;
    cp = cp * 16 + static_cast<char32_t>(d);
  }
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF && !IsRawByte(cp))) return std::nullopt;
  return std::make_pair(cp, close + 1);
}

// Only the escapes the stored forms make read back: a "<2F>" or "<00>" in a project file must
// not become a "/" that climbs out of a folder, or a name's end.
bool MadeEscape(char32_t cp, char32_t escapedAscii) {
  return cp == escapedAscii || cp == '<' || IsRawByte(cp) || (cp >= 0x80 && !InCp1251(cp));
}

// Stored Windows-1251 bytes as a text, each escape of at least minDigits digits that the stored
// form makes turned back into its character or byte.
std::string FromStored(std::string_view bytes, size_t minDigits, char32_t escapedAscii) {
  std::string out;
  out.reserve(bytes.size());
  size_t done = 0;  // bytes converted so far
  for (size_t at = bytes.find('<'); at != std::string_view::npos; at = bytes.find('<', at + 1)) {
    const auto escape = EscapeAt(bytes.substr(at), minDigits);
    if (!escape || !MadeEscape(escape->first, escapedAscii)) continue;
    out += FromCp1251(bytes.substr(done, at - done));
    if (IsRawByte(escape->first))
      out += static_cast<char>(escape->first - kRawByteBase);
    else
      utf8::AppendChar(out, escape->first);
    done = at + escape->second;
    at = done - 1;
  }
  return out + FromCp1251(bytes.substr(done));
}

// Appends a text's character at text[at], which is not ASCII, in a stored form.
size_t PutStoredChar(std::string& out, std::string_view text, size_t at, size_t minDigits) {
  const auto [length, cp] = NonAsciiAt(text, at);
  if (!IsRawByte(cp) && InCp1251(cp))
    out += Cp1251Byte(cp);
  else
    AppendEscape(out, cp, minDigits);
  return length;
}

}  // namespace

bool InCp1251(char32_t u) { return u < 0x80 || (u < 0x10000 && Cp1251Byte(u) != '?'); }

std::vector<char32_t> LackingCharacters(std::string_view text) {
  std::vector<char32_t> lacking;
  std::set<char32_t> seen;
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const auto [length, cp] = NonAsciiAt(text, i);
    if (!IsRawByte(cp) && !InCp1251(cp) && seen.insert(cp).second) lacking.push_back(cp);
    i += length;
  }
  return lacking;
}

TCp1251 ToStoredText(std::string_view text) {
  if (IsUtf8(text) && LackingCharacters(text).empty() && text.find('<') == std::string_view::npos)
    return ToCp1251(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      i += PutStoredChar(out, text, i, kTextEscapeDigits);
      continue;
    }
    if (c == '<' && EscapeAt(text.substr(i), kTextEscapeDigits))
      AppendEscape(out, U'<', kTextEscapeDigits);
    else
      out += c;
    ++i;
  }
  return TCp1251(std::move(out));
}

std::string FromStoredText(std::string_view bytes) {
  return FromStored(bytes, kTextEscapeDigits, U'<');
}

std::string FromStoredTextStart(std::string_view bytes, size_t keep, size_t& size) {
  // A piece ends before a "<" or with none in its last escape's length, so that no escape is
  // split: the pieces read as the whole reads.
  constexpr size_t kPiece = size_t{64} << 10;
  std::string start;
  size = 0;
  while (!bytes.empty()) {
    size_t end = std::min(kPiece, bytes.size());
    if (end < bytes.size()) {
      const size_t escape = bytes.substr(end - (kLongestEscape - 1), kLongestEscape - 1).rfind('<');
      if (escape != std::string_view::npos) end -= kLongestEscape - 1 - escape;
    }
    const std::string_view piece = bytes.substr(0, end);
    bytes.remove_prefix(end);
    if (utf8::AsciiPrefix(piece) == piece.size() && piece.find('<') == std::string_view::npos) {
      size += piece.size();  // reads as itself
      if (start.size() < keep) start.append(piece.substr(0, keep - start.size()));
      continue;
    }
    const std::string text = FromStoredText(piece);
    size += text.size();
    if (start.size() < keep) start.append(text, 0, keep - start.size());
  }
  return start;
}

TCp1251 ToStoredName(std::string_view name) {
  const std::string disk = files::NameToDisk(name);
  std::string out;
  out.reserve(disk.size());
  for (size_t i = 0; i < disk.size();) {
    const char c = disk[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      i += PutStoredChar(out, disk, i, 2);
      continue;
    }
    if (c == '<' || c == '\\')
      AppendEscape(out, static_cast<char32_t>(c), 2);
    else
      out += c;
    ++i;
  }
  return TCp1251(std::move(out));
}

// Each name of a stored path read whole, then held in the program's form of names.
std::string FromStoredName(std::string_view bytes) {
  std::string out;
  for (size_t start = 0;;) {
    const size_t end = std::min(bytes.find('\\', start), bytes.size());
    out += files::NameFromDisk(FromStored(bytes.substr(start, end - start), 2, U'\\'));
    if (end == bytes.size()) return out;
    out += '\\';
    start = end + 1;
  }
}

std::string PeerText(std::string_view bytes) {
  return IsUtf8(bytes) ? std::string(bytes) : FromCp1251(bytes);
}

std::string PeerBytes(std::string_view text, bool utf8) {
  return utf8 ? std::string(text) : ToCp1251(text).TakeBytes();
}

QString PeerToQt(std::string_view bytes) { return ToQt(PeerText(bytes)); }


bool IsUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = utf8::AsciiPrefix(text); i < text.size();) {
    if (s[i] < 0x80) {
      i += utf8::AsciiPrefix(text.substr(i));
    } else if (s[i] >= 0xC2 && s[i] <= 0xDF && i + 1 < text.size() && (s[i + 1] & 0xC0) == 0x80) {
      i += 2;  // two bytes, most letters
    } else {
      const size_t length = utf8::CharLength(text, i);
      if (length == 1) return false;  // a non-ASCII byte that starts no character
      i += length;
    }
  }
  return true;
}

char32_t UpperChar(char32_t c) {
  if (c < 0x80) return static_cast<char32_t>(AsciiUpper(static_cast<char>(c)));
  return QChar::toUpper(c);
}

char32_t LowerChar(char32_t c) {
  if (c < 0x80) return static_cast<char32_t>(AsciiLower(static_cast<char>(c)));
  return QChar::toLower(c);
}

bool IsLetter(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  return QChar::isLetter(c);
}

bool IsLetterOrDigit(char32_t c) {
  if (c < 0x80) return IsLetter(c) || (c >= '0' && c <= '9');
  return QChar::isLetterOrNumber(c);
}

bool IsUpperLetter(char32_t c) {
  return IsLetter(c) && (QChar::isUpper(c) || QChar::isTitleCase(c));
}
bool IsLowerLetter(char32_t c) { return IsLetter(c) && QChar::isLower(c); }

namespace {

// The text with each character mapped; bytes that are not UTF-8 kept as they are.
template <class Map>
std::string MapChars(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(map(c));
      ++i;
      continue;
    }
    const size_t length = utf8::CharLength(s, i);
    if (length == 1)
      out += s[i];
    else
      utf8::AppendChar(out, map(utf8::CharAt(s, i)));
    i += length;
  }
  return out;
}

// The next character of s from i, lower-cased, for comparisons; i moves past it. A byte that is
// not UTF-8 compares as itself, above every character.
char32_t NextFolded(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return static_cast<char32_t>(AsciiLower(static_cast<char>(c)));
  }
  const size_t length = utf8::CharLength(s, i);
  const char32_t cp = utf8::CharAt(s, i);
  i += length;
  return length == 1 ? 0x110000 + c : LowerChar(cp);
}

}  // namespace

std::string UpperCase(std::string_view s) { return MapChars(s, UpperChar); }
std::string LowerCase(std::string_view s) { return MapChars(s, LowerChar); }

int CompareText(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = NextFolded(a, i), y = NextFolded(b, j);
    if (x != y) return x < y ? -1 : 1;
  }
  return i < a.size() ? 1 : j < b.size() ? -1 : 0;
}

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

bool SameText(const QString& qt, std::string_view text) { return SameText(FromQt(qt), text); }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string AsciiUpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::string AsciiLowerCase(std::string_view s) {
  std::string out(s);
  // Eight bytes a step: a byte below 0x80 whose low seven bits are 'A' to 'Z' gains 0x20.
  constexpr std::uint64_t kHigh = 0x8080808080808080ull, kLow = 0x7F7F7F7F7F7F7F7Full;
  constexpr std::uint64_t kEach = 0x0101010101010101ull;
  size_t at = 0;
  for (std::uint64_t word; at + 8 <= out.size(); at += 8) {
    std::memcpy(&word, out.data() + at, 8);
    const std::uint64_t low = word & kLow;
    const std::uint64_t fromA = low + (0x80 - 'A') * kEach, pastZ = low + (0x80 - 'Z' - 1) * kEach;
    word |= (fromA & ~pastZ & ~word & kHigh) >> 2;
    std::memcpy(out.data() + at, &word, 8);
  }
  for (; at < out.size(); ++at) out[at] = AsciiLower(out[at]);
  return out;
}

}  // namespace wintext

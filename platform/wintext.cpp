#include "platform/wintext.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/hugepages.h"
#include "platform/textutil.h"
#include "platform/wintext_table.h"

namespace wintext {
namespace {

// clang-format off
// Capital/small pairs outside A-Z and 0xC0..0xFF.
constexpr unsigned char kCasePairs[][2] = {
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E},
    {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
    {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
};
// clang-format on

enum : unsigned char { kAlpha = 1, kUpperFlag = 2, kLowerFlag = 4, kDigit = 8 };

struct Tables {
  std::array<unsigned char, 256> upper{}, lower{}, cls{};
  Tables() {
    for (int c = 0; c < 256; ++c) upper[c] = lower[c] = static_cast<unsigned char>(c);
    auto pair = [this](int cap, int small) {
      upper[small] = static_cast<unsigned char>(cap);
      lower[cap] = static_cast<unsigned char>(small);
      cls[cap] = kAlpha | kUpperFlag;
      cls[small] = kAlpha | kLowerFlag;
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    for (int c = 0xC0; c <= 0xDF; ++c) pair(c, c + 32);
    for (auto& p : kCasePairs) pair(p[0], p[1]);
    cls[0xB5] = kAlpha | kLowerFlag;  // micro sign: a small letter without a capital
    for (int c = '0'; c <= '9'; ++c) cls[c] = kDigit;
  }
};

const Tables& T() {
  static const Tables t;
  return t;
}

unsigned char U(char c) { return static_cast<unsigned char>(c); }

}  // namespace

char16_t ToUnicode(unsigned char c) { return UnicodeOf(c); }

namespace {

// A Unicode scalar value as UTF-8.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendEscape(std::string& out, char32_t cp, size_t minDigits = 2) {
  std::string hex;
  do {
    hex.insert(hex.begin(), kHexDigits[cp & 15]);
    cp >>= 4;
  } while (cp);
  if (hex.size() < minDigits) hex.insert(0, minDigits - hex.size(), '0');
  out += '<' + hex + '>';
}

// The length of the UTF-8 sequence a byte above 0x7F starts; 0 when it starts none.
size_t Utf8Length(unsigned char lead) {
  return lead >= 0xC2 && lead <= 0xDF   ? 2
         : lead >= 0xE0 && lead <= 0xEF ? 3
         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                        : 0;
}

// Stands for a byte that is not UTF-8 (the low surrogates, which UTF-8 never holds).
constexpr char32_t kRawByteBase = 0xDC00;
// The escapes of texts have more digits than those of names: "<dd>" is a tag.
constexpr size_t kTextEscapeDigits = 4;

bool IsRawByte(char32_t cp) { return cp >= kRawByteBase + 0x80 && cp <= kRawByteBase + 0xFF; }

// The character at the start of in, whose first byte is not ASCII: the bytes it takes, its code
// point and its Windows-1251 byte when the code page has it. A byte that starts no well-formed
// character takes itself alone, as kRawByteBase + its value.
struct TUtf8Char {
  size_t length;
  char32_t cp;
  std::optional<char> win;
};

TUtf8Char NonAsciiAt(std::string_view in) {
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  const TUtf8Char raw{1, kRawByteBase + s[0], std::nullopt};
  const size_t len = Utf8Length(s[0]);
  if (len == 0 || in.size() < len) return raw;
  char32_t cp = s[0] & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    if ((s[k] & 0xC0) != 0x80) return raw;
    cp = (cp << 6) | (s[k] & 0x3F);
  }
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return raw;  // an overlong form, a surrogate or past Unicode
  const char win = FromUnicode(cp);
  if (ToUnicode(static_cast<unsigned char>(win)) == cp) return {len, cp, win};
  return {len, cp, std::nullopt};
}

// The code point of an escape "<hex>" of at least minDigits digits at the start of text, with
// the escape's length; none when text does not start with one.
std::optional<std::pair<char32_t, size_t>> EscapeAt(std::string_view text, size_t minDigits = 2) {
  const size_t close = text.substr(0, 8).find('>');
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

// win in UTF-8, each escape of at least minDigits digits that takes(escape) accepts turned back
// into its character or byte.
template <class Takes>
std::string ToUtf8Escaped(std::string_view win, size_t minDigits, Takes takes) {
  std::string out;
  out.reserve(win.size());
  size_t done = 0;  // bytes of win converted so far
  for (size_t at = win.find('<'); at != std::string_view::npos; at = win.find('<', at + 1)) {
    const auto escape = EscapeAt(win.substr(at), minDigits);
    if (!escape || !takes(win.substr(at, escape->second))) continue;
    out += ToUtf8(win.substr(done, at - done));
    const char32_t cp = escape->first;
    if (IsRawByte(cp))
      out += static_cast<char>(cp - kRawByteBase);
    else
      AppendUtf8(out, cp);
    done = at + escape->second;
    at = done - 1;
  }
  return out + ToUtf8(win.substr(done));
}

std::string TextEscape(char32_t cp) {
  std::string escape;
  AppendEscape(escape, cp, kTextEscapeDigits);
  return escape;
}

// Where the run of ASCII bytes other than "<" that starts at s[i] ends, at most n.
size_t PlainAsciiEnd(const unsigned char* s, size_t i, size_t n) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s + i, sizeof word);
    const std::uint64_t lt = word ^ (kOnes * '<');  // a zero byte where a "<" stands
    if ((word | ((lt - kOnes) & ~lt)) & kHigh) break;
  }
  while (i < n && s[i] < 0x80 && s[i] != '<') ++i;
  return i;
}

// Reads a UTF-8 text as FromUtf8Text converts it, in order: ascii(bytes) for the longest runs of
// bytes kept as they are, win(byte) for a character of the code page, escape(cp) for a character
// it lacks, a byte that is not UTF-8 (cp kRawByteBase + the byte) and a "<" that would read as an
// escape.
template <class Ascii, class Win, class Escape>
void ForEachTextPiece(std::string_view in, Ascii ascii, Win win, Escape escape) {
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  const size_t n = in.size();
  size_t run = 0;  // where the run of kept bytes started
  size_t i = 0;
  const auto endRun = [&] {
    if (i > run) ascii(in.substr(run, i - run));
  };
  while ((i = PlainAsciiEnd(s, i, n)) < n) {
    if (s[i] == '<') {
      // Most tags start with a letter that is no hex digit, or with "/".
      if (i + 1 == n || HexDigitValue(in[i + 1]) < 0 ||
          !EscapeAt(in.substr(i), kTextEscapeDigits)) {
        ++i;
        continue;
      }
      endRun();
      escape(U'<');
      run = ++i;
      continue;
    }
    endRun();
    const TUtf8Char one = NonAsciiAt(in.substr(i));
    if (one.win)
      win(*one.win);
    else
      escape(one.cp);
    run = i += one.length;
  }
  endRun();
}

}  // namespace

bool IsUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < text.size();) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    const size_t len = Utf8Length(s[i]);
    if (len == 0 || i + len > text.size()) return false;
    char32_t cp = s[i] & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    const char32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

std::vector<char32_t> LackingCharacters(std::string_view utf8) {
  std::vector<char32_t> lacking;
  std::set<char32_t> seen;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  for (size_t i = 0; (i = PlainAsciiEnd(s, i, utf8.size())) < utf8.size();) {
    if (utf8[i] == '<') {
      ++i;
      continue;
    }
    const TUtf8Char one = NonAsciiAt(utf8.substr(i));
    if (!one.win && !IsRawByte(one.cp) && seen.insert(one.cp).second) lacking.push_back(one.cp);
    i += one.length;
  }
  return lacking;
}

std::string FromUtf8Name(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    const char c = in[i];
    if (static_cast<unsigned char>(c) < 0x80) {
      if (c == '<' || c == '\\')
        AppendEscape(out, static_cast<char32_t>(c));
      else
        out += c;
      ++i;
      continue;
    }
    const TUtf8Char one = NonAsciiAt(in.substr(i));
    if (one.win)
      out += *one.win;
    else
      AppendEscape(out, one.cp);
    i += one.length;
  }
  return out;
}

std::string ToUtf8Name(std::string_view win) {
  // Only the escapes FromUtf8Name makes turn back: a "<2F>" or "<00>" written in a project file
  // must not become a "/" that climbs out of a folder, or a name's end.
  return ToUtf8Escaped(win, 2, [](std::string_view escape) {
    const char32_t cp = EscapeAt(escape)->first;
    return cp == '<' || cp == '\\' || cp >= 0x80;
  });
}

std::string FromUtf8Text(std::string_view in, TTextEscapes& escapes, bool& malformed) {
  // Measured first, so that the text is written once into memory of its size.
  size_t size = 0;
  bool lacking = false;  // a character the code page lacks, or a byte that is not UTF-8
  ForEachTextPiece(
      in, [&](std::string_view ascii) { size += ascii.size(); }, [&](char) { ++size; },
      [&](char32_t cp) {
        size += TextEscape(cp).size();
        lacking = lacking || cp != '<';
      });
  if (!lacking) return FromUtf8(in);  // a "<" that reads as an escape stays as it is
  std::set<char32_t> escaped;
  return LargeString(size, [&](char* const out) {
    char* d = out;
    const auto put = [&d](std::string_view bytes) {
      std::memcpy(d, bytes.data(), bytes.size());
      d += bytes.size();
    };
    ForEachTextPiece(
        in, put, [&d](char win) { *d++ = win; },
        [&](char32_t cp) {
          const std::string escape = TextEscape(cp);
          put(escape);
          if (escaped.insert(cp).second) escapes.insert(escape);
          malformed = malformed || IsRawByte(cp);
        });
    return static_cast<size_t>(d - out);
  });
}

std::string ToUtf8Text(std::string_view win, const TTextEscapes& escapes) {
  if (escapes.empty()) return ToUtf8(win);
  return ToUtf8Escaped(win, kTextEscapeDigits, [&](std::string_view escape) {
    return escapes.contains(AsciiUpperCase(escape));
  });
}

char Upper(char c) { return static_cast<char>(T().upper[U(c)]); }
char Lower(char c) { return static_cast<char>(T().lower[U(c)]); }

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

bool IsAlpha(char c) { return T().cls[U(c)] & kAlpha; }
bool IsAlphaNumeric(char c) { return T().cls[U(c)] & (kAlpha | kDigit); }
bool IsUpper(char c) { return T().cls[U(c)] & kUpperFlag; }
bool IsLower(char c) { return T().cls[U(c)] & kLowerFlag; }

int CompareText(std::string_view a, std::string_view b) {
  const auto& lower = T().lower;
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int d = int(lower[U(a[i])]) - int(lower[U(b[i])]);
    if (d) return d;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string AsciiUpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::string AsciiLowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

}  // namespace wintext

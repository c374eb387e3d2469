/*
 * Converts Cyrillic text along two paths. File bytes are mapped one for one to or from
 * Windows-1251 by 256-entry tables, which TableOf picks from a signed id. UTF-8 text is encoded
 * and decoded directly, through the 128-entry upper halves and reverse maps made from them. Both
 * kinds of derived table come from the same constant arrays, are built on first use and are then
 * shared read-only. TableOf takes an id and its negation as opposite directions, while HighHalfOf
 * and CharBytesOf know positive ids alone, so an id has to be checked before ByteIn gets it.
 */
#include "project/text/codepage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/memory/hugepages.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "project/text/pageencoding.h"

namespace {

using ByteTable = std::array<unsigned char, 256>;
using HighHalf = std::array<char16_t, 128>;  // Unicode of the bytes 0x80..0xFF

// The index is the byte less 0x80, and the comment after each row gives the byte of its first
// entry. Byte 0xC1, for example, is entry 0x41, U+0430.
constexpr HighHalf kKoi8R = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,  // 80
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,  // 88
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,  // 90
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,  // 98
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,  // A0
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,  // A8
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,  // B0
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,  // B8
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,  // C0
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,  // C8
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,  // D0
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,  // D8
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,  // E0
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,  // E8
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,  // F0
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,  // F8
};

// KOI8-U is KOI8-R with the Ukrainian letters in eight box-drawing places.
constexpr HighHalf MakeKoi8U() {
  HighHalf t = kKoi8R;
  // Byte 0xA4 is entry 0x24, which held the box-drawing U+2553 in the copied table. The other
  // seven places work the same way, and the rest stays equal to KOI8-R.
  t[0xA4 - 0x80] = 0x0454;  // є
  t[0xA6 - 0x80] = 0x0456;  // і
  t[0xA7 - 0x80] = 0x0457;  // ї
  t[0xAD - 0x80] = 0x0491;  // ґ
  t[0xB4 - 0x80] = 0x0404;  // Є
  t[0xB6 - 0x80] = 0x0406;  // І
  t[0xB7 - 0x80] = 0x0407;  // Ї
  t[0xBD - 0x80] = 0x0490;  // Ґ
  return t;
}
constexpr HighHalf kKoi8U = MakeKoi8U();

constexpr HighHalf kCp866 = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 80
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 88
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 90
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 98
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // A0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // E8
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // F8
};

constexpr HighHalf kIso8859_5 = {
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087,  // 80
    0x0088, 0x0089, 0x008A, 0x008B, 0x008C, 0x008D, 0x008E, 0x008F,  // 88
    0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097,  // 90
    0x0098, 0x0099, 0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F,  // 98
    0x00A0, 0x0401, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406, 0x0407,  // A0
    0x0408, 0x0409, 0x040A, 0x040B, 0x040C, 0x00AD, 0x040E, 0x040F,  // A8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // B0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // B8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // C0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // C8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // D0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // E8
    0x2116, 0x0451, 0x0452, 0x0453, 0x0454, 0x0455, 0x0456, 0x0457,  // F0
    0x0458, 0x0459, 0x045A, 0x045B, 0x045C, 0x00A7, 0x045E, 0x045F,  // F8
};

// The small letter U+044F sits at 0xDF, apart from the run U+0430 to U+044E at 0xE0 to 0xFE, so
// these letters cannot be converted by adding one offset; the table is needed.
constexpr HighHalf kMacCyrillic = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 80
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 88
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 90
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 98
    0x2020, 0x00B0, 0x0490, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x0406,  // A0
    0x00AE, 0x00A9, 0x2122, 0x0402, 0x0452, 0x2260, 0x0403, 0x0453,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x0456, 0x00B5, 0x0491, 0x0408,  // B0
    0x0404, 0x0454, 0x0407, 0x0457, 0x0409, 0x0459, 0x040A, 0x045A,  // B8
    0x0458, 0x0405, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x040B, 0x045B, 0x040C, 0x045C, 0x0455,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x201E,  // D0
    0x040E, 0x045E, 0x040F, 0x045F, 0x2116, 0x0401, 0x0451, 0x044F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x20AC,  // F8
};

// Both directions between one code page and Windows-1251: every character the two share moves
// to its place; a byte whose character the other code page lacks is copied unchanged.
struct Conversion {
  // Indexed by the source byte: toWin by the other code page's byte, fromWin by the Windows-1251
  // byte.
  ByteTable toWin{}, fromWin{};
  explicit Conversion(const HighHalf& high) {
    // Both tables start as the identity, so ASCII and each byte that finds no partner below
    // already map to themselves.
    for (int c = 0; c < 256; ++c) toWin[c] = fromWin[c] = static_cast<unsigned char>(c);
    for (int c = 0x80; c < 256; ++c) {
      char win = wintext::Cp1251Byte(high[c - 0x80]);
      // A "?" is read as "Windows-1251 lacks this character". The test is unambiguous because none
      // of the upper halves contains a question mark of its own.
      if (win == '?') continue;
      auto w = static_cast<unsigned char>(win);
      // KOI8-R byte 0xC1 is U+0430, which is 0xE0 in Windows-1251, so toWin[0xC1] = 0xE0 and
      // fromWin[0xE0] = 0xC1. Two bytes may share a target: KOI8-R 0x9A is the no-break space and
      // moves to 0xA0, while 0xA0, a box-drawing sign, stays at 0xA0. Converting 0xA0 there and
      // back therefore gives 0x9A.
      toWin[c] = w;
      fromWin[w] = static_cast<unsigned char>(c);
    }
  }
};

template <const HighHalf& kHigh>
const Conversion& Tables() {
  // The array is a template argument, so each code page gets a static of its own, built at the
  // first call. The reference stays valid until the program ends, which lets TableOf hand out
  // pointers into it.
  static const Conversion c(kHigh);
  return c;
}

std::string Apply(std::string_view text, const ByteTable& table) {
  return LargeString(text.size(), [&](char* dst) {
    // Locals, which the stores through dst cannot change.
    const auto* src = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    const ByteTable& map = table;
    // Unsigned source bytes keep the index within 0 to 255; a plain char could be negative. One
    // byte in gives one byte out, so n is also the length of the result.
    for (size_t i = 0; i < n; ++i) dst[i] = static_cast<char>(map[src[i]]);
    return n;
  });
}

// Builds only the Conversion that is asked for. Null, which 1251, UTF-8 and unknown ids give,
// tells the callers that there is nothing to convert by.
const ByteTable* TableOf(int codePageId) {
  switch (codePageId) {
    case cpKoi8R:
      return &Tables<kKoi8R>().toWin;
    case -cpKoi8R:
      return &Tables<kKoi8R>().fromWin;
    case cpKoi8U:
      return &Tables<kKoi8U>().toWin;
    case -cpKoi8U:
      return &Tables<kKoi8U>().fromWin;
    case cpMac:
      return &Tables<kMacCyrillic>().toWin;
    case -cpMac:
      return &Tables<kMacCyrillic>().fromWin;
    case cpIso:
      return &Tables<kIso8859_5>().toWin;
    case -cpIso:
      return &Tables<kIso8859_5>().fromWin;
    case cpDos:
      return &Tables<kCp866>().toWin;
    case -cpDos:
      return &Tables<kCp866>().fromWin;
    default:
      return nullptr;
  }
}

// Each character Windows-1251 holds through table as its byte; every other one as it is.
std::string RecodeByTable(std::string_view text, const ByteTable& table) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      out += static_cast<char>(table[byte]);
      ++at;
      continue;
    }
    const size_t next = utf8::NextChar(text, at);
    const char32_t c = utf8::CharAt(text, at);
    // A length of one here means a byte that is not UTF-8, which must pass through untouched.
    // Otherwise the character goes to its Windows-1251 byte, through the table, and back to
    // Unicode. With the table from KOI8-R, U+0411 is byte 0xC1, the table gives 0xE0, and U+0430
    // is appended.
    if (next - at > 1 && wintext::InCp1251(c))
      utf8::AppendChar(
          out, wintext::Cp1251ToUnicode(table[static_cast<unsigned char>(wintext::Cp1251Byte(c))]));
    else
      out.append(text.substr(at, next - at));
    at = next;
  }
  return out;
}

// Windows-1251 has no array here and gives null like an unknown id, so callers handle cpWin before
// they ask.
const HighHalf* HighHalfOf(int codePageId) {
  switch (codePageId) {
    case cpKoi8R:
      return &kKoi8R;
    case cpKoi8U:
      return &kKoi8U;
    case cpMac:
      return &kMacCyrillic;
    case cpIso:
      return &kIso8859_5;
    case cpDos:
      return &kCp866;
    default:
      return nullptr;
  }
}

// The byte of each character beyond ASCII that a code page holds.
struct CharBytes {
  std::unordered_map<char32_t, char> byteOf;
  explicit CharBytes(const HighHalf& high) {
    // The key is the code point and the value the byte. emplace keeps an entry that is already
    // there, so a character listed twice would keep its lower byte.
    for (int c = 0x80; c < 256; ++c) byteOf.emplace(high[c - 0x80], static_cast<char>(c));
  }
};

template <const HighHalf& kHigh>
const CharBytes& BytesOf() {
  // One map for each code page, built at the first call like the Conversion tables and never
  // changed afterwards.
  static const CharBytes b(kHigh);
  return b;
}

const CharBytes* CharBytesOf(int codePageId) {
  switch (codePageId) {
    case cpKoi8R:
      return &BytesOf<kKoi8R>();
    case cpKoi8U:
      return &BytesOf<kKoi8U>();
    case cpMac:
      return &BytesOf<kMacCyrillic>();
    case cpIso:
      return &BytesOf<kIso8859_5>();
    case cpDos:
      return &BytesOf<kCp866>();
    default:
      return nullptr;
  }
}

// The byte of a character beyond ASCII in a code page HasCodePageTable holds, none when it lacks
// the character.
std::optional<char> ByteIn(char32_t c, int codePageId) {
  // InCp1251 is asked first because a "?" from Cp1251Byte could not be told from a real byte once
  // it is returned.
  if (codePageId == cpWin)
    return wintext::InCp1251(c) ? std::optional<char>(wintext::Cp1251Byte(c)) : std::nullopt;
  // The pointer is used without a test, so the id must be one that HasCodePageTable accepts. A
  // negated id or cpUtf8 would give null here.
  const auto& byteOf = CharBytesOf(codePageId)->byteOf;
  const auto found = byteOf.find(c);
  return found == byteOf.end() ? std::nullopt : std::optional<char>(found->second);
}

// Calls each(character, code point, raw) for every character of text beyond ASCII; raw for a byte
// that is not UTF-8. Stops at the first false each gives, and gives false then.
template <typename Each>
bool EachBeyondAscii(std::string_view text, Each each) {
  // The leading ASCII run is skipped in one step, and later ASCII bytes one at a time.
  for (size_t at = utf8::AsciiPrefix(text); at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const size_t next = utf8::NextChar(text, at);
    // A valid UTF-8 character beyond ASCII takes at least two bytes, so a length of one marks a
    // raw byte. The view passed on points into text itself, and a callback may compute its
    // position from that.
    if (!each(text.substr(at, next - at), utf8::CharAt(text, at), next - at == 1)) return false;
    at = next;
  }
  return true;
}

}  // namespace

std::string RecodeText(std::string_view text, int codePageId) {
  const ByteTable* table = TableOf(codePageId);
  return table ? RecodeByTable(text, *table) : std::string(text);
}

std::string TextInCodePage(std::string_view text, int codePageId) {
  // Either sign of 1251 means plain Windows-1251 bytes here, although TableOf has no table for it;
  // that is why both are let through before the table is asked for.
  if (codePageId != -cpWin && codePageId != cpWin && !TableOf(codePageId)) return std::string(text);
  // The text passes through Windows-1251 first, so the references must be in place before ToCp1251
  // runs. They are ASCII and survive the second conversion unchanged. CodePageBytes, by contrast,
  // looks characters up in the target code page directly.
  const std::string bytes = wintext::ToCp1251(WithCharacterReferences(text)).TakeBytes();
  return codePageId == cpWin || codePageId == -cpWin ? bytes : ConvertCodePage(bytes, codePageId);
}

std::string CodePageBytes(std::string_view text, int codePageId) {
  // The fallback also protects ByteIn, which needs an id with a table.
  const int id = HasCodePageTable(codePageId) ? codePageId : cpWin;
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t next = utf8::NextChar(text, at);
    const char32_t c = utf8::CharAt(text, at);  // U+FFFD for a byte that is not UTF-8
    // Moved on before the branches, since two of them continue and would otherwise loop on the
    // same character.
    at = next;
    if (c < 0x80) {
      bytes += static_cast<char>(c);
      continue;
    }
    // U+FFFD skips the lookup, so a damaged byte and a genuine U+FFFD are both written as
    // "&#xFFFD;".
    if (const std::optional<char> byte = c == 0xFFFD ? std::nullopt : ByteIn(c, id)) {
      bytes += *byte;
      continue;
    }
    // The longest reference, "&#x10FFFF;", takes 10 characters and the terminator, so 16 are
    // enough.
    char reference[16];
    std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(c));
    bytes += reference;
  }
  return bytes;
}

std::string KoiToWin(std::string_view text) { return Apply(text, Tables<kKoi8R>().toWin); }
std::string WinToKoi(std::string_view text) { return Apply(text, Tables<kKoi8R>().fromWin); }
std::string KoiUToWin(std::string_view text) { return Apply(text, Tables<kKoi8U>().toWin); }
std::string WinToKoiU(std::string_view text) { return Apply(text, Tables<kKoi8U>().fromWin); }
std::string AltToWin(std::string_view text) { return Apply(text, Tables<kCp866>().toWin); }
std::string WinToAlt(std::string_view text) { return Apply(text, Tables<kCp866>().fromWin); }
std::string IsoToWin(std::string_view text) { return Apply(text, Tables<kIso8859_5>().toWin); }
std::string WinToIso(std::string_view text) { return Apply(text, Tables<kIso8859_5>().fromWin); }
std::string MacToWin(std::string_view text) { return Apply(text, Tables<kMacCyrillic>().toWin); }
std::string WinToMac(std::string_view text) { return Apply(text, Tables<kMacCyrillic>().fromWin); }

std::string ConvertCodePage(std::string_view bytes, int codePageId) {
  const ByteTable* table = TableOf(codePageId);
  return table ? Apply(bytes, *table) : std::string(bytes);
}

// A negated id gives false, although TableOf accepts it: this question is about encoding and
// decoding text, which has no direction in its id.
bool HasCodePageTable(int codePageId) { return codePageId == cpWin || HighHalfOf(codePageId); }

std::string TextOfCodePage(std::string_view bytes, int codePageId) {
  if (codePageId == cpWin) return wintext::FromCp1251(bytes);
  const HighHalf* high = HighHalfOf(codePageId);
  if (!high) return std::string(bytes);
  std::string text;
  // An estimate: 10 bytes reserve 15. ASCII stays at one byte, Cyrillic letters take two and signs
  // such as U+2116 take three, so the string may still grow.
  text.reserve(bytes.size() + bytes.size() / 2);
  for (const char byte : bytes) {
    // Unsigned, so that the upper half compares as 0x80 or more and gives a valid index. Byte 0xE0
    // in code page 866 is entry 0x60, U+0440.
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x80)
      text += byte;
    else
      utf8::AppendChar(text, (*high)[b - 0x80]);
  }
  return text;
}

std::vector<char32_t> LackingInCodePage(std::string_view text, int codePageId) {
  if (codePageId == cpWin) return wintext::LackingCharacters(text);
  std::vector<char32_t> lacking;
  // For an id without a table the empty list does not mean that the text fits; it also keeps
  // ByteIn from being called with such an id.
  if (!HighHalfOf(codePageId)) return lacking;
  std::set<char32_t> seen;
  EachBeyondAscii(text, [&](std::string_view, char32_t c, bool raw) {
    // The insertion comes last, so the set holds only lacking characters, and each is added to the
    // list when it is first met. Raw bytes are passed over and do not end the walk.
    if (!raw && !ByteIn(c, codePageId) && seen.insert(c).second) lacking.push_back(c);
    return true;
  });
  return lacking;
}

bool CodePageBytes(std::string_view text, int codePageId, bool references, std::string& bytes) {
  if (!HasCodePageTable(codePageId)) return false;
  std::string out;
  out.reserve(text.size());
  // Everything in text before this position has been dealt with. ASCII is not copied as it is met
  // but in whole runs, when the next character beyond ASCII or the end comes.
  size_t copied = 0;
  const bool whole = EachBeyondAscii(text, [&](std::string_view character, char32_t c, bool raw) {
    const size_t at = static_cast<size_t>(character.data() - text.data());
    // For "ab№c" in code page 866, the callback comes at position 2: "ab" is appended, copied
    // moves to 5 past the three-byte sign, and byte 0xFC follows. The "c" is left for the final
    // append.
    out.append(text, copied, at - copied);
    copied = at + character.size();
    // A raw byte fails even when references are allowed, unlike in the other overload, which
    // writes it as U+FFFD.
    if (raw) return false;
    if (const std::optional<char> byte = ByteIn(c, codePageId)) {
      out += *byte;
      return true;
    }
    if (!references) return false;
    char reference[16];
    std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(c));
    out += reference;
    return true;
  });
  if (!whole) return false;
  out.append(text, copied);
  // The caller's string is assigned only on success, so after a false result it still holds what
  // it held before.
  bytes = std::move(out);
  return true;
}

/*
 * Converts between UTF-8 and UTF-16 or UTF-32 bytes that begin with a byte-order mark. FormOf
 * picks the form from the mark, and the caller hands that form to the scan or the conversion,
 * which skip the mark by its size and step through the bytes with CharAt. Bad input still moves
 * such a loop on, since CharAt reports a length above zero while bytes remain. Writing goes the
 * other way, through AppendUnit, and starts with the mark.
 */
#include "platform/text/widetext.h"

#include "platform/text/utf8chars.h"

namespace widetext {
namespace {

// None counts as two bytes, low byte first; the conversions take it as such.
std::size_t UnitSize(Form form) { return form == Form::Utf32Le || form == Form::Utf32Be ? 4 : 2; }

bool BigEndian(Form form) { return form == Form::Utf16Be || form == Form::Utf32Be; }

char32_t UnitAt(std::string_view bytes, std::size_t at, Form form) {
  const std::size_t size = UnitSize(form);
  char32_t unit = 0;
  for (std::size_t k = 0; k < size; ++k) {
    // Takes the most significant byte first in either order: little-endian FF FE is read as FE,
    // then FF, giving 0xFEFF. The caller checks that a whole unit is there.
    const auto byte = static_cast<unsigned char>(bytes[at + (BigEndian(form) ? k : size - 1 - k)]);
    unit = (unit << 8) | byte;
  }
  return unit;
}

void AppendUnit(std::string& out, char32_t unit, Form form) {
  const std::size_t size = UnitSize(form);
  for (std::size_t k = 0; k < size; ++k) {
    const std::size_t shift = 8 * (BigEndian(form) ? size - 1 - k : k);
    out += static_cast<char>((unit >> shift) & 0xFF);
  }
}

bool Surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
bool HighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool LowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// One character read at bytes[at]: its code point (U+FFFD for none) and the bytes it took.
struct TChar {
  char32_t Code;
  std::size_t Length;
  bool Whole;
};
TChar CharAt(std::string_view bytes, std::size_t at, Form form) {
  const std::size_t size = UnitSize(form);
  if (at + size > bytes.size()) return {U'\uFFFD', bytes.size() - at, false};
  const char32_t unit = UnitAt(bytes, at, form);
  if (size == 4)
    return unit > 0x10FFFF || Surrogate(unit) ? TChar{U'\uFFFD', 4, false} : TChar{unit, 4, true};
  if (!Surrogate(unit)) return {unit, 2, true};
  if (HighSurrogate(unit) && at + 4 <= bytes.size()) {
    const char32_t low = UnitAt(bytes, at + 2, form);
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    if (LowSurrogate(low)) return {0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), 4, true};
  }
  // Takes just the lone surrogate's two bytes, so the unit after it is read on its own and not
  // lost.
  return {U'\uFFFD', 2, false};
}

bool ControlCode(char32_t c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// The lengths are given because a mark with zero bytes would otherwise end at the first of them.
// The order matches kMarkForms.
constexpr std::string_view kMarks[] = {
    {"\xFF\xFE\x00\x00", 4}, {"\x00\x00\xFE\xFF", 4}, {"\xFF\xFE", 2}, {"\xFE\xFF", 2}};
constexpr Form kMarkForms[] = {Form::Utf32Le, Form::Utf32Be, Form::Utf16Le, Form::Utf16Be};

std::size_t MarkSize(Form form) { return form == Form::None ? 0 : UnitSize(form); }

}  // namespace

Form FormOf(std::string_view bytes) {
  // UTF-32's little-endian mark begins with UTF-16's: it is looked for first.
  for (std::size_t i = 0; i < std::size(kMarks); ++i)
    if (bytes.starts_with(kMarks[i])) return kMarkForms[i];
  return Form::None;
}

std::size_t FirstNonTextUnit(std::string_view bytes, Form form, std::size_t reach) {
  const bool cut = bytes.size() > reach;
  const std::string_view head = bytes.substr(0, reach);
  for (std::size_t at = MarkSize(form); at < head.size();) {
    // With a reach of 10 in UTF-16, the unit at 6 is examined and the one at 8 is not: it may be
    // half of a pair.
    if (cut && at + 4 > head.size()) break;  // a character the reach may cut
    const TChar c = CharAt(head, at, form);
    if (!c.Whole || ControlCode(c.Code)) return at;
    at += c.Length;
  }
  return std::string_view::npos;
}

std::string ToUtf8(std::string_view bytes, Form form, bool* whole) {
  std::string text;
  text.reserve(bytes.size());
  if (whole) *whole = true;
  for (std::size_t at = MarkSize(form); at < bytes.size();) {
    const TChar c = CharAt(bytes, at, form);
    if (!c.Whole && whole) *whole = false;
    utf8::AppendChar(text, c.Code);
    at += c.Length;
  }
  return text;
}

bool FromUtf8(std::string_view text, Form form, std::string& bytes) {
  std::string out;
  // A UTF-8 byte yields at most one unit; the 4 is for the mark.
  out.reserve(text.size() * UnitSize(form) + 4);
  AppendUnit(out, 0xFEFF, form);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = utf8::NextChar(text, at);
    if (next - at == 1 && static_cast<unsigned char>(text[at]) >= 0x80) return false;
    const char32_t c = utf8::CharAt(text, at);
    if (UnitSize(form) == 2 && c >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600: the top ten bits 0x3D give D83D, the low ten 0x200 give
      // DE00.
      AppendUnit(out, 0xD800 + ((c - 0x10000) >> 10), form);
      AppendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), form);
    } else {
      AppendUnit(out, c, form);
    }
    at = next;
  }
  // Assigned at the end, so a failed call leaves bytes as they were.
  bytes = std::move(out);
  return true;
}

}  // namespace widetext

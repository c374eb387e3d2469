#pragma once
// Text in UTF-16 or UTF-32 that says so by its byte-order mark: told by its first bytes, read into
// UTF-8, and written back in the same form, mark and byte order kept.
#include <cstddef>
#include <string>
#include <string_view>

namespace widetext {

enum class Form { None, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

// The form the byte-order mark at the start of bytes names; None without one.
Form FormOf(std::string_view bytes);

// The offset of the first unit among bytes' first reach bytes (past the mark) that no text holds:
// a control code other than tab, line feed and carriage return (as in single-byte text), a lone
// surrogate, a code point beyond U+10FFFF or bytes short of a unit at the end; the last character
// the reach may cut is not examined. npos when there is none.
std::size_t FirstNonTextUnit(std::string_view bytes, Form form, std::size_t reach);

// The UTF-8 text of bytes in form, without the mark; a lone surrogate, a code point beyond
// U+10FFFF or bytes short of a unit at the end as U+FFFD, and *whole false (when given) then.
std::string ToUtf8(std::string_view bytes, Form form, bool* whole = nullptr);

// The bytes of a UTF-8 text in form, the mark first; false when the text holds a byte that is not
// UTF-8 (it would not come back as it was).
bool FromUtf8(std::string_view text, Form form, std::string& bytes);

}  // namespace widetext

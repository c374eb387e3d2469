#pragma once
// The system's text model: texts are Windows-1251 byte strings. This is the one place that
// converts them to and from Unicode (Qt strings, UTF-8 file names and files), and the one place
// that knows the code page's letter cases and classes.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class QString;

namespace wintext {

// Unicode code point of a Windows-1251 byte (0x98, unassigned, maps to U+0098).
char16_t ToUnicode(unsigned char c);
// Windows-1251 byte of a code point, or '?' when the code page has no such character.
char FromUnicode(char32_t u);

QString ToQt(std::string_view win);
std::string FromQt(const QString& s);
// UTF-8 <-> Windows-1251. Characters without a Windows-1251 byte and malformed UTF-8 sequences
// become '?', one per character or per bad byte.
std::string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::string_view win);
// Names of files and folders, carried losslessly: a character without a Windows-1251 byte
// becomes "<" + its code point in hex + ">" ("café" is "caf<E9>"), and "<" and "\" themselves
// become "<3C>" and "<5C>"; a byte that is not UTF-8 becomes "<DCXX>" (XX its value). A Windows
// name never holds "<" or ">", so ToUtf8Name gives every native name back exactly; a "<" that
// does not start such an escape stays as it is, and so does an escape FromUtf8Name never makes
// (of an ASCII character other than "<" and "\").
std::string FromUtf8Name(std::string_view utf8);
std::string ToUtf8Name(std::string_view win);
// Texts of UTF-8 files (pages), carried losslessly the way names are, in a form that suits texts
// full of "<": a character without a Windows-1251 byte becomes "<" + its code point in at least
// four hex digits + ">" ("✓" is "<2713>"), a byte that is not UTF-8 "<DCXX>", and a "<" that
// would read as such an escape "<003C>". A text that needs none gets none. The escapes made go
// to escapes (and malformed is set when bytes were not UTF-8); ToUtf8Text turns back only
// those, in either letter case, so text typed later never reads as one unless it copies one.
using TTextEscapes = std::set<std::string, std::less<>>;
std::string FromUtf8Text(std::string_view utf8, TTextEscapes& escapes, bool& malformed);
std::string ToUtf8Text(std::string_view win, const TTextEscapes& escapes);

// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);
// The characters of a UTF-8 text that Windows-1251 lacks, each once, in the order they come.
std::vector<char32_t> LackingCharacters(std::string_view utf8);
// Names from a peer that does not tell its code page (an FTP server's): shown as UTF-8 where the
// bytes are valid UTF-8, else as Windows-1251. A name typed for such a peer goes as UTF-8, or as
// Windows-1251 where the peer's own name was.
QString PeerToQt(std::string_view bytes);
std::string PeerFromQt(const QString& text, bool utf8);

// Case and letter classes of Windows-1251 (ASCII, Russian and the other Cyrillic letters).
char Upper(char c);
char Lower(char c);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool IsAlpha(char c);
bool IsAlphaNumeric(char c);
bool IsUpper(char c);
bool IsLower(char c);
// Case-insensitive comparison by the code page's rules.
bool SameText(std::string_view a, std::string_view b);
// SameText(FromQt(qt), win), without converting a Qt string that is all ASCII.
bool SameText(const QString& qt, std::string_view win);
int CompareText(std::string_view a, std::string_view b);

// ASCII-only case mapping.
char AsciiUpper(char c);
char AsciiLower(char c);
std::string AsciiUpperCase(std::string_view s);
std::string AsciiLowerCase(std::string_view s);

}  // namespace wintext

// A UTF-8 source literal as a Windows-1251 text: "Файл не найден"_w.
inline std::string operator""_w(const char* s, std::size_t n) {
  return wintext::FromUtf8(std::string_view(s, n));
}

#pragma once
// The system's text model: texts are UTF-8 byte strings that hold every Unicode character as
// itself. Windows-1251 lives only at the edges that hold it (a Windows-1251 page's file, the stored
// formats, servers that speak it); this is the one place that converts to and from it and to Qt,
// and the one place that knows letter cases and classes.
//
// A text may hold bytes that are not UTF-8 (a file name made on another system, a page that says
// UTF-8 and is not): each such byte counts as one character of its own, is kept as it is, and shows
// as U+FFFD.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QString;

namespace wintext {

// ---- Windows-1251 at the edges ----

// Bytes in Windows-1251, as a file, a stored format or a server holds them: a type of its own,
// so that they never pass for the program's text without a conversion.
class TCp1251 {
 public:
  TCp1251() = default;
  explicit TCp1251(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& Bytes() const { return bytes_; }
  std::string TakeBytes() { return std::move(bytes_); }
  bool operator==(const TCp1251&) const = default;

 private:
  std::string bytes_;
};

// Unicode code point of a Windows-1251 byte (0x98, unassigned, maps to U+0098).
char16_t Cp1251ToUnicode(unsigned char c);
// True when Windows-1251 has a byte for the code point.
bool InCp1251(char32_t u);
// The Windows-1251 byte of a code point InCp1251 holds.
char Cp1251Byte(char32_t u);

// A text of Windows-1251 bytes.
std::string FromCp1251(std::string_view bytes);
// The Windows-1251 bytes of a text; a character the code page lacks, and a byte that is not
// UTF-8, become '?'. Only where the edge itself cannot hold more (a server that speaks the code
// page): a stored format keeps such letters with ToStoredText or ToStoredName.
TCp1251 ToCp1251(std::string_view text);
// The characters of a text that Windows-1251 lacks, each once, in the order they come.
std::vector<char32_t> LackingCharacters(std::string_view text);

// The stored formats (project files, settings, ini, dictionaries, language and tag files) are
// Windows-1251; a text that fits the code page is stored byte for byte as the Windows program
// stores it. A character it lacks is stored as "<" + its code point in at least four hex digits +
// ">" ("✓" is "<2713>"), a byte that is not UTF-8 as "<DCXX>" (XX its value), and a "<" that would
// read as such an escape as "<003C>". Every such escape reads back as its character.
TCp1251 ToStoredText(std::string_view text);
std::string FromStoredText(std::string_view bytes);
// For a value cut to a bound: the start of FromStoredText(bytes), at least its first keep bytes
// (all of it when shorter), and in size the size of the whole text, read piece by piece so that
// only the start is ever held.
std::string FromStoredTextStart(std::string_view bytes, size_t keep, size_t& size);
// Names of files and folders in stored formats: a character the code page lacks is "<" + its code
// point in hex + ">" ("café" is "caf<E9>"), a byte that is not UTF-8 "<DCXX>", and "<" and "\"
// themselves "<3C>" and "<5C>". Back, only those escapes turn into their character (never a "/"
// or a NUL that a project file could plant); a path's names each come back in the program's form
// of names (files::NameFromDisk: a disk name's "\" is "<5C>" inside too).
TCp1251 ToStoredName(std::string_view name);
std::string FromStoredName(std::string_view bytes);

// Names from a peer that does not tell its code page (an FTP server's): UTF-8 where the bytes
// are valid UTF-8, else Windows-1251. A name for such a peer goes as UTF-8, or as Windows-1251
// where the peer's own name was.
std::string PeerText(std::string_view bytes);
std::string PeerBytes(std::string_view text, bool utf8);
QString PeerToQt(std::string_view bytes);

// ---- the program's texts ----

QString ToQt(std::string_view text);
std::string FromQt(const QString& s);
// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// Letter case and classes, for every letter Unicode knows (simple case mapping: one character
// gives one character, whose UTF-8 may be longer or shorter).
char32_t UpperChar(char32_t c);
char32_t LowerChar(char32_t c);
bool IsLetter(char32_t c);
bool IsLetterOrDigit(char32_t c);
bool IsUpperLetter(char32_t c);
bool IsLowerLetter(char32_t c);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Case-insensitive comparison, character by character.
bool SameText(std::string_view a, std::string_view b);
bool SameText(const QString& qt, std::string_view text);
int CompareText(std::string_view a, std::string_view b);

// ASCII-only case mapping.
char AsciiUpper(char c);
char AsciiLower(char c);
std::string AsciiUpperCase(std::string_view s);
std::string AsciiLowerCase(std::string_view s);

}  // namespace wintext

// A UTF-8 source literal as a text: "Файл не найден"_w.
inline std::string operator""_w(const char* s, std::size_t n) { return std::string(s, n); }

#pragma once
// How a page's file holds its text. A byte-order mark, else a charset declared near the start (an
// XML declaration or a META charset) decides; a file that declares none is UTF-8 when its bytes
// are UTF-8 holding other than ASCII. A UTF-8 file gives the editor its text in Windows-1251, the
// characters the code page lacks escaped (wintext::FromUtf8Text); any other file is Windows-1251
// and passes unchanged. Writing follows the byte-order mark read, else the text's own
// declaration, else what the bytes read were, so a page is written back byte for byte when nothing
// was edited and never in two encodings.
#include <string>
#include <string_view>

#include "platform/wintext.h"

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How far into a text its declaration is looked for.
inline constexpr size_t kDeclarationReach = 8192;

// The charset the text declares, lower-cased, empty when none: its XML declaration's encoding,
// else the first META charset (charset="utf-8" or content="...; charset=utf-8"), within the HEAD
// and the first 8 KB.
std::string DeclaredCharset(std::string_view text);
// True when the text declares UTF-8.
bool DeclaresUtf8(std::string_view text);
// True when a file's bytes are UTF-8 text: a byte-order mark, a UTF-8 declaration, or no
// declaration and well-formed UTF-8 that is not all ASCII.
bool HoldsUtf8(std::string_view bytes);

class TPageEncoding {
 public:
  // The text of a file's bytes; remembers what writing it back needs.
  std::string Read(std::string_view bytes);
  // The bytes of a file holding text.
  std::string Write(std::string_view text) const;
  // Write gives text in UTF-8 (only its first kDeclarationReach bytes count).
  bool WritesUtf8(std::string_view text) const;
  // Text in UTF-8 from elsewhere (the clipboard, a file) for a text Write gives in UTF-8: the
  // characters the code page lacks escaped as Read escapes them, so that Write turns them back.
  std::string Adopt(std::string_view utf8);
  // A text of the file read in UTF-8, its escapes turned back into the characters they stand for
  // (the real letters that other programs get of it).
  std::string Utf8Of(std::string_view text) const { return wintext::ToUtf8Text(text, FEscapes); }
  // The file read declares UTF-8 but holds bytes that are not: its text may be shown, but a
  // changed text cannot be written without mixing two encodings.
  bool Malformed() const { return FMalformed; }

 private:
  bool FByteOrderMark = false;
  bool FUndeclaredUtf8 = false;  // read as UTF-8 by its bytes alone
  bool FMalformed = false;
  wintext::TTextEscapes FEscapes;
};

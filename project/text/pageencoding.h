#pragma once
// How a page's file holds its text. A file that declares UTF-8 (a byte-order mark, or near its
// start an XML declaration or a META charset) is UTF-8: the editor gets its text in Windows-1251,
// the characters the code page lacks escaped (wintext::FromUtf8Text). Any other file is
// Windows-1251 and passes unchanged. Writing follows the text's own declaration, or the
// byte-order mark the file was read with, so a page is written back byte for byte when nothing
// was edited.
#include <string>
#include <string_view>

#include "platform/wintext.h"

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How far into a text its declaration is looked for.
inline constexpr size_t kDeclarationReach = 8192;

// True when the text declares UTF-8: its XML declaration's encoding, else the first META
// charset (charset="utf-8" or content="...; charset=utf-8"), in any letter case, within the
// HEAD and the first 8 KB.
bool DeclaresUtf8(std::string_view text);
// True when a file's bytes are UTF-8 text: a byte-order mark or a UTF-8 declaration.
bool HoldsUtf8(std::string_view bytes);

class TPageEncoding {
 public:
  // The text of a file's bytes; remembers what writing it back needs.
  std::string Read(std::string_view bytes);
  // The bytes of a file holding text.
  std::string Write(std::string_view text) const;
  // Write gives text in UTF-8 (only its first kDeclarationReach bytes count).
  bool WritesUtf8(std::string_view text) const { return FByteOrderMark || DeclaresUtf8(text); }
  // Text in UTF-8 from elsewhere (the clipboard, a file) for a text Write gives in UTF-8: the
  // characters the code page lacks escaped as Read escapes them, so that Write turns them back.
  std::string Adopt(std::string_view utf8);
  // The file read declares UTF-8 but holds bytes that are not: its text may be shown, but a
  // changed text cannot be written without mixing two encodings.
  bool Malformed() const { return FMalformed; }

 private:
  bool FByteOrderMark = false;
  bool FMalformed = false;
  wintext::TTextEscapes FEscapes;
};

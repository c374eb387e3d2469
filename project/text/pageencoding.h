#pragma once
// How a page's file holds its text. The program's text is UTF-8: a page's file is read as UTF-8
// (a byte-order mark, a UTF-8 declaration, or no Windows-1251 declaration and bytes that are
// well-formed UTF-8 holding other than ASCII) or as Windows-1251 (any other file), and is written
// back in the same encoding: the declaration in the text never changes it, only the user does (SetUtf8). A
// UTF-8 file's text is its bytes as they are, so bytes that are not UTF-8 are kept too.
#include <string>
#include <string_view>
#include <vector>

#include "platform/wintext.h"

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How far into a text its declaration is looked for.
inline constexpr size_t kDeclarationReach = 8192;

// Where a text declares its charset: the value's offset and length in the text.
struct TCharsetDeclaration {
  size_t At = 0;
  size_t Length = 0;
  bool Found() const { return Length != 0; }
};
// The charset the text declares: its XML declaration's encoding, else the first META charset
// (charset="utf-8" or content="...; charset=utf-8") outside comments, within the HEAD and the
// first 8 KB.
TCharsetDeclaration FindCharsetDeclaration(std::string_view text);
// That charset lower-cased, empty when none.
std::string DeclaredCharset(std::string_view text);
// True when the text declares UTF-8.
bool DeclaresUtf8(std::string_view text);
// True when a file's bytes are UTF-8 text: a byte-order mark, a UTF-8 declaration, or no
// Windows-1251 declaration and well-formed UTF-8 that is not all ASCII (a declaration of another
// charset, which no page is read in, decides nothing).
bool HoldsUtf8(std::string_view bytes);
// The text of a file's bytes by what they hold (see HoldsUtf8): UTF-8 as it is, without its
// byte-order mark, anything else from Windows-1251.
std::string TextOfFileBytes(std::string_view bytes);
// The text of a file to take in (inserted into a page, loaded into a dialog): UTF-8 where the
// bytes hold well-formed UTF-8 (see HoldsUtf8), else Windows-1251, a file that says UTF-8 and is
// not included.
std::string TextOfAnyFile(std::string_view bytes);
// A text with every character Windows-1251 lacks written as a character reference ("&#x2713;").
std::string WithCharacterReferences(std::string_view text);

class TPageEncoding {
 public:
  // The text of a file's bytes; its encoding becomes the page's.
  std::string Read(std::string_view bytes);
  // The bytes of a file holding text; false for a Windows-1251 page whose text holds characters
  // the code page lacks (see Lacking) or a byte that is not UTF-8, unless references, or the
  // user's choice of them, write those characters as character references.
  bool Write(std::string_view text, std::string& bytes, bool references = false) const;
  // The page's file is UTF-8. A page read from no file follows its text's declaration until
  // it is first written (Settle).
  bool Utf8(std::string_view text) const;
  // The page's encoding is what Utf8 gives the text now, from here on.
  void Settle(std::string_view text);
  // The user's choices: the page's file in UTF-8, or a Windows-1251 page's characters beyond
  // the code page as character references.
  void SetUtf8(bool utf8);
  void SetCharacterReferences() { FReferences = true; }
  // The characters of text that the page's file cannot hold, each once (none in UTF-8).
  std::vector<char32_t> Lacking(std::string_view text) const;
  // Writing text needs the user's choice for the characters its file cannot hold.
  bool NeedsChoice(std::string_view text) const { return !FReferences && !Lacking(text).empty(); }
  // The file read is UTF-8 by its mark or declaration but holds bytes that are not: its text
  // may be shown, but a changed text is not written.
  bool Malformed() const { return FMalformed; }

 private:
  enum class TCharset { Undecided, Cp1251, Utf8 };
  TCharset FCharset = TCharset::Undecided;
  bool FByteOrderMark = false;
  bool FMalformed = false;
  bool FReferences = false;
};

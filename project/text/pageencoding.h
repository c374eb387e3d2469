#pragma once
// How a page's file holds its text. The program's text is UTF-8; a page's file is in the encoding
// its declaration names where the program has it (UTF-8, Windows-1251, KOI8-R, KOI8-U, CP866,
// ISO-8859-5, Mac Cyrillic), else in UTF-8 when it has a byte-order mark or its bytes are UTF-8
// (but for a few stray bytes), else in Windows-1251; a file with a UTF-16 or UTF-32 byte-order
// mark is read in that form and written back in it while its declaration names no other code page.
// A save writes the bytes of the encoding the declaration names at that moment, so the bytes and
// the declaration always agree; a page that declares none, or one the program lacks, keeps the
// encoding it was read in. A UTF-8 file's text is its bytes as they are, so bytes that are not
// UTF-8 are kept too.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/widetext.h"
#include "platform/text/wintext.h"
#include "project/text/codepage.h"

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
// Every charset declaration of the text, in order: the XML declaration's encoding and each META
// charset, found as FindCharsetDeclaration finds the first.
std::vector<TCharsetDeclaration> CharsetDeclarations(std::string_view text);
// The offset just past the text's HEAD start tag (outside comments, within the first 8 KB), where
// a declaration goes; npos where it has none.
size_t HeadTagEnd(std::string_view text);
// That charset lower-cased, empty when none.
std::string DeclaredCharset(std::string_view text);
// True when the text declares UTF-8.
bool DeclaresUtf8(std::string_view text);
// The code page (see CodePageId: cpUtf8, cpWin or one with a table) a charset name names in any
// letter case, 0 for one the program does not write pages in.
int CodePageOfCharset(std::string_view charset);
// The code page the text's declaration names, 0 for none or one the program lacks.
int DeclaredCodePage(std::string_view text);
// The code page a file's bytes are read in, by every reader of pages: UTF-8 by its byte-order
// mark, else the one its declaration names where the program has it, else UTF-8 where the bytes
// are MostlyUtf8, else Windows-1251.
int FileCodePage(std::string_view bytes);
// The name a message gives a page's code page ("Windows-1251"), and the one a declaration gives
// it ("windows-1251").
std::string CodePageCaption(int codePageId);
std::string CodePageCharset(int codePageId);
// Bytes that are UTF-8 but for a few stray ones: at least three times as many well-formed sequences
// beyond ASCII as runs of bytes that start none (a lone lead byte, an emoji cut at the end).
bool MostlyUtf8(std::string_view bytes);
// True when a file's bytes are UTF-8 text: a byte-order mark, a UTF-8 declaration, or no
// declaration the program has and bytes MostlyUtf8.
bool HoldsUtf8(std::string_view bytes);
// The text of a file's bytes as a page reads them: UTF-8 as it is, without its byte-order mark,
// any other code page through its table.
std::string TextOfFileBytes(std::string_view bytes);
// The text of a file to take in (inserted into a page, loaded into a dialog): as a page reads it,
// but a file that says UTF-8 and mostly is not is read as Windows-1251.
std::string TextOfAnyFile(std::string_view bytes);
// A text with every character Windows-1251 lacks written as a character reference ("&#x2713;").
std::string WithCharacterReferences(std::string_view text);
// Bytes cut at a bound (the head of a long file), ended before a UTF-8 sequence the cut split
// when they hold UTF-8; as they are otherwise.
std::string_view CutAtCharacter(std::string_view bytes);
// The text with every charset declaration naming charset instead; as it is where it has none.
std::string WithDeclaredCharset(std::string_view text, std::string_view charset);
// The bytes of a new page in a project whose pages are in the charset named (a project's
// decoration): a text that declares a charset gets that one's name, and the bytes are in the code
// page its declaration names (characters it lacks as character references), else in UTF-8 where
// the project's is UTF-8, else in Windows-1251. A charset the program does not write pages in
// leaves the declaration as it is.
std::string NewPageBytes(std::string_view text, std::string_view projectCharset);
// The bytes of a changed text of a page read from the bytes of model, in the page's encoding
// (characters its code page lacks as character references); false when it cannot hold them.
bool PageBytesLike(std::string_view model, std::string_view text, std::string& bytes);

class TPageEncoding {
 public:
  // The text of a file's bytes; its encoding becomes the page's.
  std::string Read(std::string_view bytes);
  // The bytes of a file holding text, in CodePage(text); false for a code page other than UTF-8
  // when the text holds characters it lacks (see Lacking) or a byte that is not UTF-8, unless
  // references, or the user's choice of them, write those characters as character references.
  bool Write(std::string_view text, std::string& bytes, bool references = false) const;
  // The code page the file of a page holding text is written in: the one its declaration names
  // where the program has it, else the one the file was read in (a page read from no file:
  // Windows-1251 until it is first written, see Settle).
  int CodePage(std::string_view text) const;
  bool Utf8(std::string_view text) const { return CodePage(text) == cpUtf8; }
  // The page's encoding is what CodePage gives the text now, from here on.
  void Settle(std::string_view text);
  // The user's choices: the page's file in UTF-8 (where no declaration names another code page),
  // or the characters beyond a code page as character references.
  void SetUtf8(bool utf8);
  // A page read from no file is in this code page (see CodePageOfCharset; 0 changes nothing)
  // where its declaration names none.
  void TakeCodePage(int codePageId);
  void SetCharacterReferences() { FReferences = true; }
  // The characters of text that the page's file cannot hold, each once (none in UTF-8); of a text
  // from elsewhere going into a page whose head is given.
  std::vector<char32_t> Lacking(std::string_view text, std::string_view head) const;
  std::vector<char32_t> Lacking(std::string_view text) const;
  // Writing text needs the user's choice for the characters its file cannot hold.
  bool NeedsChoice(std::string_view text) const { return !FReferences && !Lacking(text).empty(); }
  // The file read is UTF-8 by its mark or declaration but its bytes are not MostlyUtf8: its text
  // may be shown, but a changed text is not written.
  bool Malformed() const { return FMalformed; }

 private:
  int FCodePage = 0;  // the one the file was read or written in, 0 before either
  bool FByteOrderMark = false;
  // A file in UTF-16 or UTF-32 by its byte-order mark is written in that form while its text is
  // UTF-8 to CodePage.
  widetext::Form FWide = widetext::Form::None;
  bool FMalformed = false;
  bool FReferences = false;
};

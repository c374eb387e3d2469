#pragma once
// The Cyrillic code pages: a file's bytes between Windows-1251 and another code page, a text's
// bytes in a code page, and the Перекодировка commands on the program's (UTF-8) text.
#include <string>
#include <string_view>
#include <vector>

// Code-page ids: a positive id converts from that code page to Windows-1251, the negated id
// from Windows-1251 into it.
enum CodePageId : int {
  cpKoi8R = 8,
  cpKoi8U = 88,
  cpMac = 111,
  cpIso = 595,
  cpDos = 866,
  cpUtf8 = 80,
  cpWin = 1251
};

// Bytes of a file, between Windows-1251 and another code page: single-byte conversions keep the
// length: every character both code pages hold moves to its place (letters and signs alike), a
// byte whose character the target lacks is copied unchanged. Any other id (UTF-8 included)
// returns the bytes unchanged.
std::string ConvertCodePage(std::string_view bytes, int codePageId);
// The bytes of a text in a code page (a negated id as above, or 1251): a character the code
// page lacks becomes a character reference ("&#x2713;"). UTF-8 (-80) and any other id give the
// text as it is.
std::string TextInCodePage(std::string_view text, int codePageId);
// The bytes of a text in a single-byte code page (a positive id as above): each character as its
// byte there, any other one (a byte that is not UTF-8 as U+FFFD) as a character reference
// ("&#x2713;"). Any other id gives the Windows-1251 bytes so.
std::string CodePageBytes(std::string_view text, int codePageId);
// Перекодировка of the program's text, for text read in the wrong code page: "from" a code page
// (a positive id) takes each character as the Windows-1251 byte it would be and reads that byte
// in the code page; "to" it (a negated id) takes each character as that code page's byte and
// reads it in Windows-1251. A character that Windows-1251 (from) or the code page (to) lacks,
// or that the other side has no character for, stays as it is; so does a byte that is not UTF-8.
// Any other id returns the text unchanged.
std::string RecodeText(std::string_view text, int codePageId);
// A page's file in one of the single-byte code pages (a positive id above, or 1251): its text
// is the characters of its bytes, and its bytes hold the characters of the text.
bool HasCodePageTable(int codePageId);
std::string TextOfCodePage(std::string_view bytes, int codePageId);
// The characters of a text that the code page lacks, each once, in the order they come.
std::vector<char32_t> LackingInCodePage(std::string_view text, int codePageId);
// The bytes of a text in the code page; false when it holds a byte that is not UTF-8, or a
// character the code page lacks unless references write those as character references
// ("&#x2713;").
bool CodePageBytes(std::string_view text, int codePageId, bool references, std::string& bytes);
// The byte-level conversions of ConvertCodePage, each way.
std::string KoiToWin(std::string_view text);
std::string WinToKoi(std::string_view text);
std::string KoiUToWin(std::string_view text);
std::string WinToKoiU(std::string_view text);
std::string AltToWin(std::string_view text);
std::string WinToAlt(std::string_view text);
std::string IsoToWin(std::string_view text);
std::string WinToIso(std::string_view text);
std::string MacToWin(std::string_view text);
std::string WinToMac(std::string_view text);
// Retyping of text typed with the wrong keyboard layout (Latin keys <-> Russian letters).
std::string FromQwerty(std::string_view text);
std::string ToQwerty(std::string_view text);

#pragma once
// Conversion of whole texts between Windows-1251 and the other Cyrillic code pages.
#include <string>
#include <string_view>

// Code-page ids: a positive id converts from that code page to Windows-1251, the negated id
// from Windows-1251 into it.
enum CodePageId : int {
  cpKoi8R = 8, cpKoi8U = 88, cpMac = 111, cpIso = 595, cpDos = 866, cpUtf8 = 80, cpWin = 1251
};

// Single-byte conversions keep the text's length: every character both code pages hold moves
// to its place (letters and signs alike), a byte whose character the target lacks is copied
// unchanged. Ids 80/-80 decode/encode UTF-8; any other id returns the text unchanged.
std::string ConvertCodePage(std::string_view text, int codePageId);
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

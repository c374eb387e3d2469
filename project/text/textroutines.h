#pragma once
// Shared text and HTML routines on UTF-8 texts.
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/datetime.h"

// Soft line break: "¬" (U+00AC) followed by LF, inserted for wrapped display and removed on save
// (the editor may have turned the LF into the file's line end, CR LF or CR).
inline constexpr std::string_view kSoftBreakSign = "\u00AC";

// Removes every soft break: "¬" followed by a line end (CR LF, LF or CR). The exact inverse
// of InsertSoftBreaks; call it only on a text that InsertSoftBreaks wrapped.
std::string RemoveSoftBreaks(std::string_view text);
// Inserts a soft break after a tab, blank, ",", ";" or ">" at or beyond the width (columns
// counted from startColumn, a character each). A text that already holds "¬" before a line end
// is returned
// unchanged and *refused is set, whatever the width: the user's own bytes would look like
// breaks, so such a text must never go through RemoveSoftBreaks. When that stops a wrap (width
// above 1), a message-list line says so, naming fileName when given.
std::string InsertSoftBreaks(std::string_view text, int width, int startColumn,
                             bool* refused = nullptr, std::string_view fileName = {});
// True when the text holds "¬" before a line end, which InsertSoftBreaks refuses to wrap.
bool HoldsSoftBreak(std::string_view text);
// Offset counted from 1 over the lines, each followed by CR LF; column and line from 1.
void TextOffsetToLineCol(const std::vector<std::string>& lines, int offset, int& column, int& line);

std::string AppendBackslash(std::string_view path);
std::string StripBackslash(std::string_view path);
std::string AppendSlash(std::string_view url);
std::string StripSlash(std::string_view url);
std::string ExtractUrlProtocol(std::string_view url);
std::string StripUrlProtocol(std::string_view url);
// Every blank becomes "%20".
std::string EscapeSpaces(std::string_view text);
std::string StripTags(std::string_view text);
std::string UpperCaseTags(std::string_view text);
std::string LowerCaseTags(std::string_view text);
std::string CapitalizeWords(std::string_view text, bool lowerCaseFirst);
std::string CollapseSpaces(std::string_view text);
std::string RemoveEmptyLines(std::vector<std::string>& lines);
std::string ToggleCase(std::string_view text);
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        bool caseSensitive);
std::string ColorToHtmlColor(unsigned int color);
// "#RRGGBB", "#RGB" or one of 16 colour names to 0x00BBGGRR; 0 for anything else.
unsigned int HtmlColorToColor(std::string_view text);
// The pieces between separators; the rest after the last one is always a piece.
std::vector<std::string> SplitToList(std::string_view text, std::string_view separator);
std::string JoinList(const std::vector<std::string>& list, std::string_view separator);
int FlagToInt(bool flag);
std::string GetExtNoDot(std::string_view fileName);
std::string ExtractExtNoDot(std::string_view fileName);
std::string StripExtension(std::string_view fileName);
TDateTime FileModifiedTime(std::string_view fileName);  // 2147483647.0 when missing
std::string DecodeEntities(std::string_view text, bool markup);
std::string EncodeEntities(std::string_view text, bool markup);
std::string StripDoubleQuotes(std::string_view text);
// The same as a part of text, not copied.
std::string_view WithoutDoubleQuotes(std::string_view text);
int CharsetToCodePage(std::string_view charset);
std::string FormatDateStamp(std::string_view separator, TDateTime date);
// Stamps: date YYYYMMDD, time HHMMSS, date-time both. A short text gives the stated fallback
// (the current date and time, 0, 0). An impossible date or time gives a fallback (today's date
// for the date, 0 for the time) and clears *ok; no exception.
TDateTime ParseDateStamp(std::string_view text, bool* ok = nullptr);
std::string FormatTimeStamp(std::string_view separator, TDateTime time);
TDateTime ParseTimeStamp(std::string_view text, bool* ok = nullptr);
std::string FormatDateTimeStamp(TDateTime dt);
TDateTime ParseDateTimeStamp(std::string_view text, bool* ok = nullptr);
// "Sun, 5 Jan 2025 13:04:05 +0300": the local time with its offset from UTC at that moment
// (daylight saving included), "GMT" for no offset.
std::string WebDateTime(TDateTime dt);

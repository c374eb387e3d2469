#pragma once
// Shared text and HTML routines on Windows-1251 byte strings.
#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"

// Soft line break: 0xAC followed by LF, inserted for wrapped display and removed on save.
inline constexpr char kSoftBreakChar = '\xAC';

// Replaces each soft break (and a blank before it) by one blank.
std::string RemoveSoftBreaks(std::string_view text);
// Inserts soft breaks; a text that already holds the marker sequence is returned unchanged
// (and *refused is set), so removing breaks on save can never touch the user's own bytes.
std::string InsertSoftBreaks(std::string_view text, int width, int startColumn,
                             bool* refused = nullptr);
void TextOffsetToLineCol(const std::vector<std::string>& lines, int offset, int& column, int& line);

std::string AppendBackslash(std::string_view path);
std::string StripBackslash(std::string_view path);
std::string AppendSlash(std::string_view url);
std::string StripSlash(std::string_view url);
std::string ExtractUrlProtocol(std::string_view url);
std::string StripUrlProtocol(std::string_view url);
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
unsigned int HtmlColorToColor(std::string_view text);
std::vector<std::string> SplitToList(std::string_view text, std::string_view separator);
std::string JoinList(const std::vector<std::string>& list, std::string_view separator);
int FlagToInt(bool flag);
std::string GetExtNoDot(std::string_view fileName);
std::string ExtractExtNoDot(std::string_view fileName);
std::string StripExtension(std::string_view fileName);
TDateTime FileModifiedTime(std::string_view fileName);
std::string DecodeEntities(std::string_view text, bool markup);
std::string EncodeEntities(std::string_view text, bool markup);
std::string StripDoubleQuotes(std::string_view text);
int CharsetToCodePage(std::string_view charset);
std::string FormatDateStamp(std::string_view separator, TDateTime date);
// An impossible date gives a fallback (today's date for ParseDateStamp, 0 for the time) and
// clears *ok; no exception.
TDateTime ParseDateStamp(std::string_view text, bool* ok = nullptr);
std::string FormatTimeStamp(std::string_view separator, TDateTime time);
TDateTime ParseTimeStamp(std::string_view text, bool* ok = nullptr);
std::string FormatDateTimeStamp(TDateTime dt);
TDateTime ParseDateTimeStamp(std::string_view text, bool* ok = nullptr);
std::string WebDateTime(TDateTime dt);

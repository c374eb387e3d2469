#pragma once
// Scanning routines of the HTML tokenizer. Each takes a buffer, its size and a start position and
// returns a position, or -1 for none, so that no substrings are made while scanning.
#include <cstddef>
#include <string_view>

// Blanks: tab, line feed, carriage return, space.
inline bool IsHtmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool IsHtmlQuote(char c) { return c == '"' || c == '\''; }

// First match of Pattern at or after From, ASCII letter case ignored; -1 when From >= Size, the
// pattern is empty or there is no match.
int FindTextNoCase(std::string_view pattern, const char* buffer, int size, int from);
int FindByte(char byte, const char* buffer, int size, int from);
// Quoted runs ("..." or '...') end at the next quote of their own kind; a run that is not closed
// before Size gives -1.
int FindByteOutsideQuotes(char byte, const char* buffer, int size, int from);
int FindBlankOutsideQuotes(const char* buffer, int size, int from);
// How many of the Size bytes are Byte.
std::size_t CountByte(char byte, const char* buffer, std::size_t size);
// -1 when From lies outside 0 .. Size-1 or only blanks follow (precede).
int SkipBlanks(const char* buffer, int size, int from);
int SkipBlanksBack(const char* buffer, int size, int from);
// True when "<html", "<script", "<body" or "<!doctype" occurs anywhere (ASCII case ignored): a
// valid page may leave out its HTML, HEAD and BODY tags, but not its DOCTYPE.
bool HtmlLooksLikeDocument(const char* buffer, int size);

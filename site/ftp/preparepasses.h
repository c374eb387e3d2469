#pragma once
// The text passes a page goes through before it is published: server-side include expansion,
// compaction, the charset declaration. They work on the file's bytes, whatever its line ends.
#include <string>

// Replaces every "<% ... %>" block of FileName by the output of its last non-empty line (an
// "include" line gives the named file's text, a "print" line its value, anything else nothing).
// The script sees SourceName as the page; with a project open and both indices set, the
// project's and the file's root folders too, and a file of a non-text type is left alone.
// True when the file changed.
bool ExpandServerIncludes(const std::string& FileName, const std::string& SourceName,
                          int RootIndex, int UnitIndex);

// Rewrites FileName compacted (CompactHTML); true when written (an empty file gives false).
bool CompactHTMLFile(const std::string& FileName);
// Line breaks become spaces and runs of spaces one space, outside the bodies of pre, script,
// style and textarea elements, which stay byte for byte with their tags; an element that is
// never closed keeps the rest of the text unchanged.
std::string CompactHTML(const std::string& text);

// Names the charset in the page's content-type declaration, or adds one after <head> (after
// <html> without a head; at the start without either).
std::string AddCharsetDeclaration(const std::string& text, const std::string& charsetName);

#pragma once
// The text passes a page goes through before it is published: server-side include expansion,
// compaction, the charset declaration. They work on the file's bytes, whatever its line ends.
#include <string>

// Replaces every "<% ... %>" block of FileName by the output of its last non-empty line (an
// "include" line gives the named file's text, a "print" line its value, anything else nothing).
// The script sees SourceName as the page; with a project open and both indices set, the
// project's and the file's root folders too, and a file of a non-text type is left alone.
// A script reads files beneath the project's roots (without a project, beneath the page's
// folder) by descriptor. Another file, the clipboard, the selection or the user's details: in a
// page of another owner (PageOwner, a user id) they are refused and named in the message list;
// in the user's own page one question names them all, and Enter refuses them too.
// True when the file changed.
bool ExpandServerIncludes(const std::string& FileName, const std::string& SourceName, int RootIndex,
                          int UnitIndex, unsigned PageOwner);

// Rewrites FileName compacted (CompactHTML); true when written (an empty file gives false).
bool CompactHTMLFile(const std::string& FileName);
// Line breaks become spaces and runs of spaces one space, outside the bodies of pre, script,
// style and textarea elements, which stay byte for byte with their tags; an element that is
// never closed keeps the rest of the text unchanged.
std::string CompactHTML(const std::string& text);

// Names the charset in the page's content-type declaration, or adds one after <head> (after
// <html> without a head; at the start without either).
std::string AddCharsetDeclaration(const std::string& text, const std::string& charsetName);

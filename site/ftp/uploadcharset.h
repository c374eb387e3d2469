#pragma once
// The code page a published page goes in: its own, or the one the root converts pages to; its
// charset declaration always names the code page of the bytes that go.
#include <string>
#include <string_view>

class TDecoration;

// The code page the decoration converts published pages to (UTF-8, Windows-1251 or a Cyrillic
// code page); 0 when it converts none or names a code page without a table.
int UploadCodePage(const TDecoration& decoration);
// The name a declaration gives a code page: preferred when it names that code page or one the
// program has no table for, else the code page's usual name.
std::string CharsetNameOf(int codePage, const std::string& preferred);

// A page's bytes as they go to the server, read in the code page the editor reads them in (see
// FileCodePage). A UTF-8 page goes as it is, but an HTML page's declaration naming another code
// page the program has names UTF-8. Any other page goes in targetCodePage (0: its own), a
// character that code page lacks as a character reference, and, when it is HTML, with every
// declaration naming that code page: each one it has rewritten where it named another (one the
// program has no table for only when converted), else one added (see AddCharsetDeclaration) where
// the page was converted or addDeclaration asks for it.
// charsetName is the declaration's preferred name (see CharsetNameOf).
std::string PageForServer(std::string_view bytes, int targetCodePage, bool html,
                          bool addDeclaration, const std::string& charsetName);

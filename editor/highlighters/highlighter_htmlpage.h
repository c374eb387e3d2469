#pragma once
// The multi-language highlighter of HTML pages ("MultiHTML"): HTML outside the blocks, and
// script, style, server-script and PHP blocks in their own languages.
#include <memory>

#include "editor/highlighters/highlighter_general.h"
#include "editor/highlighters/highlighter_multi.h"

// The highlighters a page is coloured with.
struct THtmlPageParts {
  TCodeCustomHighlighter* html;
  TCodeCustomHighlighter* javaScript;
  TCodeCustomHighlighter* css;
  TCodeGeneralHighlighter* serverScript;
  TCodeCustomHighlighter* php;
};

// The money-green background of the script, style and PHP markers.
inline constexpr TColor kBlockMarkerBackground = 0xC0DCC0;

// The server-script language ("EScriptHl"): keywords INCLUDE and PRINT, double-quoted strings,
// no comments or preprocessor lines, every character above the blank an identifier character.
void SetUpServerScriptHighlighter(TCodeGeneralHighlighter& highlighter);

// Makes multi the page highlighter over parts (its schemes are replaced): HTML as default, then
// the schemes HTML_JS, HTML_CSS, HTML_ES and HTML_PHP. The server-script highlighter is set up
// as well.
void SetUpHtmlPageHighlighter(TCodeMultiHighlighter& multi, const THtmlPageParts& parts);

// A page highlighter that owns its parts.
std::unique_ptr<TCodeMultiHighlighter> NewHtmlPageHighlighter();

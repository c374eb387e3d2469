/*
 * Builds the page highlighter from five single-language ones. HTML colours whatever lies outside
 * the blocks, and a scheme hands the text between its start and end expressions to its own
 * highlighter. NewHtmlPageHighlighter creates the parts and passes them to
 * SetUpHtmlPageHighlighter, which configures the server-script part, empties the scheme list and
 * refills it through AddScheme.
 */
#include "editor/highlighters/highlighter_htmlpage.h"

#include "editor/highlighters/highlighter_css.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_jscript.h"
#include "editor/highlighters/highlighter_php.h"

namespace {

// A script block's start tag ends at its first ">", so that a closing tag on the same line is
// still found.
constexpr const char* kScriptStart =
    "<([Ss][Cc][Rr][Ii][Pp][Tt])\\s*\\w*=[\"'](\\w*/*[Jj][Aa][Vv][Aa][Ss][Cc][Rr][Ii][Pp][Tt])"
    "[^>]*>";
// The schemes that use these tag expressions are case-sensitive, so both cases of a letter are
// spelled out: "</SCRIPT>" and "</script>" both match.
constexpr const char* kScriptEnd = "</([Ss][Cc][Rr][Ii][Pp][Tt])>";
constexpr const char* kStyleStart =
    "<([Ss][Tt][Yy][Ll][Ee])\\s*\\w*=[\"']([Tt][Ee][Xx][Tt]/[Cc][Ss][Ss][\"'])>";
constexpr const char* kStyleEnd = "</([Ss][Tt][Yy][Ll][Ee])>";

void AddScheme(TCodeMultiHighlighter& multi, const char* name, const char* start,
               const char* end, bool caseSensitive, TCodeCustomHighlighter* highlighter,
               bool greenMarker) {
  TScheme& scheme = multi.Schemes().Add();
  scheme.SetSchemeName(name);
  scheme.SetCaseSensitive(caseSensitive);
  scheme.SetStartExpr(start);
  scheme.SetEndExpr(end);
  scheme.SetHighlighter(highlighter);
  // Without the flag the marker keeps the background it was created with.
  if (greenMarker) scheme.MarkerAttri().SetBackground(kBlockMarkerBackground);
}

}  // namespace

void SetUpServerScriptHighlighter(TCodeGeneralHighlighter& highlighter) {
  highlighter.setObjectName("EScriptHl");
  highlighter.SetComments(0);
  highlighter.SetDetectPreprocessor(false);
  highlighter.SetStringDelim(sdDoubleQuote);
  std::string chars;
  // The counter is an int because an unsigned char could not pass 255, and the loop would not end.
  for (int c = 33; c <= 255; ++c) chars += static_cast<char>(c);
  highlighter.SetIdentifierChars(chars);
  highlighter.SetKeyWords({"INCLUDE", "PRINT"});
}

void SetUpHtmlPageHighlighter(TCodeMultiHighlighter& multi, const THtmlPageParts& parts) {
  SetUpServerScriptHighlighter(*parts.serverScript);
  multi.setObjectName("MultiHTML");
  // Emptying the list first lets the function run again on the same object without doubling the
  // schemes.
  multi.Schemes().Clear();
  multi.SetDefaultHighlighter(parts.html);
  AddScheme(multi, "HTML_JS", kScriptStart, kScriptEnd, true, parts.javaScript, true);
  AddScheme(multi, "HTML_CSS", kStyleStart, kStyleEnd, true, parts.css, true);
  AddScheme(multi, "HTML_ES", "<\\%", "\\%>", false, parts.serverScript, false);
  // The question mark is escaped to stand for itself; bare, it would be a quantifier.
  AddScheme(multi, "HTML_PHP", "<(\\?php)", "\\?>", false, parts.php, true);
}

std::unique_ptr<TCodeMultiHighlighter> NewHtmlPageHighlighter() {
  auto multi = std::make_unique<TCodeMultiHighlighter>();
  // The parts take the page highlighter as their QObject owner, which deletes them. Returning the
  // unique_ptr moves only the pointer, so that address stays valid.
  TCodeMultiHighlighter* owner = multi.get();
  SetUpHtmlPageHighlighter(*multi, {new TCodeHTMLHighlighter(owner),
                                    new TCodeJScriptHighlighter(owner),
                                    new TCodeCssHighlighter(owner),
                                    new TCodeGeneralHighlighter(owner),
                                    new TCodePHPHighlighter(owner)});
  return multi;
}

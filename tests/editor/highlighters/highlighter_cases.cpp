#include "tests/editor/highlighters/highlighter_cases.h"

#include "editor/highlighters/highlighter_css.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_jscript.h"
#include "editor/highlighters/highlighter_vbscript.h"

namespace hltest {

template <class T>
std::function<std::unique_ptr<TCodeCustomHighlighter>()> Factory() {
  return [] { return std::make_unique<T>(); };
}

const std::vector<THighlighterCase>& HighlighterCases() {
  static const std::vector<THighlighterCase> cases = {
      {"html", Factory<TCodeHTMLHighlighter>(),
       {"<", ">", "<!--", "-->", "--", "&", "&amp;", "&#169;", "&#x", ";", "\"", "'", "=", "<p ",
        "</p>", "a", " ", "\t", "x=1"}},
      {"css", Factory<TCodeCssHighlighter>(),
       {"/*", "*/", "/", "*", "{", "}", ";", ":", ",", "\"", "#", "1", ".", "color", "p", " ",
        "\t"}},
      {"jscript", Factory<TCodeJScriptHighlighter>(),
       {"/*", "*/", "/", "*", "//", "\"", "'", "\\", "0x1", ".", "if", "x", " ", "\t"}},
      {"vbscript", Factory<TCodeVBScriptHighlighter>(),
       {"'", "\"", "#", "Rem ", "rem", "If", "x", "1.5", "<>", " ", "\t"}},
  };
  return cases;
}

}  // namespace hltest

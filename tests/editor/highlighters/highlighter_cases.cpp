#include "tests/editor/highlighters/highlighter_cases.h"

#include "editor/highlighters/highlighter_css.h"
#include "editor/highlighters/highlighter_general.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_htmlpage.h"
#include "editor/highlighters/highlighter_jscript.h"
#include "editor/highlighters/highlighter_php.h"
#include "editor/highlighters/highlighter_vbscript.h"

namespace hltest {

template <class T>
std::function<std::unique_ptr<TCodeCustomHighlighter>()> Factory() {
  return [] { return std::make_unique<T>(); };
}

std::unique_ptr<TCodeCustomHighlighter> ServerScriptHighlighter() {
  auto highlighter = std::make_unique<TCodeGeneralHighlighter>();
  SetUpServerScriptHighlighter(*highlighter);
  return highlighter;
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
      {"php", Factory<TCodePHPHighlighter>(),
       {"/*", "*/", "//", "#", "'", "\"", "\\", "$a", "{$b", "${c}", "}", "[0]", "['k']", "->d",
        "echo", "1-2", ".", "<<=", " ", "\t"}},
      {"general", [] { return ServerScriptHighlighter(); },
       {"\"", "#13", "$1F", "(*", "*)", "{", "}", "/*", "*/", "//", ";", "print", "x", "1.5", " "}},
  };
  return cases;
}

const THighlighterCase& HtmlPageCase() {
  static const THighlighterCase page = {
      "htmlpage", [] { return NewHtmlPageHighlighter(); },
      {"<script type=\"text/javascript\">", "<script language='JavaScript' src=\"a.js\">",
       "</script>", "<style type=\"text/css\">", "</style>", "<%", "%>", "<?php", "?>", "/*",
       "*/", "\"", "'", "<!--", "-->", "<p>", "&copy;", "$a", "x", " "}};
  return page;
}

}  // namespace hltest

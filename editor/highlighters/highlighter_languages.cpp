#include "editor/highlighters/highlighter_languages.h"

#include "editor/highlighters/highlighter_cpp.h"
#include "editor/highlighters/highlighter_css.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_java.h"
#include "editor/highlighters/highlighter_jscript.h"
#include "editor/highlighters/highlighter_pas.h"
#include "editor/highlighters/highlighter_perl.h"
#include "editor/highlighters/highlighter_php.h"
#include "editor/highlighters/highlighter_sql.h"
#include "editor/highlighters/highlighter_vbscript.h"

namespace {

template <class T>
std::unique_ptr<TCodeCustomHighlighter> Named(const char* name) {
  auto highlighter = std::make_unique<T>();
  highlighter->setObjectName(name);
  return highlighter;
}

}  // namespace

std::vector<std::unique_ptr<TCodeCustomHighlighter>> MakeLanguageHighlighters() {
  std::vector<std::unique_ptr<TCodeCustomHighlighter>> list;
  list.push_back(Named<TCodeHTMLHighlighter>("HTMLhl"));
  list.push_back(Named<TCodeCssHighlighter>("CSShl"));
  list.push_back(Named<TCodeJScriptHighlighter>("JShl"));
  list.push_back(Named<TCodeVBScriptHighlighter>("VBShl"));
  list.push_back(Named<TCodePHPHighlighter>("PHPhl"));
  list.push_back(Named<TCodePerlHighlighter>("Perlhl"));
  list.push_back(Named<TCodeJavaHighlighter>("Javahl"));
  auto sql = std::make_unique<TCodeSQLHighlighter>();
  sql->setObjectName("SQLhl");
  sql->SetSQLDialect(sqlSybase);
  list.push_back(std::move(sql));
  list.push_back(Named<TCodeCppHighlighter>("Cpphl"));
  list.push_back(Named<TCodePasHighlighter>("Pashl"));
  return list;
}

/*
 * Creates one highlighter per language and returns them in a fixed order, the caller owning the
 * whole set. Named builds each one, gives it its object name and, where one is passed, a file
 * filter in place of the default.
 */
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

// A component of the program's forms: its name, and the file filter the form gives it when the
// form has one of its own.
template <class T>
std::unique_ptr<T> Named(const char* name, const char* filter = nullptr) {
  // Made without a QObject owner, so the unique_ptr alone is responsible for deleting it.
  auto highlighter = std::make_unique<T>();
  highlighter->setObjectName(name);
  // A null filter leaves the one set by the class itself, as for the CSS and Pascal highlighters.
  if (filter) highlighter->SetDefaultFilter(filter);
  return highlighter;
}

}  // namespace

std::vector<std::unique_ptr<TCodeCustomHighlighter>> MakeLanguageHighlighters() {
  // The position in the list identifies the language, so inserting or moving an entry changes the
  // index of those after it.
  std::vector<std::unique_ptr<TCodeCustomHighlighter>> list;
  list.push_back(
      Named<TCodeHTMLHighlighter>("HTMLhl", "HTML Document (*.htm,*.html)|*.htm;*.html"));
  list.push_back(Named<TCodeCssHighlighter>("CSShl"));
  list.push_back(Named<TCodeJScriptHighlighter>("JShl", "Javascript files (*.js)|*.js"));
  list.push_back(Named<TCodeVBScriptHighlighter>("VBShl", "VBScript files (*.vbs)|*.vbs"));
  list.push_back(Named<TCodePHPHighlighter>(
      "PHPhl", "PHP files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc"));
  list.push_back(
      Named<TCodePerlHighlighter>("Perlhl", "Perl files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi"));
  list.push_back(Named<TCodeJavaHighlighter>("Javahl", "Java files (*.java)|*.java"));
  // Kept in a variable of its own type because the dialect cannot be set through the base-class
  // pointer the list stores.
  auto sql = Named<TCodeSQLHighlighter>("SQLhl", "SQL files (*.sql)|*.sql");
  sql->SetSQLDialect(sqlSybase);
  list.push_back(std::move(sql));
  list.push_back(
      Named<TCodeCppHighlighter>("Cpphl", "C++ files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp"));
  list.push_back(Named<TCodePasHighlighter>("Pashl"));
  return list;
}

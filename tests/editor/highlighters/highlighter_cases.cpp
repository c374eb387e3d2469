/*
 * Supplies the table that the parameterised tests run over: for each highlighter a name, a factory
 * and fragments of its syntax. A test calls the factory for a fresh highlighter of its own, uses
 * the name to find fixture files or expected values, and the fragments are joined at random into
 * lines that stress the scanners. The SQL rows share their fragments and differ in the dialect set
 * by the factory. The page highlighter, which combines several languages, is kept as a separate
 * case. Both tables are built on first use and live until the program ends, so references to them
 * stay valid.
 */
#include "tests/editor/highlighters/highlighter_cases.h"

#include "editor/highlighters/highlighter_cpp.h"
#include "editor/highlighters/highlighter_css.h"
#include "editor/highlighters/highlighter_general.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_htmlpage.h"
#include "editor/highlighters/highlighter_java.h"
#include "editor/highlighters/highlighter_jscript.h"
#include "editor/highlighters/highlighter_pas.h"
#include "editor/highlighters/highlighter_perl.h"
#include "editor/highlighters/highlighter_php.h"
#include "editor/highlighters/highlighter_sql.h"
#include "editor/highlighters/highlighter_vbscript.h"

namespace hltest {

// The returned function hides T behind the base class, which lets highlighters of different types
// share one table. Each call makes a new object owned by the caller.
template <class T>
std::function<std::unique_ptr<TCodeCustomHighlighter>()> Factory() {
  return [] { return std::make_unique<T>(); };
}

// The settings are applied while the concrete type is still known; the return then converts the
// pointer to the base class.
std::unique_ptr<TCodeCustomHighlighter> ServerScriptHighlighter() {
  auto highlighter = std::make_unique<TCodeGeneralHighlighter>();
  SetUpServerScriptHighlighter(*highlighter);
  return highlighter;
}

std::function<std::unique_ptr<TCodeCustomHighlighter>()> SQLFactory(TSQLDialect dialect) {
  // The dialect is captured by value because the function is kept in the table long after
  // SQLFactory has returned.
  return [dialect] {
    auto sql = std::make_unique<TCodeSQLHighlighter>();
    sql->SetSQLDialect(dialect);
    return sql;
  };
}

std::vector<std::string> SQLPieces() {
  // The fragments cover comment, quote and variable marks of several dialects, so each dialect
  // also meets syntax that belongs to another. "\xC0" is a byte that never occurs in valid UTF-8.
  return {"/*", "*/", "/*!", "--", "'", "\"", "[", "]", "`", "#", "@", "@@", ":", "\\",
          "REM ", "select", "x", "1.5", "\xC0", " ", "\t"};
}

// A name is more than a label. It selects the golden files name.txt and name_sample.txt, is the
// key of the expected values in the contract test, and becomes part of the test name, so it may
// hold only letters, digits and underscores. A new row therefore needs both files and an expected
// entry.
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
      {"sql_standard", SQLFactory(sqlStandard), SQLPieces()},
      {"sql_interbase6", SQLFactory(sqlInterbase6), SQLPieces()},
      {"sql_mssql7", SQLFactory(sqlMSSQL7), SQLPieces()},
      {"sql_mysql", SQLFactory(sqlMySQL), SQLPieces()},
      {"sql_oracle", SQLFactory(sqlOracle), SQLPieces()},
      {"sql_sybase", SQLFactory(sqlSybase), SQLPieces()},
      {"sql_ingres", SQLFactory(sqlIngres), SQLPieces()},
      {"sql_mssql2k", SQLFactory(sqlMSSQL2K), SQLPieces()},
      {"java", Factory<TCodeJavaHighlighter>(),
       {"/*", "*/", "/**", "//", "\"", "'", "\\", "0x1F", ".", "if", "x", ">>>=", " ", "\t"}},
      {"pas", Factory<TCodePasHighlighter>(),
       {"{", "}", "{$", "(*", "*)", "//", "'", "asm", "end", "property", "exports", ";", "read",
        "x", "1.5", "#13", "$1F", " ", "\t"}},
      {"cpp", Factory<TCodeCppHighlighter>(),
       {"/*", "*/", "//", "\"", "'", "\\", "#", "asm", "{", "}", ";", "0x1F", "x", " ", "\t"}},
      {"perl", Factory<TCodePerlHighlighter>(),
       {"#", "\"", "'", "\\", "$", "$_", "%", "x", "1.5", "..", "print", " ", "\t"}},
  };
  return cases;
}

// Kept out of HighlighterCases() because the contract test looks up each of those names in its own
// table, which has no "htmlpage" entry.
const THighlighterCase& HtmlPageCase() {
  static const THighlighterCase page = {
      "htmlpage", [] { return NewHtmlPageHighlighter(); },
      {"<script type=\"text/javascript\">", "<script language='JavaScript' src=\"a.js\">",
       "</script>", "<style type=\"text/css\">", "</style>", "<%", "%>", "<?php", "?>", "/*",
       "*/", "\"", "'", "<!--", "-->", "<p>", "&copy;", "$a", "x", " "}};
  return page;
}

}  // namespace hltest

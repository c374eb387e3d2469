/*
 * Keeps the register of highlighter classes, looked up by language name. HighlighterClasses
 * returns the one shared list, which is filled with the built-in languages on first use and can be
 * extended through Add.
 */
#include "editor/highlighters/highlighter_list.h"

#include "editor/highlighters/highlighter_cpp.h"
#include "editor/highlighters/highlighter_css.h"
#include "editor/highlighters/highlighter_general.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_java.h"
#include "editor/highlighters/highlighter_jscript.h"
#include "editor/highlighters/highlighter_pas.h"
#include "editor/highlighters/highlighter_perl.h"
#include "editor/highlighters/highlighter_php.h"
#include "editor/highlighters/highlighter_sql.h"
#include "editor/highlighters/highlighter_vbscript.h"
#include "platform/text/wintext.h"

const THighlighterClass* TCodeHighlighterList::FindByLanguage(
    std::string_view languageName) const {
  for (const THighlighterClass& entry : classes_)
    if (wintext::SameText(entry.languageName, languageName)) return &entry;
  // A null result means the language is not registered, which Add relies on. A pointer that is
  // found leads into classes_ itself, so do not keep it across changes to the list.
  return nullptr;
}

void TCodeHighlighterList::Add(THighlighterClass entry) {
  // The first entry for a language wins; a later one with the same name is dropped without notice.
  if (!FindByLanguage(entry.languageName)) classes_.push_back(std::move(entry));
}

TCodeHighlighterList& HighlighterClasses() {
  // The lambda runs once, on the first call, so the list is complete before a caller sees it.
  // Callers get a reference, so what one adds the others find too.
  static TCodeHighlighterList list = [] {
    TCodeHighlighterList classes;
    RegisterHighlighterClass<TCodeVBScriptHighlighter>(classes);
    RegisterHighlighterClass<TCodePasHighlighter>(classes);
    RegisterHighlighterClass<TCodeCppHighlighter>(classes);
    RegisterHighlighterClass<TCodeSQLHighlighter>(classes);
    RegisterHighlighterClass<TCodeCssHighlighter>(classes);
    RegisterHighlighterClass<TCodeJavaHighlighter>(classes);
    RegisterHighlighterClass<TCodePerlHighlighter>(classes);
    RegisterHighlighterClass<TCodeJScriptHighlighter>(classes);
    RegisterHighlighterClass<TCodeHTMLHighlighter>(classes);
    RegisterHighlighterClass<TCodePHPHighlighter>(classes);
    RegisterHighlighterClass<TCodeGeneralHighlighter>(classes);
    return classes;
  }();
  return list;
}

#include "shell/pages/pagehighlighters.h"

#include "editor/highlighters/highlighter_cpp.h"
#include "editor/highlighters/highlighter_css.h"
#include "editor/highlighters/highlighter_general.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_htmlpage.h"
#include "editor/highlighters/highlighter_java.h"
#include "editor/highlighters/highlighter_jscript.h"
#include "editor/highlighters/highlighter_multi.h"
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

TPageHighlighters::TPageHighlighters() {
  byLanguage_.push_back(Named<TCodeHTMLHighlighter>("HTMLhl"));
  byLanguage_.push_back(Named<TCodeCssHighlighter>("CSShl"));
  byLanguage_.push_back(Named<TCodeJScriptHighlighter>("JShl"));
  byLanguage_.push_back(Named<TCodeVBScriptHighlighter>("VBShl"));
  byLanguage_.push_back(Named<TCodePHPHighlighter>("PHPhl"));
  byLanguage_.push_back(Named<TCodePerlHighlighter>("Perlhl"));
  byLanguage_.push_back(Named<TCodeJavaHighlighter>("Javahl"));
  auto sql = std::make_unique<TCodeSQLHighlighter>();
  sql->setObjectName("SQLhl");
  sql->SetSQLDialect(sqlSybase);
  byLanguage_.push_back(std::move(sql));
  byLanguage_.push_back(Named<TCodeCppHighlighter>("Cpphl"));
  byLanguage_.push_back(Named<TCodePasHighlighter>("Pashl"));
  auto serverScript = std::make_unique<TCodeGeneralHighlighter>();
  TCodeGeneralHighlighter& general = *serverScript;
  serverScript_ = std::move(serverScript);
  multiHtml_ = std::make_unique<TCodeMultiHighlighter>();
  SetUpHtmlPageHighlighter(*multiHtml_, {byLanguage_[0].get(), byLanguage_[2].get(),
                                         byLanguage_[1].get(), &general, byLanguage_[4].get()});
}

// The page highlighter lets go of its parts before they are freed.
TPageHighlighters::~TPageHighlighters() { multiHtml_.reset(); }

TCodeCustomHighlighter* TPageHighlighters::ForLanguage(int index, bool multiHtml) const {
  if (index < 0 || index >= static_cast<int>(byLanguage_.size())) return nullptr;
  if (index == 0 && multiHtml) return multiHtml_.get();
  return byLanguage_[index].get();
}

int TPageHighlighters::LanguageOf(const TCodeCustomHighlighter* highlighter) const {
  if (!highlighter) return -1;
  if (highlighter == multiHtml_.get()) return 0;
  for (size_t i = 0; i < byLanguage_.size(); ++i)
    if (byLanguage_[i].get() == highlighter) return static_cast<int>(i);
  return -1;
}

#include "shell/pages/pagehighlighters.h"

#include "editor/highlighters/highlighter_general.h"
#include "editor/highlighters/highlighter_htmlpage.h"
#include "editor/highlighters/highlighter_languages.h"
#include "editor/highlighters/highlighter_multi.h"

TPageHighlighters::TPageHighlighters() {
  byLanguage_ = MakeLanguageHighlighters();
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

/*
 * Builds one highlighter per language up front and lends them out as raw pointers. The page
 * highlighter is put together from parts it does not own, so those parts must outlive it.
 */
#include "shell/pages/pagehighlighters.h"

#include "editor/highlighters/highlighter_general.h"
#include "editor/highlighters/highlighter_htmlpage.h"
#include "editor/highlighters/highlighter_languages.h"
#include "editor/highlighters/highlighter_multi.h"

TPageHighlighters::TPageHighlighters() {
  byLanguage_ = MakeLanguageHighlighters();
  serverScript_ = std::make_unique<TCodeGeneralHighlighter>();
  multiHtml_ = std::make_unique<TCodeMultiHighlighter>();
  SetUpHtmlPageHighlighter(*multiHtml_, {byLanguage_[0].get(), byLanguage_[2].get(),
                                         byLanguage_[1].get(), serverScript_.get(),
                                         byLanguage_[4].get()});
}

// The page highlighter lets go of its parts before they are freed.
TPageHighlighters::~TPageHighlighters() { multiHtml_.reset(); }

TCodeCustomHighlighter* TPageHighlighters::ForLanguage(int index, bool multiHtml) const {
  if (index < 0 || index >= static_cast<int>(byLanguage_.size())) return nullptr;
  // Only index 0 has a second highlighter; for the others the flag changes nothing.
  if (index == 0 && multiHtml) return multiHtml_.get();
  return byLanguage_[index].get();
}

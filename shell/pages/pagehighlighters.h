#pragma once
// The highlighters of the editor pages, one of each language, shared by every page.
#include <memory>
#include <vector>

class TCodeCustomHighlighter;
class TCodeGeneralHighlighter;
class TCodeMultiHighlighter;

class TPageHighlighters {
 public:
  TPageHighlighters();
  ~TPageHighlighters();

  // The highlighter of a language index (-1 and indexes without one: none). HTML pages get the
  // multi-language highlighter when multiHtml is set.
  TCodeCustomHighlighter* ForLanguage(int index, bool multiHtml) const;

 private:
  std::vector<std::unique_ptr<TCodeCustomHighlighter>> byLanguage_;  // indexes 0..9
  std::unique_ptr<TCodeGeneralHighlighter> serverScript_;           // "EScriptHl"
  std::unique_ptr<TCodeMultiHighlighter> multiHtml_;                // "MultiHTML"
};

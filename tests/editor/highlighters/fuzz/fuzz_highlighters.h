#pragma once
// The highlighter each fuzzer scans with: a language class as it is, or one set up as the
// program uses it.
#include <memory>

#include "editor/highlighters/highlighter_general.h"
#include "editor/highlighters/highlighter_htmlpage.h"

template <class THighlighter>
std::unique_ptr<TCodeCustomHighlighter> MakeFuzzHighlighter() {
  return std::make_unique<THighlighter>();
}

// The HTML page highlighter with its blocks.
struct THtmlPageFuzz;
template <>
inline std::unique_ptr<TCodeCustomHighlighter> MakeFuzzHighlighter<THtmlPageFuzz>() {
  return NewHtmlPageHighlighter();
}

// The general highlighter with every comment style and preprocessor lines.
struct TGeneralFuzz;
template <>
inline std::unique_ptr<TCodeCustomHighlighter> MakeFuzzHighlighter<TGeneralFuzz>() {
  auto general = std::make_unique<TCodeGeneralHighlighter>();
  general->SetComments(csAnsiStyle | csPasStyle | csCStyle | csAsmStyle | csBasStyle |
                       csCPPStyle);
  general->SetDetectPreprocessor(true);
  general->SetKeyWords({"INCLUDE", "PRINT"});
  return general;
}

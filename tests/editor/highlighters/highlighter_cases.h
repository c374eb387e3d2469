#pragma once
// The highlighters under test, each with the pieces of its own syntax that random edits use.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/highlighters/highlighter.h"

namespace hltest {

struct THighlighterCase {
  std::string name;  // also the golden fixture's file name
  std::function<std::unique_ptr<TCodeCustomHighlighter>()> create;
  std::vector<std::string> pieces;
};

const std::vector<THighlighterCase>& HighlighterCases();
// The page highlighter of HTML pages with the highlighters it holds.
const THighlighterCase& HtmlPageCase();
// A general highlighter with the server-script settings.
std::unique_ptr<TCodeCustomHighlighter> ServerScriptHighlighter();

inline void PrintTo(const THighlighterCase& c, std::ostream* os) { *os << c.name; }

}  // namespace hltest

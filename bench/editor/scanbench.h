#pragma once
// The range scan of a loaded editor with a highlighter beside a plain byte scan of the same text
// (one pass classifying every byte as a tokenizer's first step would), in turns, warm. A row
// prints both speeds and the ratio of times; the goal is the editor's speed in MB/s.
#include <string>

class TCodeCustomHighlighter;

namespace scanbench {

void CompareScan(const std::string& what, const std::string& text,
                 TCodeCustomHighlighter& highlighter, double goalMBps);

}  // namespace scanbench

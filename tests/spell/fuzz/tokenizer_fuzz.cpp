// Random text through the tokenizer with every ignore rule on: each word found moves the cursor
// on, and the end of the text is reached.
#include <cstddef>
#include <cstdint>
#include <string>

#include "spell/checker/spellcheckerbase.h"
#include "spell/parsers/stringparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  TSpellCheckerBase checker;
  checker.SetOptions(static_cast<TSpellOptions>(0x7FFF));
  checker.ParsingEngine().SetFrenchApostrophes(size % 2 == 1);
  TStringParser parser;
  parser.Initialize(&text);
  TMainParsingEngine& engine = checker.ParsingEngine();
  engine.Initialize(&parser, chkWholeText);
  int last = 0;
  for (std::string w = engine.NextWord(); !w.empty(); w = engine.NextWord()) {
    int x = 0, y = 0;
    parser.GetPosition(x, y);
    if (x <= last || static_cast<size_t>(x) > size + 1) __builtin_trap();
    last = x;
    checker.IsWordCorrect(w);
  }
  return 0;
}

// Compiles a UTF-8 word list (one word a line) into a main dictionary file:
//   bp_dictc <list> <output.adm> <language id> [title]
// Words with characters outside Windows-1251 are dropped.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "spell/dictionaries/dictionarycompiler.h"
#include "spell/dictionaries/wordlist.h"

// Exits with 2 for missing arguments and 1 when reading, compiling or writing fails.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: bp_dictc <list> <output.adm> <language id> [title]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "bp_dictc: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> words = WordsOfUtf8List(text.str());
  // Base 0 takes the radix from the prefix: "0x419" and "1049" both give 1049, while a leading 0
  // means octal.
  int32_t language = static_cast<int32_t>(std::strtol(argv[3], nullptr, 0));
  std::string title = argc > 4 ? argv[4] : "";
  TCompiledDictionary compiled;
  std::string error;
  if (!CompileMainDictionary(std::move(words), language, title, compiled, error)) {
    std::cerr << "bp_dictc: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  // The bytes go to a neighbouring file first, and the rename puts it in place only once complete,
  // so a failed write leaves an earlier output untouched.
  std::string tmp = std::string(argv[2]) + ".tmp";
  std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
  out.write(compiled.bytes.data(), static_cast<std::streamsize>(compiled.bytes.size()));
  // Closing flushes the buffer, so a full disk may show only here; the check must come after it.
  out.close();
  if (!out || std::rename(tmp.c_str(), argv[2]) != 0) {
    std::cerr << "bp_dictc: cannot write " << argv[2] << "\n";
    return 1;
  }
  std::cout << argv[2] << ": " << compiled.wordCount << " words, " << compiled.nodeCount
            << " nodes, " << compiled.bytes.size() << " bytes\n";
  return 0;
}

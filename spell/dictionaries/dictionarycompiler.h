#pragma once
// The dictionary compiler: a word list to a main dictionary file (.adm) of Windows-1251 words. The
// words
// become a minimal word graph; chains of single, unshared nodes that end no word are packed as
// inline letters of the node above them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TCompiledDictionary {
  std::string bytes;  // the file
  int32_t wordCount = 0;
  int32_t nodeCount = 0;
};

// False with a reason in `error` when the graph does not fit the file format (a reference or an
// offset beyond 20 bits). The list need not be sorted; empty and repeated words, and words with a
// character Windows-1251 lacks, are dropped.
bool CompileMainDictionary(std::vector<std::string> words, int32_t language, std::string_view title,
                           TCompiledDictionary& out, std::string& error);

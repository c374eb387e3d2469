// Mutates a compiled main dictionary (the input patches bytes after its header), then looks
// words up and walks it: every answer must come from inside the mapping.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "spell/dictionaries/dictionarycompiler.h"
#include "spell/dictionaries/maindictionary.h"
#include "spell/engine/phoneticsmap.h"
#include "tests/support/fuzz_folder.h"

namespace {

const std::vector<std::string> kWords = {"a",    "an",    "at",    "cat",   "catalog",
                                         "dog",  "dogs",  "door",  "doors", "phone",
                                         "fone", "phony", "photo", "x",     "zebra"};

const std::string& Compiled() {
  static const std::string bytes = [] {
    TCompiledDictionary out;
    std::string error;
    CompileMainDictionary(kWords, 0x0409, "fuzz", out, error);
    return out.bytes;
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzenv::OwnFolder folder("bpfuzz-adm-");
  static const std::string dir = files::FromNative(folder.Path()) + "\\";
  std::string file = Compiled();
  // Each three input bytes: an offset (two bytes) into the part after the header, and a value.
  const size_t body = file.size() - TMainDictionary::kHeaderSize;
  for (size_t i = 0; i + 3 <= size; i += 3)
    file[TMainDictionary::kHeaderSize + (data[i] | data[i + 1] << 8) % body] =
        static_cast<char>(data[i + 2]);
  if (size % 3 == 1) file.resize(TMainDictionary::kHeaderSize + data[size - 1] * 16);
  const std::string name = dir + "fuzz.adm";
  if (!WriteFileBytes(name, file)) __builtin_trap();
  TMainDictionary d;
  d.Open(name);
  for (const std::string& w : kWords) d.ContainsWord(w);
  d.ContainsWord("cata");
  d.ContainsWord(std::string(600, 'a'));
  static const TPhoneticsMap& map = *[] {
    auto* m = new TPhoneticsMap;
    m->SetLanguage(0x0409);
    return m;
  }();
  std::vector<std::string> results;
  d.PhoneticSuggest("phoen", map, results);
  d.PhoneticSuggest("doors", map, results);
  for (const std::string& r : results)
    if (r.size() > TMainDictionary::kWalkBufferLetters) __builtin_trap();
  return 0;
}

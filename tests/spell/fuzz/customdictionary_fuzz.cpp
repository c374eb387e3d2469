// Loads arbitrary bytes as a user dictionary file and uses it: a damaged file must fail to load
// and stay as it was; a loaded one answers lookups, takes words and saves.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/files.h"
#include "spell/dictionaries/banner.h"
#include "spell/dictionaries/customdictionary.h"
#include "tests/support/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzenv::OwnFolder folder("bpfuzz-adu-");
  static const std::string dir = files::FromNative(folder.Path()) + "\\";
  const std::string name = dir + "fuzz.adu";
  // An even first byte puts a good banner before the rest, so that the body gets read.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size > 0 && data[0] % 2 == 0)
    bytes = spellfile::UserBanner() + '\0' + '\x1A' + bytes.substr(1);
  if (!WriteFileBytes(name, bytes)) __builtin_trap();
  bool loaded = false;
  {
    TCustomDictionary d;
    if (d.SetFilename(name)) {
      d.SetLoaded(true);
      loaded = d.Loaded();
      for (int i = 0; i < d.GetIgnoreCount(); ++i) d.IsIgnored(d.GetIgnoreWord(i));
      for (int i = 0; i < d.GetExcludeCount(); ++i) d.RemoveExclude(d.GetExcludeWord(i));
      std::string replacement, word;
      for (int i = 0; i < d.GetAutoCorrectCount(); ++i) d.GetAutoCorrectPair(i, replacement, word);
      for (int i = 0; i < 70; ++i) d.AddIgnore("w" + std::to_string(i));
      d.AddAutoCorrect("teh", "the");
      d.RemoveIgnore("w3");
    }
  }
  std::string after;
  ReadFileBytes(name, after);
  if (!loaded && after != bytes) __builtin_trap();  // a file that failed to load is never written
  return 0;
}

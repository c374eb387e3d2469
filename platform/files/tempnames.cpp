#include "platform/files/tempnames.h"

#include <unordered_set>

#include "platform/core/random.h"
#include "platform/files/files.h"

std::string GetTempFolder() { return files::TempDir(); }

void RandomName(int count, std::string& name) {
  // Names handed out so far; a repeat is drawn again. Only a name space that is used up
  // (a handful of characters) can end the loop with a repeat.
  static std::unordered_set<std::string> issued;
  constexpr int kAttempts = 1000;
  std::string candidate;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    candidate = name;
    for (int i = 0; i < count; ++i)
      candidate += core::Random(3) == 0 ? static_cast<char>('0' + core::Random(10))
                                           : static_cast<char>('a' + core::Random(22));
    if (issued.insert(candidate).second) break;
  }
  name = candidate;
}

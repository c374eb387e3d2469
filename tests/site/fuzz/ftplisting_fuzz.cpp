// Server listing lines through the browser's line parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "site/browse/ftplisting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const auto entry = ParseListLine(line, 2024, 3, 15);
  if (entry && entry->Name.empty()) __builtin_trap();
  return 0;
}

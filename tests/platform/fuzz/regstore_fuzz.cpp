// Reads arbitrary bytes as the settings store's text form: what was read is written and reads
// back to the same tree, and the reading stays linear.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/settings/regstore.h"
#include "tests/support/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzenv::Repeated(data, size);
  fuzzenv::WithinBound(text.size(), [&] {
    regstore::Key read;
    regstore::Parse(text, read);
    const std::string written = regstore::Serialize(read);
    regstore::Key again;
    if (!regstore::Parse(written, again) || regstore::Serialize(again) != written) __builtin_trap();
  });
  return 0;
}

/*
 * Changes environment variables through an undo list: Set notes the present value before it
 * writes, and the destructor plays the notes back.
 */
#include "tests/support/scoped_env.h"

#include <cstdlib>

#include "tests/support/sanitized.h"

namespace testenv {

ScopedEnv::~ScopedEnv() {
  // Newest first, so a name set twice ends with its oldest value: A, then B, then A's predecessor.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second)
      setenv(it->first.c_str(), it->second->c_str(), 1);
    else
      unsetenv(it->first.c_str());
  }
}

void ScopedEnv::Set(const char* name, const char* value) {
  const char* old = std::getenv(name);
  saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

void KeepNoQuarantine([[maybe_unused]] ScopedEnv& env) {
#ifdef BP_ADDRESS_SANITIZER
  // Appended after the caller's own options, which stay in force.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string options =
      std::string(asan ? asan : "") + ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
  env.Set("ASAN_OPTIONS", options.c_str());
#endif
}

}  // namespace testenv

#pragma once
// Environment variables changed for a scope: each has its former value again (or is unset again)
// when the scope ends.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testenv {

class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv();
  // nullptr unsets it.
  void Set(const char* name, const char* value);

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// In a build with AddressSanitizer: processes started while env lives keep no freed memory in the
// sanitizer's quarantine, where it would stay resident and count as what they use.
void KeepNoQuarantine(ScopedEnv& env);

}  // namespace testenv

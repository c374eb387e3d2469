/*
 * Keeps one hint for the whole process, empty until the first Set.
 */
#include "platform/windows/apphint.h"

namespace apphint {
namespace {

std::string& Hint() {
  static std::string hint;
  return hint;
}

}  // namespace

const std::string& Get() { return Hint(); }
void Set(std::string_view hint) { Hint() = hint; }

}  // namespace apphint

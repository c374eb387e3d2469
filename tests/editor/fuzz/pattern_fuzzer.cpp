// Compiles a random expression with random modifiers and runs every search operation on a
// random text. Input: one modifier byte, the expression, a zero byte, the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor/pattern.h"

namespace {

// Short texts keep catastrophic backtracking of random expressions within the time limit.
constexpr std::size_t kMaxExpression = 48;
constexpr std::size_t kMaxText = 10;
constexpr int kMaxMatches = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t zero = rest.find('\0');
  const std::string_view expression = rest.substr(0, zero);
  const std::string_view text = zero == std::string_view::npos ? "" : rest.substr(zero + 1);
  if (expression.size() > kMaxExpression || text.size() > kMaxText) return 0;

  TPattern re;
  re.SetModifiers(data[0] & 63);
  if (data[0] & 64) re.SetLinePairedSeparator("");
  re.SetExpression(expression);
  try {
    int matches = 0;
    for (bool found = re.Exec(text); found && matches < kMaxMatches; found = re.ExecNext()) {
      ++matches;
      const int start = re.GetGroupStart(0), length = re.GetGroupLength(0);
      if (start < 1 || length < 0 || start + length > static_cast<int>(text.size()) + 1)
        __builtin_trap();
      for (int n = 1; n < TPattern::kGroupCount; ++n)
        if (re.GetGroupStart(n) > static_cast<int>(text.size()) + 1) __builtin_trap();
      re.ExpandReplacement(expression);
    }
    re.ReplaceAllMatches(text, expression, true);
  } catch (const EPattern&) {
  }
  return 0;
}

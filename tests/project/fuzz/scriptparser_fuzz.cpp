// Evaluates arbitrary lines with one evaluator, as a console run does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "project/script/scriptparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The evaluator outlives the loop, so whatever one line leaves in it is there for the next.
  parser script;
  size_t reported = 0;
  script.OnMessage = [&reported](const std::string& text) { reported += text.size(); };
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t total = 0;
  while (!input.empty()) {
    const size_t end = input.find('\n');
    TScriptValue result;
    // On the last line end is npos, and substr then takes all that remains.
    script.Evaluate(std::string(input.substr(0, end)), result);
    total += result.ToText().size() + script.GetCommand().size() +
             script.GetCommandArg().size() + script.GetTagParams().size();
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  // Folding the sizes into the return value keeps every result used.
  return total + reported == SIZE_MAX ? 1 : 0;
}

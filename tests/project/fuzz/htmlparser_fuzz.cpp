// Tokenizes arbitrary bytes and reads every item back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "project/html/htmlparser.h"
#include "project/html/htmlscan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  THTMLParser parser;
  size_t reported = 0;
  parser.OnError = [&reported](const std::string& message, const std::string& context) {
    reported += message.size() + context.size();
  };
  parser.SetBuffer(std::string(reinterpret_cast<const char*>(data), size));
  parser.Parse();
  const std::string& buffer = parser.Buffer();
  size_t total = 0;
  for (const auto& node : parser.Items()) {
    if (const auto* tag = dynamic_cast<const THTMLTag*>(node.get())) {
      total += tag->GetName().size() + tag->Whole.GetText().size();
      for (const THTMLParam& param : tag->Params)
        total += param.GetName().size() + param.GetValue().size() + param.Raw.GetText().size();
    } else if (const auto* script = dynamic_cast<const THTMLServerScript*>(node.get())) {
      // The block from its "<%" through its "%>" lies inside the buffer.
      if (script->Offset < 0 || script->Offset + script->Length + 4 > static_cast<int>(size) ||
          buffer.compare(script->Offset, 2, "<%") != 0)
        __builtin_trap();
    } else if (const auto* item = dynamic_cast<const THTMLItem*>(node.get())) {
      total += item->GetText().size();
    }
  }
  // The scanners on their own, from a position taken from the input.
  const int n = static_cast<int>(size);
  const int from = size > 0 ? data[0] % (n + 2) - 1 : 0;
  const char* bytes = buffer.data();
  total += FindTextNoCase("</script", bytes, n, from) + FindByteOutsideQuotes('>', bytes, n, from) +
           FindBlankOutsideQuotes(bytes, n, from) + SkipBlanks(bytes, n, from) +
           SkipBlanksBack(bytes, n, from);
  return total + reported == SIZE_MAX ? 1 : 0;
}

// Tokenizes arbitrary bytes and reads every item back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "project/html/htmlparser.h"
#include "project/html/htmlscan.h"

// The sizes are added up so that each name, value and text is really fetched; an item pointing
// outside the buffer then shows up as a bad read. The sum itself has no meaning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  THTMLParser parser;
  size_t reported = 0;
  // Has to be set before Parse for errors to be counted; the message and context are read as well.
  parser.OnError = [&reported](const std::string& message, const std::string& context) {
    reported += message.size() + context.size();
  };
  parser.SetBuffer(std::string(reinterpret_cast<const char*>(data), size));
  parser.Parse();
  const std::string& buffer = parser.Buffer();
  size_t total = 0;
  for (const THTMLItem& item : parser.Items()) {
    if (item.Kind == THTMLItemKind::Tag) {
      const THTMLTag tag = item.Tag();
      total += tag.GetName().size() + tag.Whole.GetText().size();
      for (const THTMLParam& param : tag.Params)
        total += param.GetName().size() + param.GetValue().size() + param.Raw.GetText().size();
    } else if (item.Kind == THTMLItemKind::ServerScript) {
      // The block from its "<%" through its "%>" lies inside the buffer.
      if (item.Offset < 0 || item.Offset + item.Length + 4 > static_cast<int>(size) ||
          buffer.compare(item.Offset, 2, "<%") != 0)
        __builtin_trap();
    } else {
      total += item.GetText().size();
    }
  }
  // The scanners on their own, from a position taken from the input.
  const int n = static_cast<int>(size);
  // Gives a start from -1 to n, so positions just before and just at the end are tried too. With n
  // = 5 and a first byte of 200, 200 % 7 - 1 is 3; empty input starts at 0.
  const int from = size > 0 ? data[0] % (n + 2) - 1 : 0;
  const char* bytes = buffer.data();
  total += FindTextNoCase("</script", bytes, n, from) + FindByteOutsideQuotes('>', bytes, n, from) +
           FindBlankOutsideQuotes(bytes, n, from) + SkipBlanks(bytes, n, from) +
           SkipBlanksBack(bytes, n, from);
  // Using the sum in the result keeps the calls above from being dropped as unused.
  return total + reported == SIZE_MAX ? 1 : 0;
}

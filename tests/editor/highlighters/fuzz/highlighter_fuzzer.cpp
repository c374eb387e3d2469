// Scans random lines with one highlighter (BP_FUZZ_HIGHLIGHTER), carrying the range from line to
// line. Input: one byte choosing the start (reset state or a range value in the low four bits)
// and, for SQL and Pascal, the dialect (the high four bits), then lines separated by LF. Every
// line must scan into contiguous tokens that cover it exactly, never with two empty tokens in a
// row, and scanning it again from the same state must give the same tokens and range.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/highlighters/highlighter_cpp.h"
#include "editor/highlighters/highlighter_css.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_java.h"
#include "editor/highlighters/highlighter_jscript.h"
#include "editor/highlighters/highlighter_pas.h"
#include "editor/highlighters/highlighter_perl.h"
#include "editor/highlighters/highlighter_php.h"
#include "editor/highlighters/highlighter_sql.h"
#include "editor/highlighters/highlighter_vbscript.h"
#include "tests/editor/highlighters/fuzz/fuzz_highlighters.h"

namespace {

struct TScan {
  std::vector<std::pair<int, int>> tokens;  // start, kind
  TRangeState end;
  bool operator==(const TScan&) const = default;
};

TScan ScanChecked(TCodeCustomHighlighter& highlighter, const char* line, int index) {
  const int size = static_cast<int>(std::strlen(line));
  TScan scan;
  int expectedStart = 0;
  bool lastEmpty = false;
  highlighter.BeginLine(line, index);
  while (!highlighter.AtLineEnd()) {
    const int start = highlighter.GetTokenStart();
    const int length = static_cast<int>(highlighter.GetTokenText().size());
    if (start != expectedStart || start + length > size) __builtin_trap();
    if (length == 0 && lastEmpty) __builtin_trap();
    if (highlighter.GetTokenText().data() != line + start) __builtin_trap();
    lastEmpty = length == 0;
    expectedStart = start + length;
    scan.tokens.emplace_back(start, highlighter.GetTokenKindCode());
    highlighter.GetTokenStyle();
    highlighter.ScanNextToken();
  }
  if (expectedStart != size ||
      highlighter.GetTokenStart() != expectedStart)
    __builtin_trap();
  scan.end = highlighter.GetRange();
  return scan;
}

void Configure(TCodeSQLHighlighter& sql, int choice) {
  sql.SetSQLDialect(static_cast<TSQLDialect>(choice % kSQLDialectCount));
}
void Configure(TCodePasHighlighter& pas, int choice) {
  pas.SetDelphiVersion(static_cast<TDelphiVersion>(choice % (dvDelphi2005 + 1)));
  pas.SetPackageSource(choice & 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 4096) return 0;
  const auto owned = MakeFuzzHighlighter<BP_FUZZ_HIGHLIGHTER>();
  TCodeCustomHighlighter& highlighter = *owned;
  // Options of a highlighter chosen by the high bits of the first byte.
  if (auto* sql = dynamic_cast<TCodeSQLHighlighter*>(&highlighter)) Configure(*sql, data[0] >> 4);
  if (auto* pas = dynamic_cast<TCodePasHighlighter*>(&highlighter)) Configure(*pas, data[0] >> 4);
  if (data[0] == 0xFF)
    highlighter.ResetRange();
  else
    highlighter.SetRange(data[0] & 15);
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  int index = 0;
  for (;;) {
    const size_t end = rest.find('\n');
    // Lines end at their first zero byte, as the editor's lines do. The copy is exactly as long
    // as the line and its zero, so that a read past the zero is caught.
    std::string_view text = rest.substr(0, end);
    text = text.substr(0, text.find('\0'));
    std::unique_ptr<char[]> line(new char[text.size() + 1]);
    std::memcpy(line.get(), text.data(), text.size());
    line[text.size()] = 0;
    const TRangeState start = highlighter.GetRange();
    const TScan first = ScanChecked(highlighter, line.get(), index);
    highlighter.SetRange(start);
    if (!(ScanChecked(highlighter, line.get(), index) == first)) __builtin_trap();
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
    ++index;
  }
  return 0;
}

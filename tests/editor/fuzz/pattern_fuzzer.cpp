// Compiles a random expression with random modifiers and runs every search operation and a
// replacement template on a random text, which may be repeated to some kilobytes.
//
// Input: a modifier byte, a repeat byte, the expression, a zero byte, the template, a zero byte,
// the text. Bytes 1 to 15 of the expression stand for pieces of syntax that random bytes rarely
// spell: \Z, \x escapes, Cyrillic ranges, line breaks, lazy classes, back-references.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/search/pattern.h"

namespace {

constexpr std::size_t kMaxExpression = 512;
constexpr std::size_t kMaxText = 8192;
constexpr int kMaxMatches = 64;
// The time bound: an attempt at one start position takes at most this many steps, so a search
// of the whole text takes at most its length times as many, however the expression backtracks.
constexpr std::int64_t kStepBudget = 2000;

constexpr std::string_view kTokens[] = {"\\Z",         "\\x41",       "\\x{e0}", "[\xE0-\xFF]",
                                        "[\xC0-\xDF]", "[\xE0-\xDF]", "\\r\\n",  "[\\s\\S]*?",
                                        "(a|b)",       "\\1",         "(?i)",    "(?-s)",
                                        "(?m)",        "\xB8\xA8",    "{2,}?"};

std::string ExpandTokens(std::string_view raw) {
  std::string out;
  for (char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 1 && byte <= std::size(kTokens))
      out += kTokens[byte - 1];
    else
      out += c;
  }
  return out;
}

// Splits off the text up to the next zero byte.
std::string_view Take(std::string_view& rest) {
  const std::size_t zero = rest.find('\0');
  const std::string_view part = rest.substr(0, zero);
  rest = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
  return part;
}

// Errors that only a corrupt program can raise.
bool IsInternalError(int code) {
  return code == 1000 || code == 1001 || code == 1002 || code == 1015;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::string_view rawExpression = Take(rest);
  const std::string_view tmpl = Take(rest);
  if (rawExpression.size() > kMaxExpression || rest.size() * (data[1] + 1u) > kMaxText) return 0;
  std::string text;
  for (int n = 0; n <= data[1]; ++n) text += rest;

  TPattern re;
  re.SetModifiers(data[0] & 63);
  if (data[0] & 64) re.SetLinePairedSeparator("");
  re.SetStepBudget(kStepBudget);
  re.SetExpression(ExpandTokens(rawExpression));
  try {
    int matches = 0;
    for (bool found = re.Exec(text); found && matches < kMaxMatches; found = re.ExecNext()) {
      ++matches;
      const int start = re.GetGroupStart(0), length = re.GetGroupLength(0);
      if (start < 1 || length < 0 || start + length > static_cast<int>(text.size()) + 1)
        __builtin_trap();
      for (int n = 1; n < TPattern::kGroupCount; ++n)
        if (re.GetGroupStart(n) + re.GetGroupLength(n) > static_cast<int>(text.size()) + 1)
          __builtin_trap();
      re.ExpandReplacement(tmpl);
    }
    re.ReplaceAllMatches(text, tmpl, true);
  } catch (const EPattern& e) {
    if (IsInternalError(e.ErrorNumber())) __builtin_trap();
  }
  return 0;
}

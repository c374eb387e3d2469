// Random expressions from the syntax both engines share must find the same matches as PCRE2
// (interpreter) on random texts: same start, length and group positions of every match.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/pattern.h"

namespace {

// The alphabet of texts: no carriage return and no vertical tab, where the engines' line and
// space rules differ on purpose.
constexpr std::string_view kTextChars = "abcA1 _\n";
// No digits: a digit after a back-reference would extend its number for PCRE2.
constexpr std::string_view kLiteralChars = "abcA _";

class ExpressionGenerator {
 public:
  explicit ExpressionGenerator(unsigned seed) : rng_(seed) {}

  std::string Next() {
    groups_ = 0;
    closedGroups_.clear();
    static const char* const kPrefixes[] = {"", "", "", "", "(?i)", "(?m)", "(?-s)", "(?im)"};
    return kPrefixes[Pick(8)] + Alternatives(0);
  }

  std::string Text() {
    std::string text;
    for (int n = Pick(13); n > 0; --n) text += kTextChars[Pick(kTextChars.size())];
    return text;
  }

 private:
  int Pick(std::size_t n) { return static_cast<int>(rng_() % n); }

  std::string Alternatives(int depth) {
    std::string out = Sequence(depth);
    for (int n = Pick(4) == 0 ? 1 + Pick(2) : 0; n > 0; --n) out += "|" + Sequence(depth);
    return out;
  }

  std::string Sequence(int depth) {
    std::string out;
    for (int n = 1 + Pick(3); n > 0; --n) out += Piece(depth);
    return out;
  }

  std::string Piece(int depth) {
    std::string atom = Atom(depth);
    static const char* const kQuantifiers[] = {"*", "+", "?", "{2}", "{1,}", "{0,2}", "{1,3}"};
    if (Pick(5) < 3) return atom;
    std::string out = atom + kQuantifiers[Pick(7)];
    if (Pick(3) == 0) out += "?";
    return out;
  }

  std::string Atom(int depth) {
    switch (Pick(12)) {
      case 0:
      case 1:
      case 2: return std::string(1, kLiteralChars[Pick(kLiteralChars.size())]);
      case 3: return std::string(1, kLiteralChars[Pick(3)]) + kLiteralChars[Pick(3)];
      case 4: {
        static const char* const kEscapes[] = {"\\d", "\\D", "\\w", "\\W", "\\s", "\\S", "."};
        return kEscapes[Pick(7)];
      }
      case 5: {
        static const char* const kAnchors[] = {"^", "$", "\\b", "\\B", "\\A"};
        return kAnchors[Pick(5)];
      }
      case 6:
      case 7: return Class();
      case 8:
        // Back-references outside groups only: inside a repetition one to a group that matched
        // the empty text would repeat without end, which PCRE2 stops and this engine reports.
        if (depth == 0 && !closedGroups_.empty())
          return "\\" + std::to_string(closedGroups_[Pick(closedGroups_.size())]);
        [[fallthrough]];
      default: {
        if (depth >= 3 || groups_ >= 9) return std::string(1, kLiteralChars[Pick(3)]);
        const int number = ++groups_;
        std::string inner = Alternatives(depth + 1);
        closedGroups_.push_back(number);
        return "(" + inner + ")";
      }
    }
  }

  std::string Class() {
    static const char* const kItems[] = {"a", "b", "c", "A", "1", " ", "_", "a-c", "\\d", "\\w",
                                         "\\s", "\\-", "\\n"};
    std::string out = Pick(3) == 0 ? "[^" : "[";
    for (int n = 1 + Pick(3); n > 0; --n) out += kItems[Pick(13)];
    return out + "]";
  }

  std::mt19937 rng_;
  int groups_ = 0;
  std::vector<int> closedGroups_;
};

struct Found {
  std::vector<std::vector<int>> matches;  // per match: start and end of every group, -1 unset
  bool complete = true;                   // false when PCRE2 hit its match limit
  friend bool operator==(const Found& a, const Found& b) { return a.matches == b.matches; }
};

std::string Describe(const Found& found) {
  std::string out;
  for (const auto& groups : found.matches) {
    out += "{";
    for (int v : groups) out += std::to_string(v) + ",";
    out += "} ";
  }
  return out;
}

// Every match found from offset 0, the next search starting at the end of each match, one
// character further after an empty one.
Found OurMatches(TPattern& re, const std::string& text, int groupCount) {
  Found found;
  for (bool ok = re.Exec(text); ok; ok = re.ExecNext()) {
    std::vector<int> groups;
    for (int n = 0; n <= groupCount; ++n) {
      int start = re.GetGroupStart(n);
      groups.push_back(start < 0 ? -1 : start - 1);
      groups.push_back(start < 0 ? -1 : start - 1 + re.GetGroupLength(n));
    }
    found.matches.push_back(groups);
  }
  return found;
}

Found PcreMatches(pcre2_code* code, const std::string& text, int groupCount) {
  Found found;
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
      pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  PCRE2_SIZE offset = 0;
  while (offset <= text.size()) {
    int rc = pcre2_match(code, subject, text.size(), offset, 0, data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) {
      found.complete = false;
      break;
    }
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
    std::vector<int> groups;
    for (int n = 0; n <= groupCount; ++n) {
      bool set = n < rc && ov[2 * n] != PCRE2_UNSET;
      groups.push_back(set ? static_cast<int>(ov[2 * n]) : -1);
      groups.push_back(set ? static_cast<int>(ov[2 * n + 1]) : -1);
    }
    found.matches.push_back(groups);
    offset = ov[1] + (ov[1] == ov[0] ? 1 : 0);
  }
  return found;
}

}  // namespace

TEST(PatternPcre, RandomExpressionsAgreeOnEveryMatch) {
  constexpr int kExpressions = 4000;
  constexpr int kTextsPerExpression = 12;
  ExpressionGenerator gen(20240611);
  int compared = 0;
  int failures = 0;
  for (int i = 0; i < kExpressions && failures < 10; ++i) {
    const std::string expression = gen.Next();
    TPattern re;
    re.SetExpression(expression);
    try {
      re.Compile();
    } catch (const EPattern&) {
      continue;  // outside our syntax, such as a repeated group that can match nothing
    }
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()), expression.size(),
                      PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY | PCRE2_ALT_CIRCUMFLEX, &error,
                      &errorOffset, nullptr),
        &pcre2_code_free);
    if (!code) continue;
    std::uint32_t captureCount = 0;
    pcre2_pattern_info(code.get(), PCRE2_INFO_CAPTURECOUNT, &captureCount);
    for (int t = 0; t < kTextsPerExpression; ++t) {
      const std::string text = gen.Text();
      Found pcre = PcreMatches(code.get(), text, static_cast<int>(captureCount));
      if (!pcre.complete) continue;
      Found ours = OurMatches(re, text, static_cast<int>(captureCount));
      ++compared;
      if (!(ours == pcre)) {
        ++failures;
        ADD_FAILURE() << "expression \"" << expression << "\" on \"" << text << "\"\n ours: "
                      << Describe(ours) << "\n pcre: " << Describe(pcre);
      }
    }
  }
  // Most random expressions are in the shared syntax.
  EXPECT_GT(compared, kExpressions * kTextsPerExpression / 2);
}

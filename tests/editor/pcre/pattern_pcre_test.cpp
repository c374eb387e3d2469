// Random expressions from the syntax both engines share must find the same matches as PCRE2
// (interpreter) on random texts: same start, length and group positions of every match, and the
// same text after replacing every match through a template. Texts hold CR, CR LF and Cyrillic
// letters (UTF-8: PCRE2 runs in its UTF and Unicode-property mode), and some are kilobytes long.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <gtest/gtest.h>
#include <pcre2.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/search/pattern.h"
#include "tests/editor/pcre/pattern_generator.h"

namespace {

// Both engines give up on runaway backtracking; TPattern's steps are finer than PCRE2's calls.
constexpr std::uint32_t kPcreMatchLimit = 100'000;
constexpr std::int64_t kOurStepBudget = 2'000'000;

using patterndiff::Pair;
using patterndiff::PatternGenerator;

struct Found {
  std::vector<std::vector<int>> matches;  // per match: start and end of every group, -1 unset
  std::string replaced;                   // the text with every match replaced
  bool complete = true;                   // false when an engine gave up
  friend bool operator==(const Found& a, const Found& b) {
    return a.matches == b.matches && a.replaced == b.replaced;
  }
};

// Control characters and bytes above 127 as \xNN, at most 200 characters.
std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text.substr(0, 200)) {
    static const char* const kDigits = "0123456789abcdef";
    if (c >= 32 && c < 127)
      out += static_cast<char>(c);
    else
      out += std::string("\\x") + kDigits[c >> 4] + kDigits[c & 15];
  }
  return text.size() > 200 ? out + "..." : out;
}

// The first match where the engines differ, or the texts after replacing.
std::string Difference(const Found& ours, const Found& theirs) {
  auto describe = [](const std::vector<std::vector<int>>& matches, std::size_t i) {
    if (i >= matches.size()) return std::string("none");
    std::string out = "{";
    for (int v : matches[i]) out += std::to_string(v) + ",";
    return out + "}";
  };
  for (std::size_t i = 0; i < std::max(ours.matches.size(), theirs.matches.size()); ++i)
    if (i >= ours.matches.size() || i >= theirs.matches.size() ||
        ours.matches[i] != theirs.matches[i])
      return "match " + std::to_string(i) + ": ours " + describe(ours.matches, i) + ", pcre " +
             describe(theirs.matches, i);
  const auto diverge = std::mismatch(ours.replaced.begin(), ours.replaced.end(),
                                     theirs.replaced.begin(), theirs.replaced.end());
  const std::size_t at = diverge.first - ours.replaced.begin(), from = at < 20 ? 0 : at - 20;
  return "replaced, from " + std::to_string(from) + ": ours \"" +
         Printable(ours.replaced.substr(from, 60)) + "\"\n pcre \"" +
         Printable(theirs.replaced.substr(from, 60)) + "\"";
}

// Every match found from offset 0, the next search starting at the end of each match, one
// character further after an empty one.
Found OurMatches(TPattern& re, const std::string& text, const std::string& tmpl, int groupCount) {
  Found found;
  try {
    for (bool ok = re.Exec(text); ok; ok = re.ExecNext()) {
      std::vector<int> groups;
      for (int n = 0; n <= groupCount; ++n) {
        int start = re.GetGroupStart(n);
        groups.push_back(start < 0 ? -1 : start - 1);
        groups.push_back(start < 0 ? -1 : start - 1 + re.GetGroupLength(n));
      }
      found.matches.push_back(groups);
    }
    found.replaced = re.ReplaceAllMatches(text, tmpl, true);
  } catch (const EPattern& e) {
    if (e.ErrorNumber() != TPattern::kStepBudgetError) throw;
    found.complete = false;
  }
  return found;
}

class Pcre2 {
 public:
  Pcre2() {
    compileContext_.reset(pcre2_compile_context_create(nullptr));
    matchContext_.reset(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(matchContext_.get(), kPcreMatchLimit);
  }

  // Compiles the expression; false when PCRE2 refuses it. Line breaks are CR, LF and CR LF, as
  // for TPattern, when lines matter; else LF alone, so that PCRE2 tries the position inside a
  // CR LF as TPattern does.
  bool Compile(const std::string& expression, bool lineSensitive) {
    pcre2_set_newline(compileContext_.get(),
                      lineSensitive ? PCRE2_NEWLINE_ANYCRLF : PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    code_.reset(pcre2_compile(
        reinterpret_cast<PCRE2_SPTR>(expression.data()), expression.size(),
        PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY | PCRE2_ALT_CIRCUMFLEX | PCRE2_UTF | PCRE2_UCP, &error,
        &errorOffset, compileContext_.get()));
    if (!code_) return false;
    data_.reset(pcre2_match_data_create_from_pattern(code_.get(), nullptr));
    return true;
  }

  int GroupCount() const {
    std::uint32_t count = 0;
    pcre2_pattern_info(code_.get(), PCRE2_INFO_CAPTURECOUNT, &count);
    return static_cast<int>(count);
  }

  Found Matches(const std::string& text, const std::string& tmpl) {
    Found found;
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    PCRE2_SIZE offset = 0, last = 0;
    while (offset <= text.size()) {
      int rc = pcre2_match(code_.get(), subject, text.size(), offset, 0, data_.get(),
                           matchContext_.get());
      if (rc == PCRE2_ERROR_NOMATCH) break;
      if (rc < 0) {
        found.complete = false;
        break;
      }
      const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data_.get());
      std::vector<int> groups;
      for (int n = 0; n <= GroupCount(); ++n) {
        bool set = n < rc && ov[2 * n] != PCRE2_UNSET;
        groups.push_back(set ? static_cast<int>(ov[2 * n]) : -1);
        groups.push_back(set ? static_cast<int>(ov[2 * n + 1]) : -1);
      }
      found.matches.push_back(groups);
      found.replaced.append(text, last, ov[0] - last);
      found.replaced += Replacement(subject, text.size(), tmpl);
      last = ov[1];
      // After an empty match the next search starts a character further.
      offset = ov[1];
      if (ov[1] == ov[0]) {
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
          ++offset;
      }
    }
    found.replaced.append(text, last);
    return found;
  }

 private:
  // The template expanded for the match in the match data.
  std::string Replacement(PCRE2_SPTR subject, std::size_t length, const std::string& tmpl) {
    std::string out(256, '\0');
    for (;;) {
      PCRE2_SIZE size = out.size();
      const int rc =
          pcre2_substitute(code_.get(), subject, length, 0,
                           PCRE2_SUBSTITUTE_MATCHED | PCRE2_SUBSTITUTE_REPLACEMENT_ONLY |
                               PCRE2_SUBSTITUTE_UNSET_EMPTY | PCRE2_SUBSTITUTE_UNKNOWN_UNSET |
                               PCRE2_SUBSTITUTE_OVERFLOW_LENGTH,
                           data_.get(), nullptr, reinterpret_cast<PCRE2_SPTR>(tmpl.data()),
                           tmpl.size(), reinterpret_cast<PCRE2_UCHAR*>(out.data()), &size);
      if (rc == PCRE2_ERROR_NOMEMORY) {
        out.resize(size);  // the length needed
        continue;
      }
      if (rc < 0) return "<substitute error " + std::to_string(rc) + ">";
      out.resize(size);
      return out;
    }
  }

  std::unique_ptr<pcre2_compile_context, decltype(&pcre2_compile_context_free)> compileContext_{
      nullptr, &pcre2_compile_context_free};
  std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> matchContext_{
      nullptr, &pcre2_match_context_free};
  std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code_{nullptr, &pcre2_code_free};
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data_{nullptr,
                                                                            &pcre2_match_data_free};
};

struct Tally {
  int compared = 0;    // texts both engines searched to the end
  int longTexts = 0;   // of them a kilobyte long or more
  int overBudget = 0;  // texts TPattern gave up on within its step budget
};

// Runs `expressions` random expressions from `next`, each on kTextsPerExpression texts from
// `text`, through both engines; each difference fails the test, up to ten.
template <typename NextExpression, typename NextText>
Tally CompareOnRandomTexts(int expressions, NextExpression next, NextText text,
                           PatternGenerator& gen) {
  constexpr int kTextsPerExpression = 12;
  Pcre2 pcre;
  Tally tally;
  int failures = 0;
  for (int i = 0; i < expressions && failures < 10; ++i) {
    const Pair expression = next();
    TPattern re;
    re.SetExpression(expression.ours);
    re.SetStepBudget(kOurStepBudget);
    try {
      re.Compile();
    } catch (const EPattern&) {
      continue;  // outside our syntax, such as a repeated group that can match nothing
    }
    if (!pcre.Compile(expression.pcre, gen.LineSensitive())) continue;
    for (int t = 0; t < kTextsPerExpression; ++t) {
      const std::string subject = text();
      const Pair tmpl = gen.Template();
      Found theirs = pcre.Matches(subject, tmpl.pcre);
      if (!theirs.complete) continue;
      Found ours = OurMatches(re, subject, tmpl.ours, pcre.GroupCount());
      if (!ours.complete) {
        // PCRE2 finished where TPattern's step budget ran out: nothing to compare.
        ++tally.overBudget;
        continue;
      }
      ++tally.compared;
      tally.longTexts += subject.size() >= 1000;
      if (!(ours == theirs)) {
        ++failures;
        ADD_FAILURE() << "expression \"" << Printable(expression.ours) << "\" (PCRE2 \""
                      << Printable(expression.pcre) << "\") on \"" << Printable(subject)
                      << "\" with \"" << tmpl.ours << "\"\n " << Difference(ours, theirs);
      }
    }
  }
  ::testing::Test::RecordProperty("compared", tally.compared);
  ::testing::Test::RecordProperty("long_texts", tally.longTexts);
  ::testing::Test::RecordProperty("over_budget", tally.overBudget);
  return tally;
}

}  // namespace

TEST(PatternPcre, RandomExpressionsAgreeOnEveryMatchAndReplacement) {
  constexpr int kExpressions = 4000;
  PatternGenerator gen(20240611);
  const Tally tally = CompareOnRandomTexts(
      kExpressions, [&] { return gen.Next(); }, [&] { return gen.Text(); }, gen);
  // Most random expressions are in the shared syntax.
  EXPECT_GT(tally.compared, kExpressions * 12 / 2);
  EXPECT_GT(tally.longTexts, tally.compared / 40);
  EXPECT_LT(tally.overBudget, tally.compared / 200);
}

// Expressions around a literal that every match, or only some, must hold (in groups,
// alternations, repetitions, caseless Cyrillic), on texts that hold it at the very end, only at
// the start, inside, or nowhere: the searches that skip places by the literal find what PCRE2
// finds.
TEST(PatternPcre, ExpressionsAroundALiteralAgree) {
  constexpr int kExpressions = 3000;
  PatternGenerator gen(52);
  const Tally tally = CompareOnRandomTexts(
      kExpressions, [&] { return gen.NextWithLiteral(); }, [&] { return gen.TextAroundLiteral(); },
      gen);
  EXPECT_GT(tally.compared, kExpressions * 12 / 2);
  EXPECT_GT(tally.longTexts, tally.compared / 40);
  EXPECT_LT(tally.overBudget, tally.compared / 200);
}

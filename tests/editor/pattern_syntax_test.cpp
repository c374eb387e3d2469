/*
 * Checks the expression syntax from two sides. Most tests run a pattern on a text and compare the
 * first match, written by FirstMatch as position and text. The others call CompilePattern and look
 * into the program: its node kinds, and the facts a search can use to skip hopeless positions,
 * such as first characters, shortest length and required literals. A few set word lists, case
 * functions or modifiers on TPattern itself, before they give it an expression.
 */
#include <gtest/gtest.h>

#include "editor/search/pattern_program.h"
#include "platform/text/utf8chars.h"
#include "tests/editor/pattern_test_util.h"

using patterntest::FirstMatch;

namespace {

// Positions count bytes from 1, so an empty match at the start of the text is "1:" with nothing
// after it.
struct SyntaxCase {
  const char* pattern;
  const char* input;
  const char* expected;  // "pos:text" of the first match, or "none"
};

void RunTable(std::initializer_list<SyntaxCase> cases) {
  // FirstMatch builds a new TPattern for each case, so no modifier or group carries over to the
  // next. A failure is reported at this one place, and only the message tells which case it was.
  for (const SyntaxCase& c : cases)
    EXPECT_EQ(FirstMatch(c.pattern, c.input), c.expected) << c.pattern << " on " << c.input;
}

}  // namespace

TEST(PatternSyntax, LiteralsAlternativesAndGroups) {
  // Alternatives are tried in order and the first that lets the rest match wins: in
  // "(a|ab)(c|bcd)" on "abcd" the first group keeps "a", and "bcd" takes the rest.
  RunTable({
      {"abc", "xxabcxx", "3:abc"},
      {"abc*", "abccc", "1:abccc"},  // the star takes the last character only
      {"abc*", "xab", "2:ab"},
      {"abc+", "abab abcc", "6:abcc"},
      {"cat|dog", "hotdog", "4:dog"},
      {"a|", "b", "1:"},
      {"|a", "a", "1:"},
      {"(ab)+", "xababx", "2:abab"},
      {"(a|ab)(c|bcd)", "abcd", "1:abcd"},
      {"x(a|b|c)*y", "xabcacy", "1:xabcacy"},
      {"}]", "a}]", "2:}]"},
      {"a(?#note)b", "ab", "1:ab"},
  });
}

TEST(PatternSyntax, Quantifiers) {
  // Braces that hold no valid count, or have nothing before them to repeat, are plain text:
  // "a{,2}" matches just those five characters. A repeated group may choose anew in each round:
  // "(a|ab){2}c" on "aabc" takes "a", then goes back from "a" to "ab" to reach the "c".
  RunTable({
      {"a*", "aaa", "1:aaa"},
      {"a*?b", "aab", "1:aab"},
      {"a+?", "aaa", "1:a"},
      {"a??", "a", "1:"},
      {"a?", "a", "1:a"},
      {"(ab)?c", "abc", "1:abc"},
      {"(ab)??c", "abc", "1:abc"},
      {"(ab)*?c", "ababc", "1:ababc"},
      {"(ab)+?", "abab", "1:ab"},
      {"a{2}", "aaa", "1:aa"},
      {"a{2,}", "aaaa", "1:aaaa"},
      {"a{2,}", "a", "none"},
      {"a{1,2}", "aaa", "1:aa"},
      {"a{2,}?", "aaaa", "1:aa"},
      {"a{0}b", "ab", "2:b"},
      {"(ab){2}", "ababab", "1:abab"},
      {"(ab){2,3}", "abababab", "1:ababab"},
      {"(ab){2,3}?", "ababab", "1:abab"},
      {"(a|ab){2}c", "aabc", "1:aabc"},
      {"a{x}", "a{x}", "1:a{x}"},
      {"a{,2}", "a{,2}", "1:a{,2}"},
      {"a{2", "a{2", "1:a{2"},
      {"{2}", "x{2}", "2:{2}"},
      {".*x", "axbxc", "1:axbx"},
      {".*?x", "axbxc", "1:ax"},
  });
}

TEST(PatternSyntax, AnyCharAndAnchors) {
  // By default the dot takes line breaks too. Without the m modifier "$" matches at the very end
  // only, not before a final line break, so "b$" fails on "ab\n"; "\A" and "\Z" ignore line breaks
  // even with m.
  RunTable({
      {"a.c", "a\nc", "1:a\nc"},
      {"(?-s)a.c", "a\nc", "none"},
      {"(?-s).", "\r\nx", "3:x"},
      {"^b", "ab", "none"},
      {"b$", "ab\n", "none"},
      {"b$", "ab", "2:b"},
      {"(?m)^b", "a\nb", "3:b"},
      {"(?m)a$", "a\nb", "1:a"},
      {"(?m)\\Ab", "a\nb", "none"},
      {"(?m)a\\Z", "a\nb", "none"},
      {"\\bfoo\\b", "afoo foo", "6:foo"},
      {"\\Boo", "foo", "2:oo"},
      {"\\b", "  ", "none"},
  });
}

TEST(PatternSyntax, ClassesAndEscapes) {
  // A hyphen is a plain character at either end of a class and before an escape such as "\d". A
  // back-reference to a group that took no part in the match fails instead of matching the empty
  // text, hence "none" for "(a)|\1b".
  RunTable({
      {"[abc]+", "xcabz", "2:cab"},
      {"[^abc]+", "abxyzc", "3:xyz"},
      {"[]a]+", "b]a]b", "2:]a]"},
      {"[^]a]+", "]a-b", "3:-b"},
      {"[a-c]+", "dabce", "2:abc"},
      {"[-a]+", "b-a", "2:-a"},
      {"[a-]+", "b-a", "2:-a"},
      {"[a\\-z]+", "b-az", "2:-az"},
      {"[a-\\d]+", "b-a5", "2:-a5"},
      {"[\\d]+", "ab12", "3:12"},
      {"[\\w.]+", "  a_1.b ", "3:a_1.b"},
      {"[\\D]+", "12ab3", "3:ab"},
      {"[\\x41-\\x43]+", "ABCD", "1:ABC"},
      {"[\\]]", "a]", "2:]"},
      {"\\d+", "ab123", "3:123"},
      {"\\D+", "12ab3", "3:ab"},
      {"\\s+", "a \t\r\n\fb", "2: \t\r\n\f"},
      {"\\S+", "  ab ", "3:ab"},
      {"\\w+", "  foo_1 ", "3:foo_1"},
      {"\\W+", "ab, c", "3:, "},
      {"\\x41\\x{42}\\x{9}", "AB\t", "1:AB\t"},
      {"\\a\\e\\f\\n\\r\\t", "\a\x1b\f\n\r\t", "1:\a\x1b\f\n\r\t"},
      {"\\.\\*\\\\", "a.*\\", "2:.*\\"},
      {"(a|b)\\1", "abba", "2:bb"},
      {"(a)|\\1b", "b", "none"},
  });
}

TEST(PatternSyntax, ModifiersAndExtendedSyntax) {
  // A modifier set inside a group ends with that group: in "(a(?i)b)c" the "c" stays
  // case-sensitive. With g off, plain quantifiers turn lazy, and one already marked "?" stays lazy
  // rather than turning greedy.
  RunTable({
      {"(?i)abc", "xABC", "2:ABC"},
      {"(a(?i)b)c", "aBc", "1:aBc"},
      {"(a(?i)b)c", "aBC", "none"},
      {"(?i)a(?-i)b", "Ab", "1:Ab"},
      {"(?i)a(?-i)b", "AB", "none"},
      {"(?i)(a)\\1", "aA", "1:aA"},
      {"(?i)[a-c]+", "xBcA", "2:BcA"},
      {"(?i)[^a]", "Ab", "2:b"},
      {"(?x) a b # comment\n c", "abc", "1:abc"},
      {"(?x)[ ]", "a b", "2: "},
      {"(?x)a\\ b", "a b", "1:a b"},
      {"(?-g)a+", "aaa", "1:a"},
      {"(?-g)a+?", "aaa", "1:a"},
      {"(?-g)(ab)*c", "ababc", "1:ababc"},
  });
}

// Positions are in bytes: a Cyrillic letter takes two.
TEST(PatternSyntax, CyrillicRangesAndCase) {
  // The letter "ё" lies outside "а-я" by code point, and only the r modifier, on by default, adds
  // it. The same modifier allows "а-Я", whose ends are in descending order, and makes it cover
  // both cases.
  RunTable({
      {"[а-я]+", "ЯЁёлка", "5:ёлка"},
      {"(?-r)[а-я]+", "ёлка", "3:лка"},
      {"[А-Я]+", "ёЁЛКА", "3:ЁЛКА"},
      {"(?-r)[А-Я]+", "ЁЛКА", "3:ЛКА"},
      {"[а-Я]+", "ЁлкаЯ!", "1:ЁлкаЯ"},
      {"(?i)привет", "ПРИВЕТ", "1:ПРИВЕТ"},
      {"(?i)ПРИВЕТ", "пРиВеТ", "1:пРиВеТ"},
      {"(?i)ё", "ЛЁД", "3:Ё"},
      {"(?i)[ёж]+", "ЁЖ", "1:ЁЖ"},
      {"(?i)[а-в]+", "гАБВ", "3:АБВ"},
      {"(?i)(ж)\\1", "жЖ", "1:жЖ"},
      {"(?i)ї", "Ї", "1:Ї"},
      {"привет", "ПРИВЕТ", "none"},
      {"\\w+", "слово", "1:слово"},  // \w knows every script's letters
  });
}

TEST(PatternSyntax, WordAndSpaceListsAreConfigurable) {
  TPattern re;
  re.SetWordCharList("abcдж"_w);
  re.SetExpression("\\b\\w+\\b");
  EXPECT_EQ(FirstMatch(re, "xy дждж"_w), "4:дждж");
  // The list replaces the default spaces: the match starts at the first "_", not at the space
  // before it.
  re.SetSpaceCharList("_");
  re.SetExpression("\\s+");
  EXPECT_EQ(FirstMatch(re, "a __b"), "3:__");
}

TEST(PatternSyntax, SwapLetterCaseKnowsEveryScript) {
  EXPECT_EQ(TPattern::SwapLetterCase('a'), U'A');
  EXPECT_EQ(TPattern::SwapLetterCase('Q'), U'q');
  EXPECT_EQ(TPattern::SwapLetterCase(U'ё'), U'Ё');
  EXPECT_EQ(TPattern::SwapLetterCase(U'Я'), U'я');
  EXPECT_EQ(TPattern::SwapLetterCase(U'ü'), U'Ü');
  EXPECT_EQ(TPattern::SwapLetterCase(U'Σ'), U'σ');
  EXPECT_EQ(TPattern::SwapLetterCase('5'), U'5');
  EXPECT_EQ(TPattern::SwapLetterCase(U'✓'), U'✓');
}

TEST(PatternSyntax, CustomInvertCaseFunction) {
  TPattern re;
  // This function takes the place of the built-in case rules: "a" now pairs with "b", so the "A"
  // in the text is passed over.
  re.SetInvertCaseFunc([](char32_t c) { return c == 'a' ? U'b' : c; });
  re.SetExpression("(?i)a");
  EXPECT_EQ(FirstMatch(re, "xAb"), "3:b");
}

TEST(PatternSyntax, ModifierLetters) {
  int mods = pmRussianRanges;
  EXPECT_TRUE(TPattern::ApplyModifierLetters("Ig", mods));
  EXPECT_EQ(mods, pmRussianRanges | pmIgnoreCase | pmGreedy);
  EXPECT_TRUE(TPattern::ApplyModifierLetters("m-ir", mods));
  EXPECT_EQ(mods, pmGreedy | pmMultiLine);
  EXPECT_TRUE(TPattern::ApplyModifierLetters("", mods));
  EXPECT_EQ(mods, pmGreedy | pmMultiLine);
  // One unknown letter rejects the whole string: the valid "i" before "z" must leave no trace in
  // mods.
  EXPECT_FALSE(TPattern::ApplyModifierLetters("iz", mods));
  EXPECT_EQ(mods, pmGreedy | pmMultiLine);

  TPattern re;
  EXPECT_EQ(re.Modifiers(), pmRussianRanges | pmSingleLine | pmGreedy);
  for (int index = 1; index <= 6; ++index) {
    re.SetModifierFlag(index, true);
    EXPECT_TRUE(re.GetModifierFlag(index));
    re.SetModifierFlag(index, false);
    EXPECT_FALSE(re.GetModifierFlag(index));
  }
}

// The shape of small programs: which node kinds the compiler picks.
TEST(PatternSyntax, ProgramShapes) {
  struct Shape {
    const char* pattern;
    unsigned char first;  // the first node of the single top-level alternative
  };
  for (auto [pattern, first] :
       {Shape{"abc", OpLiteral}, Shape{"(?i)abc", OpComment}, Shape{"[abc]", OpAnyOfTiny},
        Shape{"[abcd]", OpAnyOfSet}, Shape{"[^ab]", OpAnyButTiny}, Shape{"a*?", OpStarLazy},
        Shape{"a{2,3}", OpBraces}, Shape{"(ab){2}", OpLoopEntry}, Shape{"(ab)*", OpBranch},
        Shape{"a??", OpBracesLazy}}) {
    TPatternProgram program = CompilePattern(pattern, TPatternSyntax{});
    // The program opens with the node of the alternative, so its first inner node starts one
    // header further on.
    EXPECT_EQ(program.code[kNodeHeader], first) << pattern;
  }
  TPatternSyntax lines;
  // This assignment drops the other modifiers as well; with s off, the dot has to stop at line
  // breaks.
  lines.modifiers = pmMultiLine;
  EXPECT_EQ(CompilePattern(".", lines).code[kNodeHeader], OpAnyCharML);
  EXPECT_EQ(CompilePattern("^", lines).code[kNodeHeader], OpLineStartML);
  TPatternProgram ci = CompilePattern("(?i)abc", TPatternSyntax{});
  // The "(?i)" leaves a comment node that is a bare header, so the literal comes two headers in.
  EXPECT_EQ(ci.code[2 * kNodeHeader], OpLiteralCI);
  TPatternProgram tiny = CompilePattern("[ca]", TPatternSyntax{});
  // A tiny class has room for three characters; "[ca]" is stored in order, and its last character
  // is repeated to fill the third place.
  EXPECT_EQ(std::string(tiny.code.begin() + 2 * kNodeHeader, tiny.code.begin() + 13), "acc");
}

// The literal character by character, "[xX]" where a character may be either.
std::string Shown(const TLiteral& literal) {
  std::string out;
  for (std::size_t i = 0; i < literal.size();) {
    // One length cuts both strings, so the two forms of a character must take equally many bytes
    // at the same offset.
    const std::size_t n = utf8::CharLength(literal.text, i);
    const std::string text = literal.text.substr(i, n), other = literal.other.substr(i, n);
    out += text == other ? text : "[" + text + other + "]";
    i += n;
  }
  return out;
}

TEST(PatternSyntax, SearchShortcuts) {
  TPatternProgram literal = CompilePattern("abc|abd", TPatternSyntax{});
  EXPECT_EQ(literal.firstChars.count(), 1u);
  EXPECT_TRUE(CompilePattern("\\Aab", TPatternSyntax{}).anchored);
  TPatternProgram optional = CompilePattern("(a|b)?c*d", TPatternSyntax{});
  EXPECT_TRUE(optional.firstChars.test('a') && optional.firstChars.test('c') &&
              optional.firstChars.test('d'));
  EXPECT_FALSE(optional.firstChars.test('e'));
  // Three rounds of "c" make 3, "d+" adds 1, and the optional "x?" and "\1*" add nothing: 4. In
  // the next line the shorter alternative, "ab", decides.
  EXPECT_EQ(CompilePattern("(ab|c){3}x?d+\\1*", TPatternSyntax{}).minLength, 4);
  EXPECT_EQ(CompilePattern("(?i)\\bab|\\d{2,}[a-c]", TPatternSyntax{}).minLength, 2);
}

// The literal every match begins with and those every match contains; what is unsure (an
// optional part, an empty alternative, a back-reference) gives none.
TEST(PatternSyntax, RequiredLiterals) {
  struct Case {
    const char* pattern;
    const char* leading;
    const char* required;  // joined by spaces
  };
  TPatternSyntax syntax;
  syntax.invertCase = &TPattern::SwapLetterCase;
  // Only the copies that must be there count: "(ab){2,}c" begins with "abab" and has to contain
  // "ababc", and in "a+b" the last "a" always meets the "b". Alternatives are merged place by
  // place, so "(ab|ba)" gives "[ab][ba]", while "(foo|barfoo)x" shares the ending "foox". The
  // order of the required literals is compared too.
  for (auto [pattern, leading, required] : {
           Case{"abc", "abc", ""},
           Case{"a\\bb(?#note)c$", "abc", ""},
           Case{"abc|abd", "ab[cd]", ""},
           Case{"(xc|yc)z", "[xy]cz", ""},
           Case{"a{3}b", "aaab", ""},
           Case{"x[\\s\\S]*?y", "x", "y"},
           Case{"x*ab+cde+f", "", "ef ab bcde"},
           Case{"(ab){2,}c", "abab", "ababc"},
           Case{"<a[^>]*?href=\"[^\"]*\\.pdf\"", "<a", ".pdf\" href=\""},
           // "в" and "т" are also the rounded "ᲀ" and the tall "ᲄ" and "ᲅ", of three bytes.
           Case{"(?i)привет.*мир", "[пП][рР][иИ]", "[мМ][иИ][рР]"},
           Case{"[Пп]ривет", "[Пп]ривет", ""},
           Case{"(?i)a(?-i)b", "[aA]b", ""},
           Case{"(a|b)?c*d", "", "d"},
           Case{"(a|)b", "", "b"},
           Case{"(a|)\\1x", "", "x"},
           Case{"(a)\\1", "a", ""},
           Case{"(foo|barfoo)x", "[fb][oa][or]", "foox"},
           Case{"(ab|ba)", "[ab][ba]", ""},
           Case{"(a|b)c", "[ab]c", ""},
           Case{"a?b", "", "b"},
           Case{"(abc)*d", "", "d"},
           Case{"a+b", "a", "ab"},
       }) {
    const TPatternProgram program = CompilePattern(std::string(pattern), syntax);
    EXPECT_EQ(Shown(program.leading.Literal()), leading) << pattern;
    std::string found;
    for (const TLiteralFinder& l : program.required)
      found += (found.empty() ? "" : " ") + Shown(l.Literal());
    EXPECT_EQ(found, required) << pattern;
  }
}

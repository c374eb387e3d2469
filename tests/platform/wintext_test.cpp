#include "platform/text/wintext.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <vector>

#include "platform/text/utf8chars.h"

namespace {

std::string Cp(std::string_view text) { return wintext::ToCp1251(text).TakeBytes(); }

}  // namespace

TEST(UnicodeInsideText, EveryWindows1251ByteRoundTripsThroughText) {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  const std::string text = wintext::FromCp1251(all);
  EXPECT_TRUE(wintext::IsUtf8(text));
  EXPECT_EQ(Cp(text), all);
  EXPECT_EQ(wintext::FromQt(wintext::ToQt(text)), text);
  EXPECT_EQ(wintext::FromCp1251("\xCF\xF0\xE8\xE2\xE5\xF2, \xA8"), "Привет, Ё");
}

TEST(UnicodeInsideText, AnEdgeThatHoldsOnlyTheCodePageGetsQuestionMarks) {
  struct Case {
    const char* text;
    const char* bytes;
  };
  // A character the code page lacks is one '?'; a byte that is not UTF-8 is one '?' per byte.
  for (auto [in, out] :
       {Case{"a\u4e2db\U0001F600c", "a?b?c"}, Case{"x\xC3(y\xE2\x82", "x?(y??"},
        Case{"\xE2\x82\xAC", "\x88"}, Case{"\xF8\x80\x80", "???"}, Case{"\xE0\x80\xAF", "???"},
        Case{"\xED\xA0\x80", "???"}, Case{"\xF4\x90\x80\x80", "????"}})
    EXPECT_EQ(Cp(in), out) << in;
  EXPECT_EQ(wintext::LackingCharacters("Жук ✓ ü ✓ 😀 \xFF"),
            (std::vector<char32_t>{U'✓', U'ü', U'😀'}));
}

TEST(UnicodeInsideText, QtStringsCarryEveryCharacter) {
  const std::string text = "Grüße ✓ → Żółw, Жук 😀 e\u0301";
  EXPECT_EQ(wintext::FromQt(wintext::ToQt(text)), text);
  EXPECT_EQ(wintext::ToQt(text), QString::fromUtf8(text.c_str()));
  EXPECT_EQ(wintext::ToQt("a\xFF"), QString::fromUtf8("a\uFFFD"));
}

// The conversions take ASCII eight at a time, and two-byte letters four at a time back to UTF-8:
// every character and run of letters at every offset against Qt's own, a byte that is not UTF-8
// as one U+FFFD, a lone surrogate out as U+FFFD.
TEST(UnicodeInsideText, QtStringsAtEveryOffset) {
  for (const std::string piece : {"Ж", "ü", "✓", "😀", "\r\n\t", "Жук, Ёж✓", "ЖЖЖ😀ü"}) {
    for (size_t before = 0; before <= 17; ++before) {
      const std::string text = std::string(before, 'a') + piece + std::string(9, 'b') + piece;
      SCOPED_TRACE(text);
      EXPECT_EQ(wintext::ToQt(text), QString::fromUtf8(text.data(), text.size()));
      EXPECT_EQ(wintext::FromQt(wintext::ToQt(text)), text);
    }
  }
  EXPECT_EQ(wintext::ToQt("abcdefgh\xD0\xE2\x82x\xF0\x9F\x98"),
            QString::fromUtf8("abcdefgh\uFFFD\uFFFD\uFFFDx\uFFFD\uFFFD\uFFFD"));
  const char16_t units[] = {u'a', u'b', u'c', u'd', 0xD83D, u'e', 0xDE00};
  const QString lone = QString::fromUtf16(units, std::size(units));
  EXPECT_EQ(wintext::FromQt(lone), "abcd\uFFFDe\uFFFD");
  EXPECT_EQ(wintext::FromQt(QString()), "");
  EXPECT_TRUE(wintext::ToQt("").isEmpty());
}

// Stored formats: a text that fits the code page is the same bytes as before; any other letter
// comes back.
TEST(UnicodeInsideText, StoredTextsKeepEveryLetter) {
  struct Case {
    const char* name;
    std::string text, stored;
  };
  const Case cases[] = {
      {"code page only", "Привет © <2713> <dd>", Cp("Привет © ") + "<003C>2713> <dd>"},
      {"fits", "Привет © <dd>", Cp("Привет © <dd>")},
      {"outside", "✓ ü 中 😀", "<2713> <00FC> <4E2D> <1F600>"},
      {"tags stay", "<dd>Ж ✓</dd>", "<dd>" + Cp("Ж") + " <2713></dd>"},
      {"not UTF-8", "a\xff\xc3", "a<DCFF><DCC3>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wintext::ToStoredText(c.text).Bytes(), c.stored);
    EXPECT_EQ(wintext::FromStoredText(c.stored), c.text);
  }
  // Escapes of today's files read in either letter case; one of ASCII or of a letter the code
  // page has was never made and stays text.
  EXPECT_EQ(wintext::FromStoredText("<2713><00fc> <0041> <00E9> <04"), "✓ü <0041> é <04");
  EXPECT_EQ(wintext::FromStoredText("<0416>"), "<0416>");
}

// A long stored text read for its start only (a value cut to a bound) gives the whole text's
// start and size, whatever escape, letter or lone "<" falls where the reader takes its pieces
// (every 64 KiB).
TEST(UnicodeInsideText, AStoredTextsStartReadsAsTheWholeDoes) {
  constexpr size_t kPiece = size_t{64} << 10;
  const std::string tails[] = {"<2713>", "<003C>2713>", "<DCFF>", "<00<41>",
                               "<0416>", "<04",         Cp("Жя"), "<1F600>"};
  for (const std::string& tail : tails) {
    for (size_t filler = kPiece - 9; filler <= kPiece + 1; ++filler) {
      const std::string stored = std::string(filler, 'a') + tail + std::string(kPiece, 'b') + tail;
      const std::string whole = wintext::FromStoredText(stored);
      for (const size_t keep : {size_t{0}, filler - 1, filler + 2, whole.size() + 1}) {
        SCOPED_TRACE(tail + " after " + std::to_string(filler) + ", keep " + std::to_string(keep));
        size_t size = 0;
        EXPECT_EQ(wintext::FromStoredTextStart(stored, keep, size), whole.substr(0, keep));
        EXPECT_EQ(size, whole.size());
      }
    }
  }
}

TEST(UnicodeInsideText, StoredNamesRoundTripExactly) {
  struct Case {
    std::string native, stored;
  };
  const Case cases[] = {
      {"plain.txt", "plain.txt"},
      {"Папка", Cp("Папка")},
      {"héllo", "h<E9>llo"},
      {"café ☃", "caf<E9> <2603>"},
      {"emoji 😀", "emoji <1F600>"},
      {"a<b>c", "a<3C>b>c"},               // "<" itself is escaped, ">" alone needs no escape
      {"back<5C>slash", "back<5C>slash"},  // a disk name's "\\", as the program holds it
      {"<3C>3c>", "<3C>3c>"},              // a disk name "<3c>", held apart from "<" inside
      {"bad\xff\xc3", "bad<DCFF><DCC3>"},  // bytes that are not UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.native);
    EXPECT_EQ(wintext::ToStoredName(c.native).Bytes(), c.stored);
    EXPECT_EQ(wintext::FromStoredName(c.stored), c.native);
  }
  EXPECT_EQ(wintext::FromStoredName("caf<e9>"), "café");  // either letter case
  // A "<" that starts no escape made is kept as it is: never a "/" or a NUL from a project file.
  for (const std::string stored :
       {"a<b", "a<>b", "<xyz>", "<110000>", "<d800>", "..<2F>x", "a<00>", "<41>"})
    EXPECT_EQ(wintext::FromStoredName(stored), stored) << stored;
}

TEST(UnicodeInsideText, PeersThatDoNotSayTheirCodePage) {
  EXPECT_EQ(wintext::PeerText("архив.html"), "архив.html");
  EXPECT_EQ(wintext::PeerText(Cp("архив.html")), "архив.html");
  EXPECT_EQ(wintext::PeerBytes("архив ✓", false), Cp("архив ?"));
  EXPECT_EQ(wintext::PeerBytes("архив ✓", true), "архив ✓");
}

TEST(UnicodeInsideText, LetterRulesHoldForEveryScript) {
  struct Case {
    const char* lower;
    const char* upper;
  };
  for (auto [lo, up] : {Case{"abcz", "ABCZ"}, Case{"яблоко ё", "ЯБЛОКО Ё"},
                        Case{"ї є і ґ ў ђ ѓ љ њ ќ ћ џ ј ѕ", "Ї Є І Ґ Ў Ђ Ѓ Љ Њ Ќ Ћ Џ Ј Ѕ"},
                        Case{"grüße żółw", "GRÜßE ŻÓŁW"}, Case{"αβγ ω", "ΑΒΓ Ω"}}) {
    EXPECT_EQ(wintext::UpperCase(lo), up) << lo;
    EXPECT_EQ(wintext::LowerCase(up), lo) << up;
  }
  // A character whose case partner is shorter or longer in UTF-8, and bytes that are not UTF-8.
  EXPECT_EQ(wintext::UpperCase("ı"), "I");
  EXPECT_EQ(wintext::UpperCase("a\xFF"
                               "b"),
            "A\xFF"
            "B");
  for (char32_t letter : {U'ж', U'Ж', U'ü', U'Ł', U'λ', U'a'})
    EXPECT_TRUE(wintext::IsLetter(letter));
  for (char32_t other : {U'№', U'5', U'✓', U'-', U'😀'}) EXPECT_FALSE(wintext::IsLetter(other));
  EXPECT_TRUE(wintext::IsLetterOrDigit(U'5'));
  EXPECT_TRUE(wintext::IsUpperLetter(U'Ж'));
  EXPECT_TRUE(wintext::IsLowerLetter(U'ł'));
  EXPECT_EQ(wintext::AsciiUpperCase("aж"), "Aж");
  // Every byte at every place in a text longer than a step: only 'A' to 'Z' change.
  std::string all(256, ' ');
  for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
  for (size_t shift = 0; shift < 8; ++shift) {
    const std::string text = std::string(shift, 'Q') + all;
    std::string lower = text;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    EXPECT_EQ(wintext::AsciiLowerCase(text), lower) << shift;
  }
  EXPECT_FALSE(wintext::SameText(std::string_view("ПРИВЕТ Grüße"), "привет GRÜSSE"));
  EXPECT_TRUE(wintext::SameText(std::string_view("ПРИВЕТ GRÜßE"), "привет grüße"));
  EXPECT_TRUE(wintext::SameText(QString::fromUtf8("Żółw"), "żÓŁW"));
  EXPECT_LT(wintext::CompareText("abc", "ABD"), 0);
  EXPECT_LT(wintext::CompareText("ab", "ABc"), 0);
  EXPECT_EQ(wintext::CompareText("ÄÖ", "äö"), 0);
}

// Every step lands on the first byte of a character, whatever the text holds.
TEST(UnicodeInsideText, CharacterStepsNeverLandInsideACharacter) {
  const std::string text = "aЖ✓😀e\u0301\xFF\x80z\xE2\x82";
  const std::vector<size_t> starts = {0, 1, 3, 6, 10, 11, 13, 14, 15, 16, 17};
  std::vector<size_t> forward;
  for (size_t at = 0; at < text.size(); at = utf8::NextChar(text, at)) forward.push_back(at);
  EXPECT_EQ(forward, starts);
  std::vector<size_t> backward;
  for (size_t at = text.size(); at > 0;)
    backward.insert(backward.begin(), at = utf8::PrevChar(text, at));
  EXPECT_EQ(backward, starts);
  EXPECT_EQ(utf8::CharCount(text), starts.size());
  for (size_t at = 0; at < text.size(); ++at) {
    const size_t start = utf8::CharStart(text, at);
    EXPECT_LE(start, at);
    EXPECT_TRUE(std::find(starts.begin(), starts.end(), start) != starts.end()) << at;
  }
  for (size_t n = 0; n < starts.size(); ++n) EXPECT_EQ(utf8::OffsetOfChar(text, n), starts[n]);
  EXPECT_EQ(utf8::CharAt(text, 6), U'😀');
  EXPECT_EQ(utf8::CharAt(text, 13), U'\uFFFD');
  EXPECT_EQ(utf8::CharText(U'✓'), "✓");
}

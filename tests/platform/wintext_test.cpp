#include "platform/wintext.h"

#include <gtest/gtest.h>

#include <QString>

TEST(WinText, EveryByteRoundTripsThroughUnicode) {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(wintext::FromQt(wintext::ToQt(all)), all);
  EXPECT_EQ(wintext::FromUtf8(wintext::ToUtf8(all)), all);
}

TEST(WinText, RussianLiteralsAndUnmappableCharacters) {
  std::string s = "Привет, Ёлка"_w;
  ASSERT_EQ(s.size(), 12u);
  EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xCF);
  EXPECT_EQ(static_cast<unsigned char>(s[8]), 0xA8);
  EXPECT_EQ(wintext::ToQt(s), QString::fromUtf8("Привет, Ёлка"));
  // Characters outside the code page and malformed UTF-8 become '?'.
  EXPECT_EQ(wintext::FromQt(QString::fromUtf8("a\u4e2db\U0001F600c")), "a?b?c");
  EXPECT_EQ(wintext::FromUtf8("x\xC3(y\xE2\x82"), "x?(y??");
  EXPECT_EQ(wintext::FromUtf8("\xE2\x82\xAC"), "\x88");
  // A character beyond the BMP is one '?'; invalid lead bytes, overlong forms and surrogates
  // are one '?' per byte.
  struct Case {
    const char* utf8;
    const char* win;
  };
  for (auto [in, out] :
       {Case{"a\xF0\x9F\x98\x80"
             "b",
             "a?b"},
        Case{"\xF8\x80\x80", "???"}, Case{"\xFF\xC1\xBF", "???"}, Case{"\xE0\x80\xAF", "???"},
        Case{"\xED\xA0\x80", "???"}, Case{"\xF4\x90\x80\x80", "????"}})
    EXPECT_EQ(wintext::FromUtf8(in), out) << in;
}

TEST(WinText, CaseAndLetterClasses) {
  struct Case {
    const char* lower;
    const char* upper;
  };
  for (auto [lo, up] : {Case{"abcz", "ABCZ"}, Case{"яблоко ё", "ЯБЛОКО Ё"},
                        Case{"ї є і ґ ў ђ ѓ љ њ ќ ћ џ ј ѕ", "Ї Є І Ґ Ў Ђ Ѓ Љ Њ Ќ Ћ Џ Ј Ѕ"}}) {
    std::string l = wintext::FromUtf8(lo), u = wintext::FromUtf8(up);
    EXPECT_EQ(wintext::UpperCase(l), u) << lo;
    EXPECT_EQ(wintext::LowerCase(u), l) << up;
  }
  EXPECT_TRUE(wintext::IsAlpha("ж"_w[0]));
  EXPECT_TRUE(wintext::IsUpper("Ж"_w[0]));
  EXPECT_FALSE(wintext::IsAlpha("№"_w[0]));
  EXPECT_FALSE(wintext::IsAlpha('5'));
  EXPECT_TRUE(wintext::IsAlphaNumeric('5'));
  EXPECT_EQ(wintext::AsciiUpperCase("aж"_w), "Aж"_w);
  EXPECT_TRUE(wintext::SameText("ПРИВЕТ"_w, "привет"_w));
  EXPECT_LT(wintext::CompareText("abc", "ABD"), 0);
}

TEST(WinText, AQtStringComparesAsItsConversionWould) {
  const struct {
    QString qt;
    std::string win;
    bool same;
  } cases[] = {
      {"FileMenu", "filemenu", true},
      {"File", "Files", false},
      {"Files", "File", false},
      {"a[b", "A{B", false},
      {"", "", true},
      {"Привет", "пРИВЕТ"_w, true},
      {"Привет", "Привет!"_w, false},
      {QString::fromUtf8("a€"), "A€"_w, true},
      {QString::fromUtf8("ab\xF0\x9F\x98\x80"),
       wintext::FromQt(QString::fromUtf8("AB\xF0\x9F\x98\x80")), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wintext::SameText(c.qt, c.win), c.same) << c.qt.toStdString();
    EXPECT_EQ(wintext::SameText(c.qt, c.win), wintext::SameText(wintext::FromQt(c.qt), c.win));
  }
}

TEST(WinText, NamesOutsideTheCodePageRoundTripExactly) {
  struct Case {
    std::string native, win;
  };
  const Case cases[] = {
      {"plain.txt", "plain.txt"},
      {"Папка", "Папка"_w},
      {"héllo", "h<E9>llo"},
      {"café ☃", "caf<E9> <2603>"},
      {"emoji 😀", "emoji <1F600>"},
      {"a<b>c", "a<3C>b>c"},  // "<" itself is escaped, ">" alone needs no escape
      {"back\\slash", "back<5C>slash"},
      {"<3c>", "<3C>3c>"},                 // a name that looks like an escape
      {"bad\xff\xc3", "bad<DCFF><DCC3>"},  // bytes that are not UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.native);
    EXPECT_EQ(wintext::FromUtf8Name(c.native), c.win);
    EXPECT_EQ(wintext::ToUtf8Name(c.win), c.native);
    EXPECT_EQ(wintext::FromUtf8Name(c.native).find('?'), std::string::npos);
  }
  EXPECT_EQ(wintext::ToUtf8Name("caf<e9>"), "café");  // either letter case
  // A "<" that starts no escape is kept as it is.
  for (const std::string win :
       {"a<b", "a<>b", "<xyz>", "<110000>", "<d800>", "..<2F>x", "a<00>", "<41>"})
    EXPECT_EQ(wintext::ToUtf8Name(win), win) << win;
}

// Page texts: only what the code page lacks is escaped, and only the escapes made turn back.
TEST(Utf8PageText, CharactersOutsideTheCodePageRoundTripAsTheirOwnEscapes) {
  struct Case {
    const char* name;
    std::string utf8, win;
    wintext::TTextEscapes escapes;
    bool malformed;
  };
  const Case cases[] = {
      {"code page only", "Привет © <2713> <dd>", "Привет © <2713> <dd>"_w, {}, false},
      {"outside",
       "✓ ü 中 😀",
       "<2713> <00FC> <4E2D> <1F600>",
       {"<00FC>", "<1F600>", "<2713>", "<4E2D>"},
       false},
      {"tags stay", "<dd>Ж ✓</dd>", "<dd>Ж"_w + " <2713></dd>", {"<2713>"}, false},
      {"look-alike", "<2713>✓", "<003C>2713><2713>", {"<003C>", "<2713>"}, false},
      {"not UTF-8", "a\xff\xc3", "a<DCFF><DCC3>", {"<DCC3>", "<DCFF>"}, true},
      {"surrogate", "\xed\xa0\x80", "<DCED><DCA0><DC80>", {"<DC80>", "<DCA0>", "<DCED>"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wintext::TTextEscapes escapes;
    bool malformed = false;
    EXPECT_EQ(wintext::FromUtf8Text(c.utf8, escapes, malformed), c.win);
    EXPECT_EQ(escapes, c.escapes);
    EXPECT_EQ(malformed, c.malformed);
    EXPECT_EQ(wintext::ToUtf8Text(c.win, escapes), c.utf8);
  }
}

TEST(Utf8PageText, OnlyTheEscapesMadeTurnBackInEitherLetterCase) {
  const wintext::TTextEscapes escapes = {"<2713>", "<00FC>"};
  EXPECT_EQ(wintext::ToUtf8Text("<2713><00fc> <2192> <FC> <00DD>", escapes),
            "✓ü <2192> <FC> <00DD>");
  EXPECT_EQ(wintext::ToUtf8Text("<2713> Ж"_w, {}), "<2713> Ж");
}

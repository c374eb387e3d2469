#include "project/text/codepage.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

using Convert = std::string (*)(std::string_view);

std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// Windows-1251 bytes of a text.
std::string W(std::string_view text) { return wintext::ToCp1251(text).TakeBytes(); }

std::string AllBytes() {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  return all;
}

bool IsRussianWinLetter(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }

struct CodePage {
  const char* name;
  int id;
  Convert toWin, fromWin;
  // The Windows-1251 letters the code page holds besides the 66 Russian ones.
  std::string otherLetters;
  // Non-ASCII bytes that change place although neither side is a Russian letter, in each
  // direction: the symbols and letters both code pages hold at different places.
  std::set<int> movedToWin, movedFromWin;
};

const std::vector<CodePage>& CodePages() {
  static const std::vector<CodePage> pages = {
      {"KOI8-R",
       cpKoi8R,
       KoiToWin,
       WinToKoi,
       "",
       {0x9A, 0x9C, 0x9E, 0xBF},
       {0xA0, 0xA9, 0xB0, 0xB7}},
      {"KOI8-U",
       cpKoi8U,
       KoiUToWin,
       WinToKoiU,
       W("ҐґЄєІіЇї"),
       {0x9A, 0x9C, 0x9E, 0xA4, 0xA6, 0xA7, 0xAD, 0xB4, 0xB6, 0xB7, 0xBD, 0xBF},
       {0xA0, 0xA5, 0xA9, 0xAA, 0xAF, 0xB0, 0xB2, 0xB3, 0xB4, 0xB7, 0xBA, 0xBF}},
      {"CP866",
       cpDos,
       AltToWin,
       WinToAlt,
       W("ЄєЇїЎў"),
       {0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xFA, 0xFC, 0xFD, 0xFF},
       {0xA0, 0xA1, 0xA2, 0xA4, 0xAA, 0xAF, 0xB0, 0xB7, 0xB9, 0xBA, 0xBF}},
      {"ISO-8859-5",
       cpIso,
       IsoToWin,
       WinToIso,
       W("ЂЃЄЅІЇЈЉЊЋЌЎЏђѓєѕіїјљњћќўџ"),
       {0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAE, 0xAF, 0xF0,
        0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF},
       {0x80, 0x81, 0x83, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F,
        0xA1, 0xA2, 0xA3, 0xA7, 0xAA, 0xAF, 0xB2, 0xB3, 0xB9, 0xBA, 0xBC, 0xBD, 0xBE, 0xBF}},
      {"Mac Cyrillic",
       cpMac,
       MacToWin,
       WinToMac,
       W("ҐґЂЃЄЅІЇЈЉЊЋЌЎЏђѓєѕіїјљњћќўџ"),
       {0xA0, 0xA1, 0xA2, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xAA, 0xAB, 0xAC, 0xAE, 0xAF,
        0xB4, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1,
        0xC2, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2,
        0xD3, 0xD4, 0xD5, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xFF},
       {0x80, 0x81, 0x83, 0x84, 0x85, 0x86, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90,
        0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x99, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F,
        0xA0, 0xA1, 0xA2, 0xA3, 0xA5, 0xA7, 0xAA, 0xAB, 0xAC, 0xAE, 0xAF, 0xB0, 0xB2,
        0xB3, 0xB4, 0xB6, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF}},
  };
  return pages;
}

std::string RussianLetters() {
  std::string letters = W("Ёё");
  for (int c = 0xC0; c < 256; ++c) letters.push_back(static_cast<char>(c));
  return letters;
}

}  // namespace

// Every letter the code page shares with Windows-1251 goes there and back, each to its own
// byte; every byte that moves comes back; ASCII never moves.
TEST(CodePage, EveryTableRoundTrips) {
  const std::string all = AllBytes();
  for (const auto& page : CodePages()) {
    SCOPED_TRACE(page.name);
    std::string letters = RussianLetters() + page.otherLetters;
    std::string encoded = page.fromWin(letters);
    EXPECT_EQ(page.toWin(encoded), letters);
    EXPECT_EQ(std::set<char>(encoded.begin(), encoded.end()).size(), letters.size());
    EXPECT_EQ(ConvertCodePage(ConvertCodePage(letters, -page.id), page.id), letters);

    std::string toWin = page.toWin(all), fromWin = page.fromWin(all);
    ASSERT_EQ(toWin.size(), 256u);
    ASSERT_EQ(fromWin.size(), 256u);
    EXPECT_EQ(toWin.substr(0, 128), all.substr(0, 128));
    EXPECT_EQ(fromWin.substr(0, 128), all.substr(0, 128));
    for (int c = 128; c < 256; ++c) {
      auto win = static_cast<unsigned char>(toWin[c]);
      if (win != c) {
        EXPECT_EQ(static_cast<unsigned char>(fromWin[win]), c) << std::hex << c;
      }
      auto back = static_cast<unsigned char>(fromWin[c]);
      if (back != c) {
        EXPECT_EQ(static_cast<unsigned char>(toWin[back]), c) << std::hex << c;
      }
    }
  }
}

// Besides the Russian letters, exactly the characters both code pages hold at different places
// move; a byte without a counterpart is copied unchanged.
TEST(CodePage, MovesEverySharedCharacterAndNothingElse) {
  const std::string all = AllBytes();
  for (const auto& page : CodePages()) {
    SCOPED_TRACE(page.name);
    std::string toWin = page.toWin(all), fromWin = page.fromWin(all);
    std::set<int> movedToWin, movedFromWin;
    for (int c = 128; c < 256; ++c) {
      auto win = static_cast<unsigned char>(toWin[c]);
      if (win != c && !IsRussianWinLetter(win)) movedToWin.insert(c);
      if (fromWin[c] != all[c] && !IsRussianWinLetter(static_cast<unsigned char>(c)))
        movedFromWin.insert(c);
    }
    EXPECT_EQ(movedToWin, page.movedToWin);
    EXPECT_EQ(movedFromWin, page.movedFromWin);
  }
}

TEST(CodePage, KnownTexts) {
  struct Case {
    std::string text;
    int id;
    std::string out;
  };
  const Case cases[] = {
      {Bytes({0xF0, 0xD2, 0xC9, 0xD7, 0xC5, 0xD4}), cpKoi8R, W("Привет")},
      {W("Привет"), -cpKoi8R, Bytes({0xF0, 0xD2, 0xC9, 0xD7, 0xC5, 0xD4})},
      {Bytes({0xF0, 0xD2, 0xC9, 0xD7, 0xC5, 0xD4}), cpKoi8U, W("Привет")},
      // KOI8-U: Ё, ё and the Ukrainian letters each keep their own letter.
      {Bytes({0xB3, 0xA3, 0xA6, 0xB6, 0xA4, 0xB4, 0xA7, 0xB7, 0xAD, 0xBD}), cpKoi8U,
       W("ЁёіІєЄїЇґҐ")},
      {W("ЁёіІєЄїЇґҐ"), -cpKoi8U,
       Bytes({0xB3, 0xA3, 0xA6, 0xB6, 0xA4, 0xB4, 0xA7, 0xB7, 0xAD, 0xBD})},
      {Bytes({0xFC, 0xF8, 0xFF, 0xF0, 0xF6, 0xF7}), cpDos, W("№°\u00A0ЁЎў")},
      {W("№°\u00A0ЁЎў"), -cpDos, Bytes({0xFC, 0xF8, 0xFF, 0xF0, 0xF6, 0xF7})},
      {W("ЭЮЯяЁё"), -cpMac, Bytes({0x9D, 0x9E, 0x9F, 0xDF, 0xDD, 0xDE})},
      {Bytes({0xA2, 0xB6, 0xFF}), cpMac, W("Ґґ€")},
      {Bytes({0xA1, 0xA2, 0xAE, 0xFE}), cpIso, W("ЁЂЎў")},
      // Box drawing has no counterpart in Windows-1251: copied unchanged.
      {Bytes({0x80, 0xB0}), cpKoi8R, Bytes({0x80, 0xB0})},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertCodePage(c.text, c.id), c.out) << c.id;
}

TEST(CodePage, OtherIdsReturnTheTextUnchanged) {
  const std::string all = AllBytes();
  for (int id : {1251, -1251, 1250, 591, -591, 0, 1257, 12345, int{cpUtf8}, -cpUtf8})
    EXPECT_EQ(ConvertCodePage(all, id), all) << id;
}

TEST(CodePage, KeyboardLayoutRetyping) {
  EXPECT_EQ(FromQwerty("ghbdtn"), "привет");
  EXPECT_EQ(ToQwerty("привет"), "ghbdtn");
  EXPECT_EQ(FromQwerty("Vjcrdf, {jhjij`\""), "Москваб ХорошоэЭ");
  EXPECT_EQ(FromQwerty("0123 456\t"), "0123 456\t");
  EXPECT_EQ(ToQwerty("Ёё ✓ Grüße"), "Ёё ✓ Gr" + ToQwerty("ü") + "ß" + "e");
  EXPECT_EQ(ToQwerty("x\xD0 привет"), "x\xD0 ghbdtn");  // a stray byte stays
  const std::string keys = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ[{]};:,<.>`\"";
  std::string letters = FromQwerty(keys);
  EXPECT_EQ(utf8::CharCount(letters), keys.size());
  EXPECT_EQ(ToQwerty(letters), keys);
}

// Перекодировка on the program's text: each character as the Windows-1251 byte it would be,
// read in the other code page (or back); what either side lacks stays.
TEST(UnicodeInsideRecode, TheTextCommandsRecodeCharactersAndKeepTheRest) {
  const std::string koiBytes = W("Привет");  // as KOI8-R bytes read as Windows-1251: "рТЙЧЕФ"
  const std::string mojibake = wintext::FromCp1251(ConvertCodePage(koiBytes, -cpKoi8R));
  struct Case {
    const char* name;
    std::string text;
    int id;
    std::string out;
  };
  const Case cases[] = {
      {"from KOI8-R", mojibake + " ✓ Grüße 😀", cpKoi8R, "Привет ✓ Grüße 😀"},
      {"to KOI8-R", "Привет ✓ Żółw", -cpKoi8R, mojibake + " ✓ Żółw"},
      {"from CP866", wintext::FromCp1251(ConvertCodePage(W("Жук"), -cpDos)) + " →", cpDos, "Жук →"},
      {"a stray byte", "\xFF" + mojibake, cpKoi8R,
       "\xFF"
       "Привет"},
      {"ascii and markup", "<p a=\"1\">&amp;</p>\r\n\t", -cpMac, "<p a=\"1\">&amp;</p>\r\n\t"},
      {"utf-8 is no table", "Привет ✓", cpUtf8, "Привет ✓"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecodeText(c.text, c.id), c.out) << c.name;
  // Every table goes there and back for every letter both sides hold.
  for (int id : {cpKoi8R, cpKoi8U, cpDos, cpIso, cpMac}) {
    const std::string text = "Съешь же ещё этих мягких французских булок Ёё ✓ ü";
    EXPECT_EQ(RecodeText(RecodeText(text, -id), id), text) << id;
  }
}

TEST(UnicodeInsideRecode, ATextInACodePageWritesWhatItLacksAsReferences) {
  EXPECT_EQ(TextInCodePage("Привет ✓", -cpKoi8R),
            ConvertCodePage(W("Привет"), -cpKoi8R) + " &#x2713;");
  EXPECT_EQ(TextInCodePage("Жук Ż", cpWin), W("Жук") + " &#x17B;");
  EXPECT_EQ(TextInCodePage("Жук Ż", -cpUtf8), "Жук Ż");
}

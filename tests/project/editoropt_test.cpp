/*
 * Checks how editor colours and fonts are stored in an ini section and read back. One group of
 * tests drives a single TFontOpt through its "background#foreground#bold#italic" string, the other
 * a whole TEditorOpt with its per-language attribute lists. Most tests go through an in-memory
 * TMemIniFile: a value is written, loaded into an object with known contents, and compared. The
 * OldColorFormat flag lives in the shared Program() state and changes what a load reads, so the
 * fixture resets it around each of its tests.
 */
#include <gtest/gtest.h>

#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/settings/editoropt.h"

namespace {

class FontOptTest : public testing::Test {
 protected:
  // Reset on both sides: a test that turns the flag on must not change how later tests in the same
  // process read their colours.
  void SetUp() override { Program().OldColorFormat = false; }
  void TearDown() override { Program().OldColorFormat = false; }
  TMemIniFile ini;
};

// A stored string and what loading it must give; complete is the expected return value of
// LoadFromIni.
struct StyleCase {
  const char* stored;
  TColor background, foreground;
  bool bold, italic, complete;
};

TEST_F(FontOptTest, ReadsStyleValues) {
  // "$FF#x#yes#1" shows the fallbacks part by part: $FF is read as hexadecimal 255, x is no number
  // and gives clNone, yes is not 1 and gives false, 1 gives true. Only the two-part string counts
  // as incomplete; bad parts do not.
  const StyleCase cases[] = {
      {"255#0#1#0", 255, 0, true, false, true},
      {"255#0", 255, 0, true, true, false},  // short: styles unchanged
      {"-16777211#-16777208#0#1", clWindow, clWindowText, false, true, true},
      {"$FF#x#yes#1", 255, clNone, false, true, true},
      {"", clNone, clNone, false, false, true},
  };
  for (const StyleCase& c : cases) {
    // The start values differ from what the cases expect for the colours, and both styles start as
    // true, so a style left alone by a short string can be told from one read as false.
    TFontOpt opt("caption", 1, 2, true, true);
    ini.WriteString("S", "Key", c.stored);
    EXPECT_EQ(opt.LoadFromIni(ini, "S", "Key"), c.complete) << c.stored;
    EXPECT_EQ(opt.Background, c.background) << c.stored;
    EXPECT_EQ(opt.Foreground, c.foreground) << c.stored;
    EXPECT_EQ(opt.Bold, c.bold) << c.stored;
    EXPECT_EQ(opt.Italic, c.italic) << c.stored;
    EXPECT_EQ(opt.Caption, "caption");
  }
}

TEST_F(FontOptTest, StoredColoursReadBackUnchanged) {
  // A system colour, an RGB colour and a value no table knows.
  for (TColor color : {clWindow, RGB(1, 2, 3), TColor{0x12345678}}) {
    TFontOpt saved("", color, color, false, false), loaded;
    saved.SaveToIni(ini, "S", "Key");
    ASSERT_TRUE(loaded.LoadFromIni(ini, "S", "Key"));
    EXPECT_EQ(loaded.Background, color);
    EXPECT_EQ(loaded.Foreground, color);
  }
}

TEST_F(FontOptTest, OldColorFormatReadsFourKeysButSavesOne) {
  // Under the old format the load looks at separate keys made of the name and a suffix, such as
  // KeyBGC and KeyBOLD. The two that are absent here fall back to clNone and false.
  Program().OldColorFormat = true;
  ini.WriteInteger("S", "KeyBGC", 255);
  ini.WriteInteger("S", "KeyBOLD", 1);
  TFontOpt opt;
  EXPECT_TRUE(opt.LoadFromIni(ini, "S", "Key"));
  EXPECT_EQ(opt, TFontOpt("", 255, clNone, true, false));
  opt.SaveToIni(ini, "S", "Key");
  // The save ignores the flag and writes the joined form under the plain key; 536870911 is the
  // missing foreground, clNone, as a decimal number.
  EXPECT_EQ(ini.ReadString("S", "Key", ""), "255#536870911#1#0");
}

TEST(EditorOpt, FreshDefaultAttributeIsStoredAsSystemColours) {
  TMemIniFile ini;
  TEditorOpt().SaveToIni(ini, "S", "");
  EXPECT_EQ(ini.ReadString("S", "Default", ""), "-16777211#-16777208#0#0");
  EXPECT_EQ(ini.ReadString("S", "HTMLComment", ""), "536870911#536870911#0#0");
  EXPECT_EQ(ini.ReadString("S", "fontname", ""), "Courier New");
  EXPECT_EQ(ini.ReadString("S", "fontcharset", ""), "204");
}

TEST(EditorOpt, DefaultsOfTheLanguages) {
  TEditorOpt opt;
  // One count per language, in the order of the language constants. Slots from the count up to
  // kAttrCount must have an empty caption, so a new attribute needs its count raised here as well.
  const int counts[elCount] = {7, 8, 9, 8, 6, 7, 8, 10, 9, 8};
  for (int lang = 0; lang < elCount; ++lang) {
    EXPECT_EQ(opt.Langs[lang].Count, counts[lang]) << TEditorOpt::kLanguageKeys[lang];
    for (int i = 0; i < TFontOpts::kAttrCount; ++i)
      EXPECT_EQ(opt.Langs[lang].Attrs[i].Caption.empty(), i >= counts[lang]);
  }
  EXPECT_EQ(opt.Langs[elHTML].Attrs[3].Caption, "Спецсимоволы"_w);
  EXPECT_EQ(opt.Langs[elSQL].Attrs[9].Caption, "Ключевое слово PL/SQL"_w);
  EXPECT_EQ(opt.Langs[elJS].Attrs[7].Caption, "Non-reserved Keyword");
  EXPECT_EQ(opt.Langs[elVBS].Sample, "for x=1 to 5 'комментарий\nprint str=\"Строка\""_w);
  EXPECT_EQ(opt.Langs[elPAS].Sample, "myclass = class(TObject) \nfield1: string; {комментарий}"_w);
  EXPECT_TRUE(opt.AdvHL && opt.TabStop && opt.Tab2Spases && opt.ArrowGoNextLine);
  EXPECT_FALSE(opt.BreakLine || opt.WrapOnLoad || opt.ShowGutter || opt.CodeInsight);
  EXPECT_EQ(opt.RightEdge, 0);
}

TEST(EditorOpt, SaveThenLoadGivesAnEqualObject) {
  TEditorOpt saved("Fixed", 0, 12);
  saved.RightEdge = 80;
  saved.BreakLine = true;
  saved.AdvHL = false;
  // A load leaves the caption alone, so the replaced attribute takes over the existing caption and
  // differs from the default only in its colours and styles.
  saved.Langs[elCSS].Attrs[2] =
      TFontOpt(saved.Langs[elCSS].Attrs[2].Caption, 0xFF0000, 7, true, true);
  saved.DefaultAttr.Bold = true;
  TMemIniFile ini;
  saved.SaveToIni(ini, "S", "");
  TEditorOpt loaded;
  EXPECT_TRUE(loaded.LoadFromIni(ini, "S", ""));
  EXPECT_EQ(loaded, saved);
}

TEST(EditorOpt, MissingFontKeysTakeTheConstantsNotTheCurrentValues) {
  TEditorOpt opt("Fixed", 0, 12);
  opt.RightEdge = 80;
  opt.BreakLine = true;
  TMemIniFile empty;
  opt.LoadFromIni(empty, "S", "");
  EXPECT_EQ(opt.FontName, "Courier New");
  EXPECT_EQ(opt.FontCharset, 204);
  EXPECT_EQ(opt.FontSize, 10);
  EXPECT_EQ(opt.RightEdge, 0);
  EXPECT_TRUE(opt.BreakLine);                                         // flags keep their value
  // A fresh default attribute has two different colours (-16777211 and -16777208 when stored), so
  // equal ones can only come from the load.
  EXPECT_EQ(opt.DefaultAttr.Background, opt.DefaultAttr.Foreground);  // the "no options" sign
}

TEST(EditorOpt, AssignMakesAnIndependentCopy) {
  TEditorOpt source("Fixed", 0, 12);
  source.Langs[elPHP].Attrs[0].Bold = true;
  TEditorOpt copy;
  copy.Assign(source);
  EXPECT_EQ(copy, source);
  // Changing the copy must not reach the source; language lists shared between the two objects
  // would fail here.
  copy.Langs[elPHP].Attrs[0].Bold = false;
  EXPECT_TRUE(source.Langs[elPHP].Attrs[0].Bold);
}

}  // namespace

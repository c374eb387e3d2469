/*
 * Sends the syntax options through an in-memory ini file and checks what loading does when keys
 * are missing. Changed() differs from the defaults in each flag and each string the Defaults test
 * looks at, so a field that is not saved, loaded or copied shows up as a difference. Values come
 * back only when loading uses the section and prefix they were saved with.
 */
#include <gtest/gtest.h>

#include "platform/settings/inifile.h"
#include "project/settings/syntaxopt.h"

namespace {

TSyntaxOpt Changed() {
  TSyntaxOpt opt;
  opt.UseXHTML = opt.Lowercase = opt.MostCSS = opt.CopyObj = false;
  opt.InsDocType = opt.InsTitle = opt.InsKeyWords = opt.InsDescript = false;
  opt.InsCharset = opt.InsDTD = opt.StrictChk = false;
  opt.CharsetName = "koi8-r";
  opt.DoctypeStr = "-//W3C//DTD XHTML 1.0 Strict//EN";
  opt.DTDStr = "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd";
  opt.LangName = "English";
  return opt;
}

TEST(SyntaxOpt, Defaults) {
  TSyntaxOpt opt;
  EXPECT_TRUE(opt.UseXHTML && opt.Lowercase && opt.MostCSS && opt.CopyObj && opt.InsDocType &&
              opt.InsTitle && opt.InsKeyWords && opt.InsDescript && opt.InsCharset &&
              opt.InsDTD && opt.StrictChk);
  EXPECT_EQ(opt.CharsetName, "Windows-1251");
  EXPECT_EQ(opt.DoctypeStr, "-//W3C//DTD HTML 4.01 Transitional//EN");
  EXPECT_EQ(opt.DTDStr, "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd");
  EXPECT_EQ(opt.LangName, "Russian");
}

TEST(SyntaxOpt, SaveThenLoadGivesAnEqualObjectWithPrefix) {
  TMemIniFile ini;
  Changed().SaveToIni(ini, "S", "pre");
  // The InsCharset key holds the charset's name, not the flag, and the prefix goes directly before
  // the key.
  EXPECT_EQ(ini.ReadString("S", "preInsCharset", ""), "koi8-r");
  TSyntaxOpt loaded;
  EXPECT_TRUE(loaded.LoadFromIni(ini, "S", "pre"));
  EXPECT_EQ(loaded, Changed());
}

TEST(SyntaxOpt, InsertCharsetFlagIsSavedUnderItsOwnKey) {
  TSyntaxOpt opt;
  opt.InsCharset = false;
  TMemIniFile ini;
  opt.SaveToIni(ini, "S", "");
  TSyntaxOpt loaded;
  loaded.LoadFromIni(ini, "S", "");
  EXPECT_FALSE(loaded.InsCharset);
  EXPECT_EQ(loaded.CharsetName, "Windows-1251");
}

TEST(SyntaxOpt, OldProfileWithoutTheFlagReadsItAsOn) {
  TMemIniFile ini;
  // Only the name is stored. The flag is preset to off, so reading it as on is the load's doing
  // and not a kept value.
  ini.WriteString("S", "InsCharset", "koi8-r");
  TSyntaxOpt opt;
  opt.InsCharset = false;
  opt.LoadFromIni(ini, "S", "");
  EXPECT_TRUE(opt.InsCharset);
  EXPECT_EQ(opt.CharsetName, "koi8-r");
}

TEST(SyntaxOpt, MissingStrictCheckFollowsTheDtdFlag) {
  TMemIniFile ini;
  ini.WriteString("S", "InsDTD", "0");
  TSyntaxOpt opt;
  opt.LoadFromIni(ini, "S", "");
  EXPECT_FALSE(opt.InsDTD);
  EXPECT_FALSE(opt.StrictChk);
}

TEST(SyntaxOpt, MissingKeysKeepTheCurrentValues) {
  TSyntaxOpt opt = Changed();
  opt.InsCharset = true;  // an old profile reads this one as on
  TMemIniFile empty;
  opt.LoadFromIni(empty, "S", "");
  TSyntaxOpt expected = Changed();
  // StrictChk needs no such correction: without its key it follows InsDTD, and Changed() has both
  // off.
  expected.InsCharset = true;
  EXPECT_EQ(opt, expected);
}

TEST(SyntaxOpt, AssignCopiesEveryFieldSoSavesMatch) {
  TSyntaxOpt copy;
  copy.Assign(Changed());
  EXPECT_EQ(copy, Changed());
  TMemIniFile a, b;
  Changed().SaveToIni(a, "S", "");
  copy.SaveToIni(b, "S", "");
  // Comparing the saved texts also catches a stored field that the equality operator might leave
  // out.
  EXPECT_EQ(a.Text(), b.Text());
}

}  // namespace

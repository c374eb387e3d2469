// The project file, FTP site files and profiles hold the program's UTF-8 texts in their stored
// Windows-1251 forms: what fits the code page as the earlier versions wrote it, every other
// letter in the stored form (names "caf<E9>", texts "<2713>", credentials "<U+2713>"), and a file
// of the earlier versions reads as the same texts.
#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/model/ftpsitefile.h"
#include "project/settings/user.h"
#include "tests/project/project_fixture.h"
#include "tests/support/old_password.h"

using namespace projecttext;

namespace {

std::string Cp1251(std::string_view text) { return wintext::ToCp1251(text).TakeBytes(); }

bool Holds(const std::string& bytes, const std::string& line) {
  return bytes.find("\r\n" + line + "\r\n") != std::string::npos;
}

// Texts through every kind of stored value, and the bytes each is stored as.
struct TTextCase {
  std::string text;
  std::string stored;
};

const TTextCase kTexts[] = {
    {"Сайт", Cp1251("Сайт")}, {"Grüße ✓", "Gr<00FC><00DF>e <2713>"},
    {"😀 < b", "<1F600> < b"}, {"<2713>", "<003C>2713>"},
    {"x\xFFy", "x<DCFF>y"},
};

class UnicodeInsideProject : public ProjectTest {
 protected:
  // A project of the earlier versions: a folder and a file whose names hold letters the code
  // page lacks, stored as those versions stored them.
  std::string OldFile(const std::string& dir) {
    Root web{"Web", 0, "www"};
    web.numDirs = 1;
    web.dirData = {"Папка", "0"};
    web.numUnits = 1;
    web.unitData = Units({{"NAME.html", "Папка", "", 0, 0, 0, ""}});
    std::string bytes = File(dir, {web});
    bytes.replace(bytes.find("NAME.html"), 9, "caf<E9><2713> <3C>.html");
    return bytes;
  }
};

}  // namespace

TEST_F(UnicodeInsideProject, AnOldFileReadsAndEveryTextIsSavedInItsStoredForm) {
  const std::string dir = testenv::FreshDir("unicode-project");
  const std::string file = dir + "site.bpj";
  ASSERT_TRUE(WriteFileBytes(file, OldFile(dir)));
  ASSERT_TRUE(Load(file));
  ASSERT_EQ(project->NumRoots(), 1);
  const TProjectRoot* root = project->Roots[0].get();
  ASSERT_EQ(root->NumUnits(), 1);
  EXPECT_EQ(project->Alias, "Мой сайт");
  EXPECT_EQ(root->Dirs.at(0)->Name, "Папка");
  EXPECT_EQ(root->Units[0]->Name, "café✓ <.html");
  EXPECT_EQ(root->Units[0]->FullPath, dir + "www\\Папка\\café✓ <.html");

  for (const TTextCase& c : kTexts) {
    SCOPED_TRACE(c.stored);
    project->Alias = c.text;
    project->Author = c.text + "!";
    project->Roots[0]->RootDescr = c.text;
    project->FTP.FTPuser = "пользователь✓ Grüße";
    project->Modified = true;
    ASSERT_TRUE(project->SaveProjectFile(""));
    const std::string bytes = ReadBytes(file);
    EXPECT_TRUE(Holds(bytes, "Project_Alias=" + c.stored));
    EXPECT_TRUE(Holds(bytes, "Project_Author=" + c.stored + "!"));
    EXPECT_TRUE(Holds(bytes, "RootDescr=" + c.stored));
    EXPECT_TRUE(Holds(bytes, "\xCF\xE0\xEF\xEA\xE0"));  // the folder, as it was read
    EXPECT_TRUE(Holds(bytes, "caf<E9><2713> <3C>.html"));

    ASSERT_TRUE(Load(file));
    EXPECT_EQ(project->Alias, c.text);
    EXPECT_EQ(project->Author, c.text + "!");
    EXPECT_TRUE(Holds(bytes, "FTPuser=" + Cp1251("пользователь") + "<U+2713> Gr<U+00FC><U+00DF>e"));
    EXPECT_EQ(project->FTP.FTPuser, "пользователь✓ Grüße");
    ASSERT_EQ(project->NumRoots(), 1);
    EXPECT_EQ(project->Roots[0]->RootDescr, c.text);
    EXPECT_EQ(project->Roots[0]->Units.at(0)->Name, "café✓ <.html");
    EXPECT_EQ(project->Roots[0]->Dirs.at(0)->Name, "Папка");
  }
}

TEST_F(UnicodeInsideProject, SiteFileCredentialsKeepTheirOwnEscapes) {
  const std::string file = testenv::FreshDir("unicode-ftpsite") + "site.ftp";
  TFTPInfo ftp;
  ftp.FTPServer = "ftp.example.ru";
  ftp.FTPuser = "пользователь✓";
  ftp.FTPpass = "pässwörd<2713>";
  ftp.FTPsavepass = true;
  ftp.ProxyUser = "Жук";
  ASSERT_TRUE(ftp.ExportClientSettings(file));
  const std::string bytes = ReadBytes(file);
  EXPECT_TRUE(Holds(bytes, "login=" + Cp1251("пользователь") + "<U+2713>"));
  EXPECT_TRUE(Holds(bytes, "assword=p<U+00E4>ssw<U+00F6>rd<2713>"));
  EXPECT_TRUE(Holds(bytes, "login=" + Cp1251("Жук")));

  TFTPInfo read;
  ASSERT_TRUE(read.ImportClientSettings(file));
  EXPECT_EQ(read.FTPuser, ftp.FTPuser);
  EXPECT_EQ(read.FTPpass, ftp.FTPpass);
  EXPECT_EQ(read.ProxyUser, ftp.ProxyUser);
}

// A login or password that spells an escape itself comes back as typed from the project file
// and the site file; a file of the earlier versions holding the escape reads it as its letter.
TEST_F(UnicodeInsideProject, StrangerProofCredentialsSpellingAnEscapeComeBackAsTyped) {
  const std::string dir = testenv::FreshDir("strangerproof-credentials");
  const std::string file = dir + "site.bpj";
  ASSERT_TRUE(WriteFileBytes(file, File(dir, {{"Web", 0, "www"}})));
  ASSERT_TRUE(Load(file));
  TFTPInfo& ftp = project->Roots[0]->FTP;
  ftp.FTPuser = "p<U+00E4>ss";
  ftp.FTPpass = "<U+003C>päss";
  ftp.FTPsavepass = true;
  ftp.ProxyUser = "<<U+2713>";
  project->Modified = true;
  ASSERT_TRUE(project->SaveProjectFile(""));
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(project->Roots[0]->FTP.FTPuser, "p<U+00E4>ss");
  EXPECT_EQ(project->Roots[0]->FTP.FTPpass, "<U+003C>päss");
  EXPECT_EQ(project->Roots[0]->FTP.ProxyUser, "<<U+2713>");

  const std::string site = dir + "site.ftp";
  ASSERT_TRUE(project->Roots[0]->FTP.ExportClientSettings(site));
  TFTPInfo read;
  ASSERT_TRUE(read.ImportClientSettings(site));
  EXPECT_EQ(read.FTPuser, "p<U+00E4>ss");
  EXPECT_EQ(read.FTPpass, "<U+003C>päss");

  const std::string old = ReadBytes(file);
  const size_t at = old.find("FTPuser=p<U+003C>U+00E4>ss");
  ASSERT_NE(at, std::string::npos);
  std::string earlier = old;
  earlier.replace(at, 26, "FTPuser=p<U+00E4>ss");
  ASSERT_TRUE(WriteFileBytes(file, earlier));
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(project->Roots[0]->FTP.FTPuser, "päss");
}

// A profile of the earlier versions: its section and names in Windows-1251 with the stored
// escapes, its password in the old scrambled Windows-1251 form.
TEST_F(UnicodeInsideProject, AnOldProfileReadsAndItsPasswordOpensWithItsLetters) {
  TMemIniFile ini;
  ini.SetText("[Zo<00EB>]\r\nFirst_Name=" + Cp1251("Жанна ") + "<2713>\r\nAlias=Zo<00EB>\r\n" +
              "Password=" + testenv::OldStoredPassword(Cp1251("Секрет")) + "\r\n");
  TUser user;
  user.LoadFromIni(ini, "ZOË");
  EXPECT_EQ(user.First_Name, "Жанна ✓");
  EXPECT_EQ(user.Alias, "Zoë");
  EXPECT_TRUE(user.Password.Matches("Секрет"));
  EXPECT_FALSE(user.Password.Matches("секрет"));

  user.First_Name = "Grüße 😀";
  user.Password.SetText("pässwörd");
  TMemIniFile saved;
  user.SaveToIni(saved, user.Alias);
  const std::string bytes = saved.Text();
  EXPECT_EQ(bytes.rfind("[Zo<00EB>]\r\nFirst_Name=Gr<00FC><00DF>e <1F600>\r\n", 0), 0u) << bytes;
  TUser again;
  TMemIniFile reread;
  reread.SetText(bytes);
  again.LoadFromIni(reread, "Zoë");
  EXPECT_EQ(again.First_Name, "Grüße 😀");
  EXPECT_TRUE(again.Password.Matches("pässwörd"));
}

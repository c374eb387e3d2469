/*
 * Checks the exchange of FTP settings with site files, ini files with MAIN and PROXY sections.
 * ExportClientSettings writes a TFTPInfo and leaves passwords out unless their save flags are set;
 * ImportClientSettings reads one back and reports whether the password came with it.
 * ExportFtpSessionFile instead writes a temporary file with the passwords in it, readable by its
 * owner only, and RemoveFtpSessionFiles deletes it afterwards. Most tests start from the filled
 * settings of Site() and compare the file or the object read back.
 */
#include "project/model/ftpsitefile.h"

#include <sys/stat.h>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "tests/project/project_fixture.h"

namespace {

// Sets both passwords but neither save flag, so a plain export from it must write empty password
// values.
TFTPInfo Site() {
  TFTPInfo ftp;
  ftp.FTPServer = "ftp.example.ru";
  ftp.FTPDir = "/www";
  ftp.FTPuser = "ivan";
  ftp.FTPpass = "secret";
  ftp.FTPport = 2121;
  ftp.FTPbinary = true;
  ftp.FTPuseproxy = true;
  ftp.ProxyServer = "proxy";
  ftp.SocksType = 2;
  ftp.SocksPort = 8080;
  ftp.ProxyUser = "puser";
  ftp.ProxyPass = "psecret";
  return ftp;
}

}  // namespace

TEST_F(ProjectTest, SiteFileLayoutAndUnsavedPasswords) {
  const std::string file = testenv::FreshDir("ftpsite") + "site.ftp";
  ASSERT_TRUE(Site().ExportClientSettings(file));
  // The whole text is compared, so section order, key order and spelling are all fixed, including
  // the key "assword", which the imports below also rely on.
  EXPECT_EQ(
      ReadBytes(file),
      projecttext::Lines({"[APPLICATION]", "name=Loomery", "vendor=Quorvane", "major_ver=4",
                          "minor_ver=3",   "[MAIN]",       "alias=Untitled",  "URL=ftp.example.ru",
                          "login=ivan",    "assword=",     "port=2121",       "directory=/www",
                          "binarymode=1",  "savepass=0",   "[PROXY]",         "useproxy=1",
                          "usesocks=0",    "savepass=0",   "type=2",          "alias=Untitled",
                          "URL=proxy",     "login=puser",  "assword=",        "port=8080"}));

  // Without passwords the import says so; the empty proxy password is read, not kept.
  TFTPInfo read = Site();
  EXPECT_FALSE(read.ImportClientSettings(file));
  EXPECT_EQ(read.ProxyPass, "");

  TFTPInfo saved = Site();
  saved.FTPsavepass = true;
  ASSERT_TRUE(saved.ExportClientSettings(file));
  TFTPInfo back;
  // Only FTPsavepass was turned on, so the proxy password is still missing from the file; the
  // import succeeds all the same.
  EXPECT_TRUE(back.ImportClientSettings(file));
  EXPECT_EQ(back.FTPpass, "secret");
  EXPECT_EQ(back.FTPport, 2121);
  EXPECT_EQ(back.SocksType, 2);
  EXPECT_EQ(back.ProxyUser, "puser");
}

TEST_F(ProjectTest, ReExportKeepsOtherKeys) {
  const std::string file = testenv::FreshDir("ftpkeep") + "site.ftp";
  ASSERT_TRUE(Site().ExportClientSettings(file));
  TMemIniFile ini(file);
  // Adds a key that TFTPInfo does not write. It has to be there after the second export, so an
  // export must update an existing file and not start from an empty one.
  ini.WriteBool("MAIN", "in_submenu", true);
  ini.UpdateFile();
  ASSERT_TRUE(Site().ExportClientSettings(file));
  EXPECT_TRUE(TMemIniFile(file).ReadBool("MAIN", "in_submenu", false));
  // The folders of this path do not exist, and the export must fail instead of creating them.
  EXPECT_FALSE(Site().ExportClientSettings(testenv::FreshDir("ftpkeep") + "no\\such\\site.ftp"));
}

TEST_F(ProjectTest, SessionFileCarriesPasswordsForItsOwnerOnly) {
  TProject& p = NewProject();
  // The alias is set on the new project, while the export below receives only the root. The name
  // "Сайт (Web)" thus joins the project's alias with the root's.
  p.Alias = "Сайт"_w;
  TProjectRoot root;
  root.RootAlias = "Web";
  root.FTP = Site();
  const std::string file = testenv::FreshDir("session") + "~bpx_ftp_tmp.ftp";
  ASSERT_TRUE(ExportFtpSessionFile(root, file));
  const TMemIniFile ini(file);
  EXPECT_EQ(ini.ReadString("MAIN", "alias", ""), "Сайт (Web)"_w);
  // Both passwords are present although Site() leaves the save flags off, the opposite of the
  // plain export. This is why the mode below must be 0600, with no access for group or others.
  EXPECT_EQ(ini.ReadString("MAIN", "assword", ""), "secret");
  EXPECT_EQ(ini.ReadString("PROXY", "assword", ""), "psecret");
  EXPECT_EQ(ini.ReadString("PROXY", "alias", ""), "untitled");
  struct stat st {};
  ASSERT_EQ(stat(files::ToNative(file).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // It is given no path, yet must find and delete the file exported above.
  RemoveFtpSessionFiles();
  EXPECT_FALSE(FileExists(file));

  EXPECT_FALSE(ExportFtpSessionFile(root, testenv::FreshDir("session") + "no\\such\\x.ftp"));
  // Exactly one message in the whole test: the failed export reports itself, and the successful
  // one and the removal stay silent.
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Общая ошибка системы"_w);
}

TEST_F(ProjectTest, ClientWrittenSiteFileImportsEveryField) {
  const std::string file = testenv::FreshDir("ftpclient") + "client.ftp";
  // Nearly all values differ from those of Site(), so a field the import skipped would show its
  // old value. Key names repeat in both sections and are told apart by section: port 2100 goes to
  // FTPport and 3128 to SocksPort.
  ASSERT_TRUE(WriteFileBytes(
      file, projecttext::Lines({"[APPLICATION]", "name=Loomery", "vendor=Quorvane", "major_ver=4",
                                "minor_ver=3", "[MAIN]", "alias=" + "Мой сервер"_w,
                                "URL=ftp.site.ru", "login=petr", "assword=pw1", "port=2100",
                                "directory=/public_html", "binarymode=0", "savepass=1",
                                "in_submenu=1", "[PROXY]", "useproxy=1", "usesocks=1", "savepass=1",
                                "type=3", "alias=untitled", "URL=proxy.site.ru", "login=pp",
                                "assword=pw2", "port=3128"})));
  TFTPInfo ftp = Site();
  ftp.FTPaccount = "acct";
  ASSERT_TRUE(ftp.ImportClientSettings(file));
  EXPECT_EQ(ftp.FTPServer, "ftp.site.ru");
  EXPECT_EQ(ftp.FTPuser, "petr");
  EXPECT_EQ(ftp.FTPpass, "pw1");
  EXPECT_EQ(ftp.FTPport, 2100);
  EXPECT_EQ(ftp.FTPDir, "/public_html");
  EXPECT_FALSE(ftp.FTPbinary);
  EXPECT_TRUE(ftp.FTPsavepass);
  EXPECT_TRUE(ftp.FTPuseproxy);
  EXPECT_TRUE(ftp.UsePLogin);
  EXPECT_TRUE(ftp.SavePPass);
  EXPECT_EQ(ftp.SocksType, 3);
  EXPECT_EQ(ftp.ProxyServer, "proxy.site.ru");
  EXPECT_EQ(ftp.ProxyUser, "pp");
  EXPECT_EQ(ftp.ProxyPass, "pw2");
  EXPECT_EQ(ftp.SocksPort, 3128);
  EXPECT_EQ(ftp.FTPaccount, "acct");  // not part of the file
}

// A quoted password with blanks at its ends, as a received file may hold it, survives an export
// over that file.
TEST_F(ProjectTest, QuotedPasswordSurvivesReExport) {
  const std::string file = testenv::FreshDir("ftpquoted") + "site.ftp";
  // Works on a copy, since the export below writes over the file it read.
  ASSERT_TRUE(CopyFile(testenv::Win(BP_PROJECT_FIXTURES "quoted_password.ftp"), file, false));
  TFTPInfo ftp;
  ASSERT_TRUE(ftp.ImportClientSettings(file));
  EXPECT_EQ(ftp.FTPpass, " secret ");
  // The export has to quote the password again, or the blanks at its ends would be lost on the
  // next import. It also needs the save flag read from the file, without which no password would
  // be written.
  ASSERT_TRUE(ftp.ExportClientSettings(file));
  TFTPInfo again;
  ASSERT_TRUE(again.ImportClientSettings(file));
  EXPECT_EQ(again.FTPpass, " secret ");
}

// Listings as servers write them: "ls -l" with and without a group column, DOS (a Windows
// server's default), EPLF, VMS and MLSD give their rows, and a line in no form gives none (it is
// counted, never guessed at). A server whose FEAT offers MLSD (proftpd) is asked for it; one
// without it (vsftpd) for LIST; both give the same names.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files/files.h"
#include "platform/ftp/ftpclient.h"
#include "site/browse/ftplisting.h"
#include "tests/support/proftpd_test_server.h"
#include "tests/support/test_env.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

struct TLineCase {
  const char* line;
  const char* name;  // nullptr: no row
  bool folder;
  const char* size;
  const char* date;
  const char* time;
};

TEST(OneDecisionListing, EveryFormGivesItsRows) {
  const TLineCase cases[] = {
      // ls -l, with a group column and without one; a name with blanks either way.
      {"-rw-r--r--   1 user  group    7 Feb  2 08:00 my file.html", "my file.html", false, "7",
       "2 фев 2026", "08:00"},
      {"-rw-r--r--   1 user     7 Feb  2 08:00 my file.html", "my file.html", false, "7",
       "2 фев 2026", "08:00"},
      {"drwxr-xr-x 1 ftp 0 Dec 31 2019 old site", "old site", true, "0", "31 дек 2019", "00:01"},
      {"-rw-r--r-- 1 user group 12 Mar 3 2010 Jan 5 12:30 x", "Jan 5 12:30 x", false, "12",
       "3 мар 2010", "00:01"},
      {"lrwxrwxrwx 1 user 4 Mar 3 2010 pub -> html", "pub", true, "4", "3 мар 2010", "00:01"},
      // DOS, as IIS writes it by default, in 12- and 24-hour time.
      {"01-05-24  12:30PM       <DIR>          docs", "docs", true, "", "5 янв 2024", "12:30"},
      {"01-05-24  12:05AM                 1234 my file.html", "my file.html", false, "1234",
       "5 янв 2024", "00:05"},
      {"11-30-2023  09:15PM            17 о нас.html", "о нас.html", false, "17", "30 ноя 2023",
       "21:15"},
      {"07-04-99  14:00       <DIR>          archive", "archive", true, "", "4 июл 1999", "14:00"},
      // EPLF.
      {"+i8388621.48594,m825718503,r,s280,\tdjb.html", "djb.html", false, "280", "1 мар 1996",
       "22:15"},
      {"+i8388621.50690,m824255907,/,\t2 words", "2 words", true, "", "13 фев 1996", "23:58"},
      // VMS, the version and a folder's ".DIR" left out.
      {"INDEX.HTML;3              2/4       5-JAN-2024 12:30:00  [USER]  (RWED,RWED,RE,)",
       "INDEX.HTML", false, "", "5 янв 2024", "12:30"},
      {"DOCS.DIR;1   1/3   15-MAR-2010 09:01:59  [GROUP,USER]  (RWE,RWE,RE,RE)", "DOCS", true, "",
       "15 мар 2010", "09:01"},
      // MLSD.
      {"type=file;size=1234;modify=20240105123000;UNIX.mode=0644; my file.html", "my file.html",
       false, "1234", "5 янв 2024", "12:30"},
      {"Type=dir;Modify=20231130211500.123;Perm=flcdmpe; фото", "фото", true, "", "30 ноя 2023",
       "21:15"},
      {"type=OS.unix=slink:/srv/html;size=4; pub", "pub", true, "", "", ""},
      {"type=file;size=5; .htaccess", ".htaccess", false, "5", "", ""},
      // Nothing to show.
      {"type=cdir;modify=20240105123000; .", nullptr, false, "", "", ""},
      {"type=pdir;modify=20240105123000; ..", nullptr, false, "", "", ""},
      {"total 12", nullptr, false, "", "", ""},
      {"drwxr-xr-x 2 user group 512 Jan 5 12:30 ..", nullptr, false, "", "", ""},
  };
  for (const TLineCase& c : cases) {
    SCOPED_TRACE(c.line);
    const auto entry = ParseListLine(c.line, 2026, 3, 15);
    ASSERT_EQ(entry.has_value(), c.name != nullptr);
    if (!entry) continue;
    EXPECT_EQ(entry->Name, c.name);
    EXPECT_EQ(entry->Folder, c.folder);
    EXPECT_EQ(entry->Size, c.size);
    EXPECT_EQ(entry->Date, c.date);
    EXPECT_EQ(entry->Time, c.time);
  }
}

// A line in no form the program reads gives no row, and is counted; the heading and total of a
// VMS listing and "total" are not; a VMS name too long for its column has its details below it.
TEST(OneDecisionListing, ALineInNoFormGivesNoRowAndIsCounted) {
  const std::string listing =
      "Directory DISK$USER:[WWW]\r\n"
      "\r\n"
      "A-RATHER-LONG-NAME-OF-A-PAGE.HTML;12\r\n"
      "                          2/4       5-JAN-2024 12:30:00  [USER]  (RWED,RWED,RE,)\r\n"
      "Total of 1 file, 2/4 blocks.\r\n"
      "total 3\r\n"
      "my file.html\r\n"
      "-rw-r--r-- 1 user group 7 Feb 2 08:00\r\n"
      "2024-01-05 12:30 1234 page.html\r\n"
      "??????????  ? ?    ?    ?            ?  broken.html\r\n";
  size_t unread = 0;
  const std::vector<TFtpListEntry> entries = ListedEntries(listing, 2026, 3, 15, &unread);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Name, "A-RATHER-LONG-NAME-OF-A-PAGE.HTML");
  EXPECT_EQ(entries[0].Date, "5 янв 2024");
  // The bare name, the line without one, the ISO-dated line and the unreadable one.
  EXPECT_EQ(unread, 4u);
}

std::vector<std::string> Names(const std::string& listing) {
  std::vector<std::string> names;
  for (const TFtpListEntry& entry : ListedEntries(listing, 2026, 3, 15))
    names.push_back(entry.Name + (entry.Folder ? "/" : ""));
  std::sort(names.begin(), names.end());
  return names;
}

void Fill(const std::string& home) {
  const std::string root = files::FromNative(home) + "\\";
  ASSERT_TRUE(WriteFileBytes(root + "my file.html", "<p>1</p>"));
  ASSERT_TRUE(WriteFileBytes(root + ".htaccess", "Options -Indexes"));
  ASSERT_TRUE(ForceDirectories(root + "фото"));
  ASSERT_TRUE(WriteFileBytes(root + "фото\\кот 1.jpg", "jpg"));
}

TEST(OneDecisionListing, MlsdIsAskedForWhereFeatOffersIt) {
  const std::vector<std::string> expected = {".htaccess", "my file.html", "фото/"};
  testenv::ProftpdTestServer proftpd("user", "pass");
  ASSERT_TRUE(proftpd.Started()) << proftpd.Log();
  Fill(proftpd.Home());
  TFtpClient client;
  client.Host = "127.0.0.1";
  client.Port = proftpd.Port();
  client.Username = "user";
  client.Password = "pass";
  client.Connect();
  const std::string listing = client.List();
  EXPECT_NE(listing.find("type=file"), std::string::npos) << listing;
  EXPECT_EQ(Names(listing), expected) << listing;
  // A file's own listing: MLSD lists folders only, LIST tells of the file.
  EXPECT_NE(client.List("my file.html").find("my file.html"), std::string::npos);
  EXPECT_EQ(Names(client.List("фото")), std::vector<std::string>{"кот 1.jpg"});
  client.Disconnect();
  const std::vector<std::string> commands = proftpd.Commands();
  EXPECT_NE(std::find_if(commands.begin(), commands.end(),
                         [](const std::string& c) { return c.starts_with("MLSD"); }),
            commands.end());

  testenv::VsftpdTestServer vsftpd;
  ASSERT_TRUE(vsftpd.Started()) << vsftpd.Log();
  Fill(vsftpd.Home());
  TFtpClient plain;
  plain.Host = "127.0.0.1";
  plain.Port = vsftpd.Port();
  plain.Username = testenv::VsftpdTestServer::kUser;
  plain.Password = testenv::VsftpdTestServer::kPassword;
  plain.Connect();
  EXPECT_EQ(Names(plain.List()), expected);
  plain.Disconnect();
}

}  // namespace

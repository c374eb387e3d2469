// Lines of a server's folder listing as the remote browser reads them.
#include <gtest/gtest.h>

#include "site/browse/ftplisting.h"

namespace {

struct ListCase {
  const char* line;
  bool kept;
  const char* name;
  bool folder;
  const char* size;
  const char* date;
  const char* time;
};

TEST(FtpListing, Lines) {
  const ListCase cases[] = {
      {"drwxr-xr-x 2 user group 512 Jan 5 12:30 docs", true, "docs", true, "512", "5 янв 2024",
       "12:30"},
      {"-rw-r--r-- 1 user group 100 Dec 1 2003 a.html", true, "a.html", false, "100", "1 дек 2003",
       "00:01"},
      {"lrwxrwxrwx 1 user group 4 Mar 3 2010 pub -> html", true, "pub", true, "4", "3 мар 2010",
       "00:01"},
      {"-rw-r--r--   1 user  group    7 Feb  2 08:00 my file.html\r", true, "my file.html", false,
       "7", "2 фев 2024", "08:00"},
      {"-rw-r--r-- 1 user group 7 Jul 9 08:00  two  blanks ", true, " two  blanks ", false, "7",
       "9 июл 2023", "08:00"},  // after today: last year
      {"-rw-r--r-- 1 user group 7 Mar 15 08:00 today.txt", true, "today.txt", false, "7",
       "15 мар 2024", "08:00"},
      {"drwxr-xr-x 2 user group 512 Jan 5 12:30 .", false, "", false, "", "", ""},
      {"drwxr-xr-x 2 user group 512 Jan 5 12:30 ..", false, "", false, "", "", ""},
      {"-rw-r--r-- 1 user group 17 Jan 5 12:30 .htaccess", true, ".htaccess", false, "17",
       "5 янв 2024", "12:30"},
      {"total 12", false, "", false, "", "", ""},
      {"a b c d e f", false, "", false, "", "", ""},
      {"", false, "", false, "", "", ""},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.line);
    const auto entry = ParseListLine(c.line, 2024, 3, 15);
    ASSERT_EQ(entry.has_value(), c.kept);
    if (!entry) continue;
    EXPECT_EQ(entry->Name, c.name);
    EXPECT_EQ(entry->Folder, c.folder);
    EXPECT_EQ(entry->Size, c.size);
    EXPECT_EQ(entry->Date, c.date);
    EXPECT_EQ(entry->Time, c.time);
  }
}

}  // namespace

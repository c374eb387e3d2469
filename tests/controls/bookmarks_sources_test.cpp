// Where bookmarks come from: the settings store's locations, the favourites folder, the old
// Netscape, Mozilla and Opera stores, and Firefox and Chromium profiles, in menu order.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "controls/bookmarks/bookmarksources.h"
#include "controls/bookmarks/firefoxbookmarks.h"
#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "platform/text/wintext.h"
#include "tests/controls/bookmark_testdata.h"
#include "tests/support/test_env.h"

namespace {

// ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper: the test
// is marked as failed but goes on.
void Write(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(ForceDirectories(ExtractFilePath(path)));
  ASSERT_TRUE(WriteFileBytes(path, bytes));
}

void SetValue(RegRoot root, const std::string& key, const std::string& name,
              const std::string& value) {
  TRegistry reg(root);
  ASSERT_TRUE(reg.OpenKey(key, true));
  reg.WriteString(name, value);
}

// The outline of the one group with the caption; empty when there is none.
List Group(const TBookmarkData& data, const std::string& caption) {
  // Only the children are outlined, without the group's own caption line. A group with no entries
  // therefore looks like a missing one; Captions tells them apart.
  for (const TBookmarkEntry& group : data.Groups)
    if (group.Caption == caption) return Outline(group.Children);
  return {};
}

// Keeps the order of the groups, so a comparison also checks the order in the menu.
List Captions(const TBookmarkData& data) {
  List captions;
  for (const TBookmarkEntry& group : data.Groups) captions.push_back(group.Caption);
  return captions;
}

// A places database with the tables' columns that are read.
void WritePlaces(const std::string& path, const char* rows) {
  ASSERT_TRUE(ForceDirectories(ExtractFilePath(path)));
  sqlite3* db = nullptr;
  // SQLite opens the file itself and needs the system's form of the path, not the Windows form
  // used elsewhere.
  ASSERT_EQ(sqlite3_open(files::ToNative(path, files::Access::Write).c_str(), &db), SQLITE_OK);
  const std::string script =
      std::string(
          "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT, title TEXT);"
          "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER,"
          " parent INTEGER, position INTEGER, title TEXT, guid TEXT);") +
      rows;
  // Expected, not asserted, so that a failing script still reaches the close below.
  EXPECT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A bookmark row is id, type, fk, parent, position, title, guid. Type 1 is a link whose fk is an
// id in moz_places, 2 a folder, 3 a separator. Under the toolbar (3) lie a link, a separator, a
// folder with "Inner" and a "place:" query. The query and the tags folder (4) with its link must
// not show up. Folder 12 is its own parent, and 13 and 14 are each other's, so a reader that
// followed parents without a check could go round for ever.
const char* const kPlacesRows =
    "INSERT INTO moz_places VALUES (1, 'http://firefox.example/', 'x'),"
    " (2, 'http://inner.example/', ''), (3, 'place:sort=8', '');"
    "INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'),"
    " (2, 2, NULL, 1, 0, 'menu', 'menu________'), (3, 2, NULL, 1, 1, 'toolbar', 'toolbar_____'),"
    " (4, 2, NULL, 1, 2, 'tags', 'tags________'), (6, 1, 1, 3, 0, 'Firefox site', 'g6'),"
    " (7, 3, NULL, 3, 1, NULL, 'g7'), (8, 2, NULL, 3, 2, 'Папка', 'g8'),"
    " (9, 1, 2, 8, 0, 'Inner', 'g9'), (10, 1, 3, 3, 3, 'Most visited', 'g10'),"
    " (11, 1, 1, 4, 0, 'tag', 'g11'), (12, 2, NULL, 12, 0, 'loop', 'g12'),"
    " (13, 2, NULL, 14, 0, 'a', 'g13'), (14, 2, NULL, 13, 0, 'b', 'g14');";

TEST(BookmarksSources, LocationsComeFromTheSettingsStore) {
  const std::string shell = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  SetValue(RegRoot::CurrentUser, shell, "Favorites", "C:\\Fav");
  SetValue(RegRoot::CurrentUser, shell, "AppData", "C:\\App");
  SetValue(RegRoot::CurrentUser, "Software\\Netscape\\Netscape Navigator\\Bookmark List",
           "File Location", "C:\\nav.htm");
  SetValue(RegRoot::CurrentUser, "Software\\Opera Software", "Last Directory", "C:\\Opera");
  // The name of the subkey under Users becomes the first half of the pair in CommunicatorUsers,
  // and its DirRoot value the second.
  SetValue(RegRoot::LocalMachine, "Software\\Netscape\\Netscape Navigator\\Users\\john", "DirRoot",
           "C:\\john");
  // The argument is handed on in Browsers and does not narrow what is read: with tbOpera alone,
  // the favourites and Netscape locations are filled in too.
  const TBookmarkLocations where = ReadBookmarkLocations(tbOpera);
  EXPECT_EQ(where.Browsers, unsigned(tbOpera));
  EXPECT_EQ(where.FavoritesFolder, "C:\\Fav");
  EXPECT_EQ(where.AppDataFolder, "C:\\App");
  EXPECT_EQ(where.NavigatorFile, "C:\\nav.htm");
  EXPECT_EQ(where.OperaFolder, "C:\\Opera");
  EXPECT_EQ(where.CommunicatorUsers,
            (std::vector<std::pair<std::string, std::string>>{{"john", "C:\\john"}}));
  // This folder is built from the home folder, not from a value set above.
  EXPECT_EQ(where.MozillaFolder, files::HomeDir() + ".mozilla\\firefox\\");
  EXPECT_EQ(where.WindowsFolder, "C:\\Windows\\");
}

TEST(BookmarksSources, FavoritesFolderListsFoldersFirstAndKeepsEqualCaptions) {
  const std::string fav = testenv::FreshDir("favorites");
  const std::string shortcut = "[InternetShortcut]\r\nURL=http://";
  // Both names are 21 + 18 + 21 characters and differ only in the middle 18, the part that
  // shortening drops. They would look alike in a menu, yet both entries must stay, with their
  // whole captions.
  const std::string prefix = "p" + std::string(20, 'x'), suffix = std::string(21, 'y');
  const std::string same1 = prefix + std::string(18, '1') + suffix,
                    same2 = prefix + std::string(18, '2') + suffix;
  // The files are written out of order, "2" before "1", so the expected order can only come from
  // sorting.
  Write(fav + "z.url", shortcut + "z/");
  // The extension counts in upper case as well.
  Write(fav + "C.URL", shortcut + "c/");
  Write(fav + same2 + ".url", shortcut + "2/");
  Write(fav + same1 + ".url", shortcut + "1/");
  // The address stands on the first line, with no section line before it, so none is read and the
  // file is left out.
  Write(fav + "first.url", "URL=http://first/\r\n");
  Write(fav + "notes.txt", shortcut + "notes/");
  Write(fav + "b\\inner.url", shortcut + "inner/");
  // Makes a folder without shortcuts, which is still listed, as "[A" and "]".
  Write(fav + "A\\.keep", "");
  // A folder whose name starts with a dot is skipped with all it holds.
  Write(fav + ".hidden\\h.url", shortcut + "h/");
  TBookmarkLocations where;
  where.Browsers = tbMSIE;
  where.FavoritesFolder = fav;
  // "A" comes before "b" and "C" before "p" and "z": letter case does not affect the order, and
  // folders precede links.
  EXPECT_EQ(Group(CollectBookmarks(where), "MS IE Favorites"),
            (List{"[A", "]", "[b", "inner=http://inner/", "]", "C=http://c/", same1 + "=http://1/",
                  same2 + "=http://2/", "z=http://z/"}));
}

TEST(BookmarksSources, NetscapeMozillaAndOperaStores) {
  const std::string home = files::HomeDir();
  const std::string windows = testenv::FreshDir("windows"), app = testenv::FreshDir("appdata"),
                    opera = testenv::FreshDir("opera");
  const std::string page = "<A HREF=\"http://profile/\">Profile page</A>";
  // Communicator: a registry user, the same folder again in "nsreg.dat" in other letter case,
  // and a profile found there only.
  Write(home + "ns\\john\\bookmark.htm", page);
  Write(home + "ns\\jane_doe\\bookmark.htm", page);
  // Raw is needed because the data starts with a NUL: made from a plain literal, the string would
  // be empty.
  Write(windows + "nsreg.dat", Raw("\0ProfileLocation\0\0C:\\NS\\JOHN\0\x01\0"
                                   "profilelocation\0C:\\ns\\jane_doe\0"));
  // Mozilla: a profile of "registry.dat" with its bookmark file.
  Write(home + "moz\\Users50\\john_smith\\xyz.slt\\bookmarks.html", page);
  // The second path has no bookmark file behind it and adds neither a profile nor a problem.
  Write(app + "Mozilla\\registry.dat",
        Raw("\0\0C:\\moz\\Users50\\john_smith\\xyz.slt\0C:\\moz\\none\0"));
  // Opera: a hot list for Opera 4; Opera 6's is empty and is left out.
  Write(windows + "opera.ini",
        "[USER PREFS]\r\nHOT LIST FILE VER2=" + BookmarkFixture("hotlist.adr") + "\r\n");
  Write(opera + "opera6.ini", "[USER PREFS]\r\nHOT LIST FILE VER2=" + opera + "empty.adr\r\n");
  Write(opera + "empty.adr", "Opera Hotlist version 2.0\r\n");

  TBookmarkLocations where;
  where.Browsers = tbAllBrowsers & ~tbMSIE;
  where.NavigatorFile = BookmarkFixture("nested.html");
  where.CommunicatorUsers = {{"john", "C:\\ns\\john"}};
  where.WindowsFolder = windows;
  where.AppDataFolder = app;
  where.OperaFolder = ExcludeTrailingBackslash(opera);
  // MozillaFolder and ConfigFolder stay empty, so no Firefox or Chromium group can join the
  // captions below.
  const TBookmarkData data = CollectBookmarks(where);
  EXPECT_EQ(Captions(data), (List{"Navigator Bookmarks", "Communicator Users Bookmarks",
                                  "Netscape 6 Users Bookmarks", "Opera 4 Hotlist"}));
  // The same 12 lines that the parser's test expects from this fixture, brackets and separators
  // counted.
  EXPECT_EQ(Group(data, "Navigator Bookmarks").size(), 12u);
  // The registry user keeps the name "john" as it is, while "jane_doe", known only by its folder,
  // is shown as "Jane Doe".
  EXPECT_EQ(Group(data, "Communicator Users Bookmarks"),
            (List{"[john", "Profile page=http://profile/", "]", "[Jane Doe",
                  "Profile page=http://profile/", "]"}));
  EXPECT_EQ(Group(data, "Netscape 6 Users Bookmarks"),
            (List{"[John Smith", "Profile page=http://profile/", "]"}));
  EXPECT_EQ(Group(data, "Opera 4 Hotlist").front(), "[Work");
  // A folder that is missing or a hot list without entries is not a problem to report.
  EXPECT_TRUE(data.Problems.empty());
}

TEST(BookmarksSources, FirefoxAndChromiumProfilesWithDamagedStoresReported) {
  const std::string mozilla = testenv::FreshDir("mozilla"), config = testenv::FreshDir("config");
  WritePlaces(mozilla + "abc.default\\places.sqlite", kPlacesRows);
  Write(mozilla + "old.profile\\bookmarks.html", testenv::Slurp(BookmarkFixture("nested.html")));
  // A file of 4096 equal bytes is no database, so it must end up in Problems.
  Write(mozilla + "broken.profile\\places.sqlite", std::string(4096, 'x'));
  // Profile1 and Profile0 name the same folder, once relative to this file and once by its full
  // path, so it may be listed only once. The Install and General sections are not profiles.
  Write(mozilla + "profiles.ini",
        "[Install4F96D1932A9F858E]\nDefault=abc.default\n\n"
        "[Profile1]\nName=default\nIsRelative=1\nPath=abc.default\nDefault=1\n\n"
        "[Profile0]\nName=again\nIsRelative=0\nPath=" +
            files::ToNative(mozilla) +
            "abc.default\n\n"
            "[Profile2]\nName=old\nIsRelative=1\nPath=old.profile\n\n"
            "[Profile3]\nName=broken\nIsRelative=1\nPath=broken.profile\n\n"
            "[General]\nStartWithLastProfile=1\n");
  const std::string bookmarks = testenv::Slurp(BookmarkFixture("Bookmarks"));
  Write(config + "chromium\\Local State", "{}");
  Write(config + "chromium\\Default\\Bookmarks", bookmarks);
  // JSON cut short, next to a good Default profile of the same browser: the good one must still be
  // listed.
  Write(config + "chromium\\Profile 1\\Bookmarks", "{\"roots\":");
  Write(config + "BraveSoftware\\Brave-Browser\\Local State", "{}");
  Write(config + "BraveSoftware\\Brave-Browser\\Default\\Bookmarks", bookmarks);
  // This folder has no "Local State" file, unlike the two browsers above, and is not taken for
  // one.
  Write(config + "other-app\\Default\\Bookmarks", "not a browser's");

  TBookmarkLocations where;
  where.Browsers = tbMSIE | tbNetscape6;
  where.MozillaFolder = mozilla;
  where.ConfigFolder = config;
  const TBookmarkData data = CollectBookmarks(where);
  // Chromium browsers come first, captioned by their path below the config folder, and Firefox
  // follows. FavoritesFolder is empty, so tbMSIE adds no group of its own.
  EXPECT_EQ(Captions(data), (List{"BraveSoftware/Brave-Browser", "chromium", "Firefox"}));
  const List chromium = Group(data, "chromium");
  ASSERT_GE(chromium.size(), 2u);
  EXPECT_EQ(chromium[0], "[Default");
  EXPECT_EQ(chromium[1], "[Bookmarks bar");
  EXPECT_EQ(std::count(chromium.begin(), chromium.end(), "[Default"), 1);
  const List firefox = Group(data, "Firefox");
  // The two built-in folders appear under Russian names, not under the "menu" and "toolbar" titles
  // of their rows. The list stops at "[old"; what that profile holds is not compared here.
  const List expected{"[default",
                      "[" + "Меню закладок"_w,
                      "]",
                      "[" + "Панель закладок"_w,
                      "Firefox site=http://firefox.example/",
                      "-",
                      "[" + "Папка"_w,
                      "Inner=http://inner.example/",
                      "]",
                      "]",
                      "]",
                      "[old"};
  // Without this check, the iterator range below could run past the end of a shorter outline.
  ASSERT_GE(firefox.size(), expected.size());
  EXPECT_EQ(List(firefox.begin(), firefox.begin() + expected.size()), expected);
  // The second name of the shared folder must not appear, and the unreadable profile gets no empty
  // folder.
  EXPECT_EQ(std::count(firefox.begin(), firefox.end(), "[again"), 0);
  EXPECT_EQ(std::count(firefox.begin(), firefox.end(), "[broken"), 0);
  // Problems come in the order of the groups, Chromium before Firefox, each with the path as shown
  // to the user and the reason in brackets.
  EXPECT_EQ(data.Problems,
            (List{"Закладки не прочитаны: "_w +
                      files::ShownPathText(config + "chromium\\Profile 1\\Bookmarks") + " (" +
                      "файл повреждён"_w + ")",
                  "Закладки не прочитаны: "_w +
                      files::ShownPathText(mozilla + "broken.profile\\places.sqlite") + " (" +
                      "файл повреждён"_w + ")"}));
}

// A profile at the root of the file system (found by firefox_fuzz) is that folder, not an empty
// name.
TEST(BookmarksSources, LastRoadsAProfileAtTheRootFolderIsRead) {
  const std::string dir = testenv::FreshDir("mozilla-root");
  // The path is only a separator, so code that strips a trailing one would be left with an empty
  // name.
  Write(dir + "profiles.ini", "[Profile0]\nName=root\nIsRelative=0\nPath=/\n");
  const std::vector<bookmarks::TFirefoxProfile> profiles =
      bookmarks::FirefoxProfiles(dir + "profiles.ini");
  ASSERT_EQ(profiles.size(), 1u);
  // The folder is given in Windows form, where the root is a single backslash.
  EXPECT_EQ(profiles[0].Folder, "\\");
}

}  // namespace

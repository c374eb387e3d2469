/*
 * Checks the small calculations behind an FTP upload: the remote path and names of a unit, its
 * access rights argument, and the remaining time and speed shown during the transfer. RemoteLevels
 * splits a unit's folders into single names, and RemoteFolder joins them to the start folder. The
 * tests need no server, as the functions work on plain values and on units filled in by hand.
 */
#include <gtest/gtest.h>

#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "site/ftp/transferestimate.h"
#include "site/ftp/uploadplan.h"

namespace {

// Both slash kinds separate levels, and empty parts vanish: "b/c\\d\" gives b, c and d. A start
// folder that already ends in a slash gets no second one.
TEST(UploadPlan, RemoteFoldersAreAbsoluteFromTheStartFolder) {
  struct Case {
    std::string start, folder, subFolder, expected;
  } cases[] = {
      {"/", "", "", "/"},
      {"/", "docs", "", "/docs"},
      {"/home/u", "docs", "img", "/home/u/docs/img"},
      {"/home/u/", "deep", "one\\two\\three", "/home/u/deep/one/two/three"},
      {"/w", "a", "b/c\\\\d\\", "/w/a/b/c/d"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RemoteFolder(c.start, RemoteLevels(c.folder, c.subFolder)), c.expected)
        << c.folder << " " << c.subFolder;
  EXPECT_EQ(RemoteLevels("deep", "one\\two").size(), 3u);
}

// The server gets the project's names, in UTF-8: a name that holds the disk's bytes that are not
// UTF-8 goes by the Windows-1251 letters they stand for.
TEST(UploadPlan, RemoteNamesAreTheProjectsInUtf8) {
  struct Case {
    std::string folder, subFolder, name;
    std::vector<std::string> levels;
    std::string remote;
  } cases[] = {
      {"новости"_w, "2024", "встреча.html"_w, {"новости", "2024"}, "встреча.html"},
      {"Docs", "img\\Small", "News.html", {"Docs", "img", "Small"}, "News.html"},
      {"\xEF\xF0\xE0\xE9\xF1", "", "\xF6\xE5\xED\xFB.txt", {"прайс"}, "цены.txt"},
      {"новости"_w, "", "café.html", {"новости"}, "café.html"},
  };
  for (const Case& c : cases) {
    TUnit unit;
    unit.Folder = c.folder;
    unit.SubFolder = c.subFolder;
    unit.Name = c.name;
    const TRemoteNames names = RemoteNames(unit);
    EXPECT_EQ(names.Levels, c.levels) << c.name;
    EXPECT_EQ(names.Name, c.remote) << c.name;
  }
}

// Only octal digits pass, and a leading blank is not trimmed. Type 5 falls back to 755 when the
// field is empty, but not when it holds an invalid value such as 999.
TEST(UploadPlan, AccessRights) {
  struct Case {
    std::string chmod;
    int type;
    std::string expected;
  } cases[] = {
      {"644", 0, "644"}, {"0", 0, "0"},  {"777", 5, "777"}, {"999", 0, ""},
      {"778", 0, ""},    {"-1", 0, ""},  {"rw", 0, ""},     {" 644", 0, ""},
      {"", 0, ""},       {"", 5, "755"}, {"999", 5, ""},
  };
  for (const Case& c : cases) {
    TUnit unit;
    unit.Chmod = c.chmod;
    unit.UnitType.TypeId = c.type;
    EXPECT_EQ(ChmodArgument(unit), c.expected) << c.chmod << " type " << c.type;
  }
}

TEST(UploadPlan, RemainingTime) {
  EXPECT_EQ(RemainingTimeText(0), "0 с"_w);
  EXPECT_EQ(RemainingTimeText(127.0 / 86400), "2 мин 7 с"_w);
  EXPECT_EQ(RemainingTimeText(3900.0 / 86400), "1 ч 5 мин"_w);
  EXPECT_EQ(RemainingTimeText(7200.0 / 86400), "2 ч"_w);
  // The first 32768 bytes are left out of the measurement: (33768 - 32768) / 0.5 is 2000. With
  // fewer bytes the result is negative, and an elapsed time of zero gives 0 instead of a division.
  EXPECT_EQ(MeasuredSpeed(32768 + 1000, 0.5), 2000);
  EXPECT_LT(MeasuredSpeed(1000, 0.5), 0);
  EXPECT_EQ(MeasuredSpeed(1000, 0), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/text/codepage.h"
#include "site/ftp/transferestimate.h"
#include "site/ftp/uploadplan.h"

namespace {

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

TEST(UploadPlan, NamesGoInTheRootsCodePage) {
  const std::string name = "Новости"_w;
  EXPECT_EQ(RemoteText(name, 0), name);
  EXPECT_EQ(RemoteText(name, cpWin), name);
  EXPECT_EQ(RemoteText(name, cpUtf8), "Новости");
  EXPECT_EQ(RemoteText(name, cpKoi8R), ConvertCodePage(name, -cpKoi8R));
}

TEST(UploadPlan, AccessRights) {
  struct Case {
    std::string chmod;
    int type;
    std::string expected;
  } cases[] = {
      {"644", 0, "644"}, {"0", 0, "0"},  {"777", 5, "777"}, {"999", 0, ""}, {"778", 0, ""},
      {"-1", 0, ""},     {"rw", 0, ""},  {" 644", 0, ""},   {"", 0, ""},    {"", 5, "755"},
      {"999", 5, ""},
  };
  for (const Case& c : cases) {
    TUnit unit;
    unit.Chmod = c.chmod;
    unit.UnitType.TypeId = c.type;
    EXPECT_EQ(ChmodArgument(unit), c.expected) << c.chmod << " type " << c.type;
  }
}

TEST(UploadPlan, RemainingTime) {
  EXPECT_EQ(RemainingTimeText(0), "0 sec. ");
  EXPECT_EQ(RemainingTimeText(127.0 / 86400), "2 min. 7 sec. ");
  EXPECT_EQ(RemainingTimeText(3900.0 / 86400), "1 hrs. 5 min. ");
  EXPECT_EQ(RemainingTimeText(7200.0 / 86400), "2 hrs. ");
  EXPECT_EQ(MeasuredSpeed(32768 + 1000, 0.5), 2000);
  EXPECT_LT(MeasuredSpeed(1000, 0.5), 0);
  EXPECT_EQ(MeasuredSpeed(1000, 0), 0);
}

}  // namespace

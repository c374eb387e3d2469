// The upload wizard's list builder and time estimate on a small model.
#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/shown/shownformats.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "site/wizard/uploadlist.h"
#include "tests/site/site_fixture.h"

namespace {

// Gives each test a project with two roots: root 0, marked as uploaded, and root 1, a mirror of it
// with the alias MIR. One file added to root 0 can therefore yield two rows, unless the filter's
// callback leaves a root out.
class UploadListTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeSite();
    root->Uploaded = true;
    auto mirror = std::make_unique<TProjectRoot>();
    mirror->RootAlias = "MIR";
    mirror->IsMirror = true;
    mirror->MirroredRootId = 0;
    mirror->Uploaded = true;
    project->AddRoot(std::move(mirror), true);
  }

  // The file's date is set after AddFile has written the five bytes, since writing would stamp it
  // with the current time and the list builder takes a newer date from the disk.
  TUnit& File(const std::string& name, TDateTime modified, TDateTime uploaded, bool upload = true) {
    TUnit& unit = AddFile("docs", "", name, "12345");
    unit.DateModified = modified;
    SetFileAge(unit.FullPath, modified);  // the disk agrees with the project
    unit.DateUploaded = uploaded;
    unit.Upload = upload;
    return unit;
  }

  std::vector<std::string> Listed(const TUploadFilter& filter) {
    std::vector<std::string> names;
    for (const TUploadRow& row : BuildUploadList(*project, filter))
      names.push_back(row.Path + "|" + row.Name);
    return names;
  }
};

const TDateTime kFrom = EncodeDate(2024, 1, 1);
const TDateTime kTo = EncodeDate(2024, 2, 1);

// A file is listed when its modified date is not earlier than its upload date and lies between
// kFrom and kTo, both ends included. The two files just outside miss the window by 0.001 day,
// about 86 seconds.
TEST_F(UploadListTest, FlagsDatesAndTheWindow) {
  File("changed.html", kFrom + 5, kFrom + 1);
  File("equal.html", kFrom + 5, kFrom + 5);
  File("sent.html", kFrom + 5, kFrom + 6);
  File("off.html", kFrom + 5, 0, false);
  File("atfrom.html", kFrom, 0);
  File("atto.html", kTo, 0);
  File("before.html", kFrom - 0.001, 0);
  File("after.html", kTo + 0.001, 0);
  // Keeps the mirror out, so that each file counts once.
  auto onlyWww = [](int rootIndex) { return rootIndex == 0; };
  EXPECT_EQ(Listed({kFrom, kTo, false, onlyWww}),
            (std::vector<std::string>{"[WWW]\\docs\\|changed.html", "[WWW]\\docs\\|equal.html",
                                      "[WWW]\\docs\\|atfrom.html", "[WWW]\\docs\\|atto.html"}));
  // The third filter field also admits files already sent since their last change. It does not
  // override Upload, so off.html stays out and the count is 5, not 6.
  EXPECT_EQ(Listed({kFrom, kTo, true, onlyWww}).size(), 5u);  // sent.html too
  EXPECT_EQ(root->Units[2]->SendMark, 1);                     // sent.html
  EXPECT_EQ(root->Units[3]->SendMark, 0);                     // off.html
  EXPECT_EQ(Listed({kFrom, kTo, false, onlyWww}).size(), 4u);
  EXPECT_EQ(root->Units[2]->SendMark, 0);  // cleared by the next build
}

TEST_F(UploadListTest, AFileChangedByAnotherProgramTakesItsDateFromTheDisk) {
  TUnit& edited = File("edited.html", kFrom + 1, kFrom + 2);
  TUnit& same = File("same.html", kFrom + 1, kFrom + 2);
  SetFileAge(edited.FullPath, kFrom + 3);  // changed on disk after its last upload
  // The mirror sent both when the root did.
  project->GetRoot(1)->MirrorSent = {{"docs\\edited.html", kFrom + 2},
                                     {"docs\\same.html", kFrom + 2}};
  // Cleared here so that the check at the end proves that building the list marks the project as
  // changed when it takes over a date from the disk.
  project->Modified = false;
  // An empty callback restricts nothing, so both roots are listed, the source before its mirror.
  EXPECT_EQ(Listed({kFrom, kTo, false, {}}),
            (std::vector<std::string>{"[WWW]\\docs\\|edited.html", "[MIR]\\docs\\|edited.html"}));
  // Dates count in days, so 1.0 / 86400 allows one second for the precision of file times. The
  // untouched file must keep its date exactly.
  EXPECT_NEAR(edited.DateModified, kFrom + 3, 1.0 / 86400);
  EXPECT_EQ(same.DateModified, kFrom + 1);
  EXPECT_TRUE(project->Modified);
}

TEST_F(UploadListTest, AMirrorListsItsSourceUnderItsOwnAliasAndShareTheMark) {
  TUnit& unit = File("a.html", kFrom + 1, 0);
  const auto rows = BuildUploadList(*project, {kFrom, kTo, false, {}});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Path, "[WWW]\\docs\\");
  EXPECT_EQ(rows[1].Path, "[MIR]\\docs\\");
  EXPECT_EQ(rows[0].Unit, &unit);
  EXPECT_EQ(rows[1].Unit, &unit);
  EXPECT_EQ(rows[0].Sent, "?");
  EXPECT_EQ(rows[0].Size, "5");
  EXPECT_EQ(unit.SendMark, 1);
  // The callback gets the index of the root that the row is for, not of the root that owns the
  // unit: a.html belongs to root 0 and is still listed for root 1.
  auto onlyMirror = [](int rootIndex) { return rootIndex == 1; };
  EXPECT_EQ(Listed({kFrom, kTo, false, onlyMirror}),
            (std::vector<std::string>{"[MIR]\\docs\\|a.html"}));
}

// A file never sent since it was made shows no upload time, not the moment it was made.
using WholeUploadListTest = UploadListTest;

TEST_F(WholeUploadListTest, AFileNeverSentShowsNoSentDate) {
  // Supplies the dates that the constructor gives a new unit, so the test relies on no particular
  // value for "never sent".
  TUnit fresh(kFrom + 1);
  TUnit& unit = File("new.html", kFrom + 1, fresh.DateUploaded);
  unit.DateCreated = fresh.DateCreated;
  TUnit& sent = File("sent.html", kFrom + 3, kFrom + 2);
  // Created a day before its upload, so this upload date counts as a real one and is shown.
  sent.DateCreated = kFrom + 1;
  const auto rows = BuildUploadList(*project, {kFrom, kTo, false, {}});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Unit, &unit);
  EXPECT_EQ(rows[0].Sent, "");
  EXPECT_EQ(rows[1].Unit, &sent);
  EXPECT_EQ(rows[1].Sent, ShownDateTime(kFrom + 2));
}

// Total divided by speed is a time in days. A speed of zero or less gives an empty text, seconds
// are dropped once there is a full hour, and hours run past 24 instead of turning into days.
TEST(TimeEstimate, Table) {
  struct Case {
    double total, speed;
    std::string text;
  };
  const double hour = 1.0 / 24, minute = hour / 60, second = minute / 60;
  const Case cases[] = {
      {100, 0, ""},
      {100, -1, ""},
      {0, 1000, "0 с"_w},
      {30 * second * 1000, 1000, "30 с"_w},
      {(2 * minute + 5 * second) * 1000, 1000, "2 мин 5 с"_w},
      {(hour + 30 * second) * 1000, 1000, "1 ч"_w},
      {(hour + 2 * minute) * 1000, 1000, "1 ч 2 мин"_w},
      {25 * hour * 1000, 1000, "25 ч"_w},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeEstimate(c.total, c.speed), c.text) << c.total;
}

}  // namespace

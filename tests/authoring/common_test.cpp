// The routines every authoring dialog shares: history files, file URLs, attribute values, the
// add-to-project step and the overwrite question.
#include <gtest/gtest.h>

#include <QUrl>

#include "authoring/common/historyfile.h"
#include "authoring/common/markup.h"
#include "authoring/common/projectlink.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shellapi/pickers.h"
#include "tests/authoring/authoring_fixture.h"

namespace {

using testenv::Desktop;

using AuthoringCommonTest = AuthoringTest;

// With the limit 3 the list is full after a, b, c. The second "b" is known and keeps its place,
// then "d" pushes out "a", the oldest. That leaves b, c, d, or d, c, b when the newest comes
// first; had "b" been moved, "c" would stand on the other side of it.
TEST_F(AuthoringCommonTest, HistoryKeepsItsLimitAtEitherEnd) {
  struct Case {
    bool newestFirst;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{false, {"b", "c", "d"}}, Case{true, {"d", "c", "b"}}}) {
    THistoryFile history("h.dat", 3, c.newestFirst);
    for (const char* text : {"a", "b", "c", "b", "d"}) history.Add(text);
    EXPECT_EQ(history.Entries, c.expected);
  }
  THistoryFile history("h.dat", 3, false);
  // Add tells whether the entry was new: the repeated "A" gives false, "a" counts as another
  // entry.
  EXPECT_TRUE(history.Add("A"));
  EXPECT_FALSE(history.Add("A"));
  EXPECT_TRUE(history.Add("a")) << "entries are compared case-sensitively";
}

TEST_F(AuthoringCommonTest, HistoryRoundTripsThroughTheUsersFolder) {
  THistoryFile history("doctypes.dat", 10, false);
  EXPECT_EQ(history.Path(), user.PrefFolder + "doctypes.dat");
  // A false result here is no error for the caller: the entries are simply empty and can be added
  // to.
  EXPECT_FALSE(history.Load()) << "a missing file reads as empty";
  EXPECT_TRUE(history.Entries.empty());
  history.Add("-//W3C//DTD HTML 4.01//EN");
  history.Add("Кириллица ✓");
  ASSERT_TRUE(history.Save());
  // A stored Windows-1251 file.
  EXPECT_EQ(
      testenv::Slurp(history.Path()),
      "-//W3C//DTD HTML 4.01//EN\r\n" + wintext::ToCp1251("Кириллица ").TakeBytes() + "<2713>\r\n");
  // A second object has only the file to go by, so the stored "<2713>" must be read back as the
  // check mark.
  THistoryFile again("doctypes.dat", 10, false);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Entries, history.Entries);
}

TEST_F(AuthoringCommonTest, HistoryWriteIntoAMissingFolderFailsQuietly) {
  // Only the outer folder is made. Save must not create "missing" itself, and it reports the
  // failure by its result alone, without a message.
  user.PrefFolder = testenv::FreshDir("gone") + "missing\\";
  THistoryFile history("lasturi.dat", 30, true);
  history.Add("x");
  EXPECT_FALSE(history.Save());
  EXPECT_TRUE(Desktop().shown.empty());
}

// Spaces in the folder and in the name both become %20, and backslashes become slashes. Decoding
// the URL again must give the native path, which shows that nothing was lost on the way.
TEST_F(AuthoringCommonTest, FileUrlIsTheNativeFile) {
  const std::string dir = testenv::FreshDir("url dir");
  const std::string url = FileUrl(dir + "a b.css");
  EXPECT_EQ(url.rfind("file:///", 0), 0u);
  EXPECT_EQ(url.find('\\'), std::string::npos);
  EXPECT_NE(url.find("url%20dir/a%20b.css"), std::string::npos) << url;
  EXPECT_EQ(QUrl(QString::fromStdString(url)).toLocalFile().toStdString(),
            files::ToNative(dir + "a b.css"));
}

// Only the double quote would end a quoted attribute value; "&" and "<" stay as typed, so entities
// already written by the user are not escaped twice.
TEST_F(AuthoringCommonTest, AttrTextQuotesDoubleQuotesOnly) {
  EXPECT_EQ(AttrText("say \"hi\" & <go>"), "say &quot;hi&quot; & <go>");
  EXPECT_EQ(AttrText(""), "");
}

TEST_F(AuthoringCommonTest, LinkFromPageToAProjectFileIsRelative) {
  MakeSite();
  TUnit& page = AddFile("pages", "", "index.htm", "<html>");
  AddFile("css", "", "site.css", "body{}", 1);
  // The page lies one folder down, in "pages", so the link climbs once before it enters "css".
  EXPECT_EQ(LinkFromPage(page, root->FullFolder + "\\css\\site.css"), "../css/site.css");
  EXPECT_TRUE(Desktop().shown.empty()) << "a project file is linked without a question";
}

TEST_F(AuthoringCommonTest, LinkFromPageOffersAnOutsideFile) {
  MakeSite();
  TUnit& page = AddFile("", "", "index.htm", "<html>");
  const std::string outside = testenv::FreshDir("outside") + "pic.gif";
  WriteFileBytes(outside, "GIF89a");
  std::vector<TAddFilePick> picks;
  // Plays the user's choice in the picker: the file is added under "img" and its project path is
  // returned. The link is made from that path, not from the outside one.
  AddFilePicker() = [&](const TAddFilePick& pick) {
    picks.push_back(pick);
    return AddFile("img", "", "pic.gif", "GIF89a", 13).FullPath;
  };

  // After a "No" the path comes back unchanged, the flag is set and the picker is not opened.
  Desktop().answers = {desktop::mrNo};
  bool declined = false;
  EXPECT_EQ(LinkFromPage(page, outside, &declined), outside);
  EXPECT_TRUE(declined);
  EXPECT_TRUE(picks.empty());

  Desktop().answers = {desktop::mrYes};
  EXPECT_EQ(LinkFromPage(page, outside, &declined), "img/pic.gif");
  // The flag was still true from the first call, so this also shows that LinkFromPage clears it.
  EXPECT_FALSE(declined);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].Root, root);
  EXPECT_EQ(picks[0].File, outside);
  EXPECT_EQ(Desktop().shown.back().text, "Добавить файл к проекту?"_w);
}

TEST_F(AuthoringCommonTest, OverwriteQuestionGuardsExistingFiles) {
  const std::string dir = testenv::FreshDir("over");
  EXPECT_TRUE(WriteAsking(dir + "a.txt", "one"));
  EXPECT_TRUE(Desktop().shown.empty()) << "a new file is written without a question";
  // Each answer is put in before the call whose question it is meant for.
  Desktop().answers = {desktop::mrNo};
  EXPECT_FALSE(WriteAsking(dir + "a.txt", "two"));
  // A refused question must leave the old content whole, not an emptied file.
  EXPECT_EQ(testenv::Slurp(dir + "a.txt"), "one");
  EXPECT_EQ(Desktop().shown.back().text,
            "Перезаписать существующий файл "_w + files::ShownPathText(dir + "a.txt") + "?");
  Desktop().answers = {desktop::mrYes};
  EXPECT_TRUE(CopyAsking(dir + "a.txt", dir + "b.txt"));
  Desktop().answers = {desktop::mrYes};
  EXPECT_TRUE(WriteAsking(dir + "a.txt", "three"));
  // The copy was taken before the last write, so it still holds "one" while a.txt already holds
  // "three".
  EXPECT_EQ(testenv::Slurp(dir + "b.txt"), "one");
  EXPECT_EQ(testenv::Slurp(dir + "a.txt"), "three");
}

}  // namespace

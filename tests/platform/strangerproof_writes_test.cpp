// A file the program writes over is never written through a link another user put at its name,
// nor into a file of another owner that appeared there since it was read: the write is refused,
// naming where the name leads and whose that file is, and leaves both as they were. The user's own
// links keep leading to their files, and a name the user chose to replace gets a new file of
// theirs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/files/files.h"
#include "platform/files/filethrough.h"
#include "platform/files/strangerat.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "tests/support/stranger_folder.h"
#include "tests/support/test_env.h"

namespace {

struct State {
  bool link = false;
  uid_t owner = 0;
};

State StateOf(const std::string& native) {
  struct stat info {};
  if (lstat(native.c_str(), &info) != 0) return {};
  return {S_ISLNK(info.st_mode), info.st_uid};
}

std::string Said(const std::string& native, const std::string& owner) {
  return "на месте файла теперь ссылка на файл "_w +
         files::ShownPathText(files::FromNative(native)) + " пользователя "_w + owner;
}

// Every road that writes over an existing file without a record of what it read there.
struct Writer {
  const char* name;
  std::function<bool(const std::string& path)> write;
};

std::vector<Writer> Writers(const std::string& source) {
  return {
      {"whole bytes", [](const std::string& p) { return WriteFileBytes(p, "new"); }},
      {"bytes through",
       [](const std::string& p) {
         return WriteFileThrough(p, [](const TPutBytes& put) { return put("new"); });
       }},
      {"copy", [source](const std::string& p) { return CopyFile(source, p, false); }},
      {"rewrite", [](const std::string& p) { return RewriteFileBytes(p, "new"); }},
  };
}

TEST(StrangerProofWrites, ALinkAnotherUserPutAtANameIsNeverWrittenThrough) {
  testenv::StrangerFolder team("writes");
  if (!team.Ready()) GTEST_SKIP() << team.Why();
  const std::string mine = team.Native("mine.txt"), source = team.Dir() + "source.txt";
  ASSERT_TRUE(WriteFileBytes(source, "new"));
  for (const Writer& writer : Writers(source)) {
    SCOPED_TRACE(writer.name);
    ASSERT_TRUE(WriteFileBytes(files::FromNative(mine), "mine"));
    ASSERT_TRUE(team.PlantLink("page.html", mine));
    ASSERT_EQ(StateOf(team.Native("page.html")).owner, team.Uid());
    EXPECT_FALSE(writer.write(team.Dir() + "page.html"));
    EXPECT_EQ(files::LastWriteFailure(), Said(mine, "root"));
    EXPECT_EQ(testenv::Slurp(files::FromNative(mine)), "mine");
    EXPECT_TRUE(StateOf(team.Native("page.html")).link);

    // The user's own link leads to the user's file, as it always did.
    ASSERT_EQ(unlink(team.Native("page.html").c_str()), 0);
    ASSERT_EQ(symlink(mine.c_str(), team.Native("page.html").c_str()), 0);
    EXPECT_TRUE(writer.write(team.Dir() + "page.html")) << files::LastWriteFailure();
    EXPECT_EQ(testenv::Slurp(files::FromNative(mine)), "new");
    EXPECT_TRUE(StateOf(team.Native("page.html")).link);
  }
}

// With a record of what stood at the name when it was read: a link aimed anew, a link put where
// a file was, or another owner's file put there, is refused; "replace" puts a new file of the
// user's in its place and leaves the other's file alone.
TEST(StrangerProofWrites, WhatAppearedAtANameSinceItWasReadIsNotWrittenInto) {
  testenv::StrangerFolder team("seen");
  if (!team.Ready()) GTEST_SKIP() << team.Why();
  const std::string page = team.Dir() + "page.html", target = team.Native("target.html");
  const std::string theirs = team.Native("theirs.txt");
  ASSERT_TRUE(team.PutFile("theirs.txt", "theirs", 0666));
  struct Case {
    const char* name;
    bool ownLink;  // the page was read through a link of the user's
    std::function<bool()> change;
    std::string said;
  };
  const std::string other = team.User();
  const Case cases[] = {
      {"a link where the file was", false, [&] { return team.PlantLink("page.html", theirs); },
       Said(theirs, other)},
      {"the user's link aimed anew", true, [&] { return team.PlantLink("page.html", theirs); },
       Said(theirs, other)},
      {"another's file where the file was", false,
       [&] { return team.PutFile("page.html", "planted", 0666); },
       "на месте файла теперь файл пользователя "_w + other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlink(files::ToNative(page).c_str());
    ASSERT_TRUE(WriteFileBytes(files::FromNative(target), "page"));
    if (c.ownLink)
      ASSERT_EQ(symlink(target.c_str(), files::ToNative(page).c_str()), 0);
    else
      ASSERT_TRUE(WriteFileBytes(page, "page"));
    files::NameSeen seen = files::NameSeenAt(page);
    EXPECT_TRUE(WriteSeenFileBytes(page, "saved", seen));
    seen = files::NameSeenAt(page);
    ASSERT_TRUE(c.change());
    EXPECT_FALSE(WriteSeenFileBytes(page, "draft", seen));
    EXPECT_EQ(files::LastWriteFailure(), c.said);
    EXPECT_EQ(testenv::Slurp(files::FromNative(theirs)), "theirs");
    seen.replace = true;
    ASSERT_TRUE(WriteSeenFileBytes(page, "draft", seen)) << files::LastWriteFailure();
    const State now = StateOf(files::ToNative(page));
    EXPECT_FALSE(now.link);
    EXPECT_EQ(now.owner, geteuid());
    EXPECT_EQ(testenv::Slurp(page), "draft");
    EXPECT_EQ(testenv::Slurp(files::FromNative(theirs)), "theirs");
  }
  // A file of another owner that stood there when it was read is the team's file: written.
  const std::string shared = team.Dir() + "theirs.txt";
  const files::NameSeen seen = files::NameSeenAt(shared);
  EXPECT_TRUE(WriteSeenFileBytes(shared, "ours", seen));
  EXPECT_EQ(testenv::Slurp(shared), "ours");
}

}  // namespace

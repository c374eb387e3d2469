// Another user of the machine swaps the page being edited for a link, or for a file of theirs: the
// save writes nothing through it. Its question names where the name now leads and whose that file
// is, and its default writes nothing; "Да" puts a new file of the user's in place of the link. A
// page opened through the user's own link keeps being written to its target.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "shellapi/myedit.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/stranger_folder.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

bool IsLink(const std::string& native) {
  struct stat info {};
  return lstat(native.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

uid_t OwnerOf(const std::string& native) {
  struct stat info {};
  return lstat(native.c_str(), &info) == 0 ? info.st_uid : uid_t(-1);
}

class StrangerProofPages : public PagelessTest {
 protected:
  TMyEdit* Open(const std::string& file) {
    form->OpenDocument(file);
    TMyEdit* page = form->ActiveEditor();
    EXPECT_TRUE(page && page->FileName() == file);
    return page;
  }
  // The save's question about what stands at the page's name now.
  static std::string Question(const std::string& page, const std::string& linked,
                              const std::string& owner) {
    return files::ShownPathText(page) + ": на месте файла страницы теперь ссылка на файл "_w +
           files::ShownPathText(linked) + " пользователя "_w + owner + ".\n" +
           "Записать страницу в новый файл на месте этого? (тот файл не изменится)"_w;
  }
};

TEST_F(StrangerProofPages, APageSwappedForALinkIsNotSavedThroughIt) {
  testenv::StrangerFolder team("pages");
  if (!team.Ready()) GTEST_SKIP() << team.Why();
  const std::string index = team.Dir() + "index.html", notes = team.Dir() + "notes.txt";
  ASSERT_TRUE(WriteFileBytes(index, "<p>page</p>"));
  ASSERT_TRUE(WriteFileBytes(notes, "my notes"));
  ASSERT_TRUE(team.PutFile("theirs.txt", "their text", 0666));
  const std::string theirs = team.Dir() + "theirs.txt";
  TMyEdit* page = Open(index);
  ASSERT_NE(page, nullptr);
  page->SetSelText("draft ");

  // Aimed at the user's own notes, then at the other user's file open to all: Enter writes
  // nothing, each time.
  const struct {
    std::string linked, owner, bytes;
  } aims[] = {{notes, "root", "my notes"}, {theirs, team.User(), "their text"}};
  for (const auto& aim : aims) {
    SCOPED_TRACE(aim.linked);
    ASSERT_TRUE(team.PlantLink("index.html", files::ToNative(aim.linked)));
    testenv::Desktop().Clear();
    EXPECT_FALSE(form->SaveEditor(page, false));
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
    const testenv::ShownMessage& asked = testenv::Desktop().shown[0];
    EXPECT_EQ(asked.text, Question(index, aim.linked, aim.owner));
    EXPECT_NE(asked.buttons & desktop::mbDefaultNo, 0);
    EXPECT_EQ(testenv::Slurp(aim.linked), aim.bytes);
    EXPECT_TRUE(IsLink(files::ToNative(index)));
    EXPECT_TRUE(page->Modified());
  }

  // Yes: a new file of the user's takes the link's place; both files stay as they were.
  testenv::Desktop().answers = {desktop::mrYes};
  ASSERT_TRUE(form->SaveEditor(page, false));
  EXPECT_FALSE(IsLink(files::ToNative(index)));
  EXPECT_EQ(OwnerOf(files::ToNative(index)), geteuid());
  EXPECT_EQ(testenv::Slurp(index), "draft <p>page</p>");
  EXPECT_EQ(testenv::Slurp(notes), "my notes");
  EXPECT_EQ(testenv::Slurp(theirs), "their text");

  // A file of the other user put in its place is not written into either.
  ASSERT_TRUE(team.PutFile("index.html", "their page", 0666));
  page->SetSelText("more ");
  testenv::Desktop().Clear();
  EXPECT_FALSE(form->SaveEditor(page, false));
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_NE(testenv::Desktop().shown[0].text.find("файл пользователя "_w + team.User()),
            std::string::npos);
  EXPECT_EQ(testenv::Slurp(index), "their page");
  EXPECT_EQ(OwnerOf(files::ToNative(index)), team.Uid());
  DropPages(*form);
}

TEST_F(StrangerProofPages, APageOpenedThroughTheUsersOwnLinkIsWrittenToItsTargetTillItIsReaimed) {
  testenv::StrangerFolder team("own-link");
  if (!team.Ready()) GTEST_SKIP() << team.Why();
  const std::string real = team.Dir() + "real.html", link = team.Dir() + "link.html";
  ASSERT_TRUE(WriteFileBytes(real, "<p>real</p>"));
  ASSERT_EQ(symlink(team.Native("real.html").c_str(), team.Native("link.html").c_str()), 0);
  ASSERT_TRUE(team.PutFile("theirs.txt", "their text", 0666));
  TMyEdit* page = Open(link);
  ASSERT_NE(page, nullptr);
  page->SetSelText("one ");
  testenv::Desktop().Clear();
  ASSERT_TRUE(form->SaveEditor(page, false));
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  EXPECT_TRUE(IsLink(team.Native("link.html")));
  EXPECT_EQ(testenv::Slurp(real), "one <p>real</p>");

  ASSERT_TRUE(team.PlantLink("link.html", team.Native("theirs.txt")));
  page->SetSelText("two ");
  EXPECT_FALSE(form->SaveEditor(page, false));
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            Question(link, team.Dir() + "theirs.txt", team.User()));
  EXPECT_EQ(testenv::Slurp(team.Dir() + "theirs.txt"), "their text");
  EXPECT_EQ(testenv::Slurp(real), "one <p>real</p>");

  // Coming back to the window offers nothing from the planted file: it is only told of.
  testenv::Desktop().Clear();
  form->Life().AppEventsDeactivate();
  form->Life().AppEventsActivate();
  EXPECT_EQ(page->GetText(), "one two <p>real</p>");
  DropPages(*form);
}

}  // namespace
}  // namespace shelltest

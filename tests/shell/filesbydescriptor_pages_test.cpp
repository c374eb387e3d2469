// Save As onto a name where another user's link or file stands (of a loose page, and of a project
// page, which writes a copy), and a save after the page's folder was swapped for a link: the
// question names where the name leads and whose it is, Enter writes nothing anywhere, and "Да"
// puts a new file of the user's there, never writing through. The other user is a real second
// uid ("daemon"); without root the tests are skipped.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "shell/console/consolepanel.h"
#include "shell/console/paletteconsole.h"
#include "shell/startwin/windowlife.h"
#include "shellapi/myedit.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/other_user.h"
#include "tests/support/stranger_folder.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

struct Entry {
  bool exists = false, link = false;
  uid_t owner = 0;
  mode_t mode = 0;
};

Entry EntryOf(const std::string& winPath) {
  struct stat info {};
  if (lstat(files::ToNative(winPath).c_str(), &info) != 0) return {};
  return {true, S_ISLNK(info.st_mode), info.st_uid, info.st_mode & 07777};
}

// The first question shown that tells what stands at the page's name; "" when none.
const testenv::ShownMessage* StrangerQuestion() {
  for (const testenv::ShownMessage& shown : testenv::Desktop().shown)
    if (shown.text.find("на месте файла страницы теперь"_w) != std::string::npos) return &shown;
  return nullptr;
}

class FilesByDescriptorPages : public PagelessTest {
 protected:
  TMyEdit* Open(const std::string& file) {
    form->OpenDocument(file);
    TMyEdit* page = form->ActiveEditor();
    EXPECT_TRUE(page && page->FileName() == file);
    return page;
  }
  void SaveAs(const std::string& file) {
    testenv::Desktop().fileAnswers.push_back({file});
    form->SaveEditorAs();
  }
};

// The active page saved (saveAs) onto copy.html in a team folder, where the other user put a link
// to the user's notes or a file of theirs open to all: asked, naming it, Enter writes nothing; Yes
// makes a new file of the user's (with the user's mode, not the other's) holding "draft " and the
// page's bytes. reopen brings the page back with "draft " typed before each round.
void ExpectSaveAsOntoStrangersAsks(testenv::StrangerFolder& team, const std::string& pageBytes,
                                   const std::function<TMyEdit*()>& reopen,
                                   const std::function<void(const std::string&)>& saveAs) {
  const std::string notes = testenv::FreshDir("save-as-home") + "notes.txt";
  ASSERT_TRUE(WriteFileBytes(notes, "my notes"));
  ASSERT_EQ(chmod(files::ToNative(notes).c_str(), 0600), 0);
  const struct {
    const char* name;
    std::function<bool()> plant;
    std::string said, untouched, bytes;
  } cases[] = {
      {"a link to the user's notes",
       [&] { return team.PlantLink("copy.html", files::ToNative(notes)); },
       "ссылка на файл "_w + files::ShownPathText(notes) + " пользователя root", notes, "my notes"},
      {"another user's file open to all",
       [&] { return team.PutFile("copy.html", "their text", 0666); },
       "файл пользователя "_w + team.User(), team.Dir() + "copy.html", "their text"},
  };
  const std::string copy = team.Dir() + "copy.html";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMyEdit* page = reopen();
    ASSERT_NE(page, nullptr);
    const std::string file = page->FileName();
    ASSERT_TRUE(c.plant());
    const Entry planted = EntryOf(copy);
    testenv::Desktop().Clear();
    saveAs(copy);
    const testenv::ShownMessage* asked = StrangerQuestion();
    ASSERT_NE(asked, nullptr) << "Save As wrote without a question";
    EXPECT_NE(asked->text.find(c.said), std::string::npos) << asked->text;
    EXPECT_NE(asked->buttons & desktop::mbDefaultNo, 0);
    EXPECT_EQ(testenv::Slurp(c.untouched), c.bytes);
    EXPECT_EQ(EntryOf(copy).link, planted.link);
    EXPECT_EQ(page->FileName(), file);

    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrYes};
    saveAs(copy);
    const Entry made = EntryOf(copy);
    EXPECT_TRUE(made.exists && !made.link);
    EXPECT_EQ(made.owner, geteuid());
    EXPECT_EQ(made.mode & 0002, 0u) << "the user's file stays open to all";
    EXPECT_EQ(testenv::Slurp(copy), "draft " + pageBytes);
    EXPECT_EQ(testenv::Slurp(notes), "my notes");
  }
}

TEST_F(FilesByDescriptorPages, SaveAsOntoAnotherUsersLinkOrFileAsksAndYesMakesANewFile) {
  testenv::StrangerFolder team("save-as");
  if (!team.Ready()) GTEST_SKIP() << team.Why();
  const std::string index = team.Dir() + "index.html";
  ASSERT_TRUE(WriteFileBytes(index, "<p>page</p>"));
  ExpectSaveAsOntoStrangersAsks(
      team, "<p>page</p>",
      [&] {
        TMyEdit* page = Open(index);
        if (page) page->SetSelText("draft ");
        return page;
      },
      [&](const std::string& copy) { SaveAs(copy); });
  DropPages(*form);
}

// A page of the project is saved as a copy under the new name and stays on its file, and a
// script's savefile writes a copy too: each copy meets what stands at the name as the page's own
// Save As does.
TEST_F(FilesByDescriptorPages, ACopyOfAPageOntoAnotherUsersLinkOrFileAsks) {
  testenv::StrangerFolder team("save-as-copy");
  if (!team.Ready()) GTEST_SKIP() << team.Why();
  const FixtureSite site = MakeFixtureSite("save-as-copy-site");
  form->OpenDocument(site.project);
  ASSERT_NE(Program().CurrentProject, nullptr);
  const auto reopen = [&]() -> TMyEdit* {
    DropPages(*form);
    if (!form->OpenFilePage(site.style, 1, 0)) return nullptr;
    TMyEdit* page = form->ActiveEditor();
    page->SetSelText("draft ");
    return page;
  };
  {
    SCOPED_TRACE("Save As of a project page");
    ExpectSaveAsOntoStrangersAsks(team, StyleBytes(), reopen,
                                  [&](const std::string& copy) { SaveAs(copy); });
  }
  {
    SCOPED_TRACE("a script's savefile");
    ExpectSaveAsOntoStrangersAsks(team, StyleBytes(), reopen, [&](const std::string& copy) {
      form->Life().Palette().Console()->SetText("application savefile \"" + copy + "\"");
      form->Life().Palette().RunConsole();
    });
  }
  EXPECT_EQ(testenv::Slurp(site.style), StyleBytes());
  DropPages(*form);
}

// The folder holding the open page is swapped for a link by another user, to a folder of the
// user's holding a page of that name, or to the other's own 0777 folder: the save asks, naming
// the folder and where it leads, with No as default, and writes nothing anywhere.
TEST_F(FilesByDescriptorPages, APageWhoseFolderBecameALinkIsAskedAboutAndNotWritten) {
  testenv::StrangerFolder team("folder-swap");
  if (!team.Ready()) GTEST_SKIP() << team.Why();
  const std::string sub = team.Native("sub"), old = team.Native("sub-old");
  const std::string theirs = team.Native("theirs"), aimFile = team.Native("aim");
  const std::string mine = files::ToNative(testenv::FreshDir("folder-swap-mine")) + "site";
  ASSERT_EQ(mkdir(mine.c_str(), 0755), 0);
  // Step 1: the page's folder aside and a link in its place to where aimFile says; step 2: a
  // folder of the other user's own, open to all.
  testenv::OtherUser other("daemon", {}, [&](int step) {
    if (step == 2) return mkdir(theirs.c_str(), 0777) == 0 && chmod(theirs.c_str(), 0777) == 0;
    std::string aim;
    std::getline(std::ifstream(aimFile), aim);
    return std::rename(sub.c_str(), old.c_str()) == 0 && symlink(aim.c_str(), sub.c_str()) == 0;
  });
  ASSERT_TRUE(other.Started()) << other.Why();
  ASSERT_TRUE(other.Run(2));
  for (const std::string& aim : {mine, theirs}) {
    SCOPED_TRACE(aim);
    ASSERT_TRUE(WriteFileBytes(files::FromNative(mine + "/page.html"), "the user's own page"));
    unlink(sub.c_str());
    std::filesystem::remove_all(old);
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    const std::string index = files::FromNative(sub + "/page.html");
    ASSERT_TRUE(WriteFileBytes(index, "<p>team</p>"));
    TMyEdit* page = Open(index);
    ASSERT_NE(page, nullptr);
    page->SetSelText("draft ");
    std::ofstream(aimFile) << aim << "\n";
    ASSERT_EQ(chmod(aimFile.c_str(), 0644), 0);
    ASSERT_TRUE(other.Run(1));

    testenv::Desktop().Clear();
    EXPECT_FALSE(form->SaveEditor(page, false));
    const testenv::ShownMessage* asked = StrangerQuestion();
    ASSERT_NE(asked, nullptr) << "the save asked nothing";
    EXPECT_NE(asked->text.find("другая папка"_w), std::string::npos) << asked->text;
    EXPECT_NE(asked->text.find(files::ShownPathText(files::FromNative(aim))), std::string::npos)
        << asked->text;
    EXPECT_NE(asked->buttons & desktop::mbDefaultNo, 0);
    EXPECT_EQ(testenv::Slurp(files::FromNative(mine + "/page.html")), "the user's own page");
    EXPECT_FALSE(FileExists(files::FromNative(theirs + "/page.html")));
    EXPECT_EQ(testenv::Slurp(files::FromNative(old + "/page.html")), "<p>team</p>");
    DropPages(*form);
  }
}

}  // namespace
}  // namespace shelltest

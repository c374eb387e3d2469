// Every page's unsaved typing is kept in a recovery file a pause after it changed, and the file
// goes when the page is saved or closed; at the next start the texts that a killed run left are
// offered back, each named, and restored into their pages without a byte written to a page's
// file, discarded, or kept for later; a damaged one is named, kept aside and restored in no part.
#include <sys/resource.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <fstream>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/recoveryfiles.h"
#include "platform/text/wintext.h"
#include "shell/pages/pagerecovery.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

constexpr int kDeadlineMs = 20000;
constexpr std::int64_t kNoon = 1699963200;  // 14.11.2023 12:00 UTC

std::string TextOf(TMyEdit& page) { return page.Lines().SaveToBytes(); }

// The text a recovery file holds; "" when there is none.
std::string Kept(TPageRecovery& recovery, const std::string& path) {
  std::string text;
  if (!fs::exists(path)) return text;
  recovery.Store().ReadText(fs::path(path).filename().string(), text);
  return text;
}

class WorkSurvivesPages : public PagelessShellTest {
 protected:
  void SetUp() override {
    PagelessShellTest::SetUp();
    dir = testenv::FreshDir("worksurvives-pages");
  }
  TPageRecovery& Recovery() { return form->Pages().Recovery(); }
  TMyEdit* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteFileBytes(dir + name, bytes));
    EXPECT_TRUE(form->Pages().OpenFilePage(dir + name, -1, -1));
    return form->Pages().ActiveEditor();
  }

  std::string dir;
};

// Typing is kept after the pause, in a page's file and in one never saved; a save and a close
// without saving remove it, and nothing of it reaches a page's file.
TEST_F(WorkSurvivesPages, KeepTypingUntilThePageIsSavedOrClosed) {
  TMyEdit* page = Open("page.html", "<p>old</p>\r\n");
  page->EnterText("typed ");
  const std::string pageFile = Recovery().FileOf(*page);
  TMyEdit* untitled = form->Pages().NewPage();
  untitled->EnterText("never saved\r\nКазань 🇹🇷");
  const std::string untitledFile = Recovery().FileOf(*untitled);
  ASSERT_TRUE(Recovery().WaitKept(kDeadlineMs));
  EXPECT_EQ(Kept(Recovery(), pageFile), TextOf(*page));
  EXPECT_EQ(Kept(Recovery(), untitledFile), TextOf(*untitled));
  EXPECT_EQ(testenv::Slurp(files::ToNative(dir + "page.html")), "<p>old</p>\r\n");

  ASSERT_TRUE(form->Pages().SaveEditor(page, false));
  ASSERT_TRUE(Recovery().WaitKept(kDeadlineMs));
  EXPECT_FALSE(fs::exists(pageFile)) << "removed on save";
  EXPECT_EQ(testenv::Slurp(files::ToNative(dir + "page.html")), "typed <p>old</p>\r\n");

  page->EnterText("more ");
  ASSERT_TRUE(Recovery().WaitKept(kDeadlineMs));
  EXPECT_TRUE(fs::exists(pageFile));
  ASSERT_TRUE(form->Pages().ClosePage(page, false, true));
  ASSERT_TRUE(form->Pages().ClosePage(untitled, false, true));
  ASSERT_TRUE(Recovery().WaitKept(kDeadlineMs));
  EXPECT_FALSE(fs::exists(pageFile)) << "removed on a close without saving";
  EXPECT_FALSE(fs::exists(untitledFile));
  EXPECT_EQ(testenv::Slurp(files::ToNative(dir + "page.html")), "typed <p>old</p>\r\n");
}

// Undoing back to the saved text removes the file, as the page has nothing unsaved.
TEST_F(WorkSurvivesPages, ForgetAPageBackAtItsSavedText) {
  TMyEdit* page = Open("undo.html", "text\r\n");
  page->EnterText("x");
  ASSERT_TRUE(Recovery().WaitKept(kDeadlineMs));
  const std::string file = Recovery().FileOf(*page);
  ASSERT_TRUE(fs::exists(file));
  page->Undo();
  ASSERT_FALSE(page->Modified());
  ASSERT_TRUE(Recovery().WaitKept(kDeadlineMs));
  EXPECT_FALSE(fs::exists(file));
}

// The threads of this process at the lowest priority.
int ThreadsInBackground() {
  int count = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    errno = 0;
    const int nice =
        getpriority(PRIO_PROCESS, static_cast<id_t>(std::stoi(task.path().filename())));
    count += errno == 0 && nice == 19;
  }
  return count;
}

// The write of a large page takes a processor for a while: its thread gives way to the keys and
// paints, and to nothing else of the program; typing that goes on holds it back, not for good.
TEST_F(WorkSurvivesPages, TheWriterGivesWayToTypingAndStillEnds) {
  const int before = ThreadsInBackground();
  const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  {
    TPageRecovery recovery(testenv::FreshDir("worksurvives-writer"));
    recovery.SetDelay(0);  // kept when asked only
    std::string lines;
    while (lines.size() < (4u << 20)) lines += "<p>Казань 🇹🇷 ΟΔΥΣΣΕΥΣ</p>\r\n";
    TMyEdit* page = Open("writer.html", lines);
    recovery.Watch(*page);
    page->EnterText("kept ");
    const std::string kept = TextOf(*page);
    recovery.KeepNow();
    QElapsedTimer typing;
    typing.start();
    while (!recovery.WaitKept(0) && typing.elapsed() < kDeadlineMs) {
      page->EnterText("k");
      QThread::msleep(2);
    }
    ASSERT_TRUE(recovery.WaitKept(0)) << "a write held back while the keys come";
    EXPECT_EQ(Kept(recovery, recovery.FileOf(*page)), kept);
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), own);
    // Run at the lowest priority already, the writer cannot be told from the other threads.
    if (own < 19) {
      EXPECT_EQ(ThreadsInBackground(), before + 1);
    }
  }
  if (own < 19) {
    EXPECT_EQ(ThreadsInBackground(), before);
  }
}

class WorkSurvivesStart : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    dir = testenv::FreshDir("worksurvives-start");
    folder = recovery::TRecoveryStore::DefaultFolder();
  }
  void TearDown() override {
    if (form) {
      DropPages(*form);
      form.reset();
    }
    ShellTest::TearDown();
  }
  // A file as a killed run of another process left it for the page's file ("" never saved).
  std::string Leave(int page, const std::string& fileName, std::int64_t keptAt,
                    const std::string& text) {
    std::string name;
    {
      recovery::TRecoveryStore store(folder);
      EXPECT_TRUE(store.Write(page, {fileName, keptAt}, text.size(),
                              [&](const recovery::TPutPiece& put) { return put(text); }));
      name = "999999-1-killedrn-" + std::to_string(page) + ".rec";
      fs::rename(folder + "/" + store.NameOf(page), folder + "/" + name);
    }
    return name;
  }

  std::string dir, folder;
  std::unique_ptr<TMainForm> form;
};

TEST_F(WorkSurvivesStart, OffersEveryLeftTextAndRestoresItIntoItsPage) {
  ASSERT_TRUE(WriteFileBytes(dir + "restored.html", "saved before\r\n"));
  ASSERT_TRUE(WriteFileBytes(dir + "dropped.html", "dropped page\r\n"));
  ASSERT_TRUE(WriteFileBytes(dir + "later.html", "later page\r\n"));
  const std::string restoredText = "saved before\r\ntyped Łódź " + std::string(20 << 20, 'w');
  Leave(1, dir + "restored.html", kNoon + 1, restoredText);
  Leave(2, "", kNoon + 2, "never saved\r\nКазань 🇹🇷");
  const std::string damaged = Leave(3, dir + "later.html", kNoon + 3, "half a text");
  {
    std::fstream cut(folder + "/" + damaged, std::ios::binary | std::ios::in | std::ios::out);
    cut.seekp(-3, std::ios::end);
    cut << "zzz";
  }
  const std::string discarded = Leave(4, dir + "dropped.html", kNoon + 4, "discard me");
  const std::string kept = Leave(5, dir + "later.html", kNoon + 5, "ask me again");
  testenv::ScriptedDesktop& scripted = testenv::Desktop();
  scripted.answers = {desktop::mrYes, desktop::mrYes, desktop::mrOk, desktop::mrNo,
                      desktop::mrCancel};
  form = Start();

  std::vector<testenv::ShownMessage> offers;
  for (const testenv::ShownMessage& shown : scripted.shown)
    if (shown.text.find("прервана"_w) != std::string::npos ||
        shown.text.find("повреждён"_w) != std::string::npos)
      offers.push_back(shown);
  ASSERT_EQ(offers.size(), 5u);
  EXPECT_NE(offers[0].text.find(files::ShownPathText(dir + "restored.html")), std::string::npos);
  EXPECT_NE(offers[0].text.find("14 ноя 2023"), std::string::npos) << offers[0].text;
  EXPECT_NE(offers[1].text.find("без имени"_w), std::string::npos);
  EXPECT_NE(offers[2].text.find("повреждён"_w), std::string::npos);
  EXPECT_NE(offers[2].text.find(damaged + ".damaged"), std::string::npos);
  EXPECT_NE(offers[2].text.find(files::ShownPathText(dir + "later.html")), std::string::npos);
  EXPECT_EQ(offers[2].buttons, desktop::mbOK);
  for (int i : {0, 1, 3, 4})
    EXPECT_EQ(offers[size_t(i)].buttons, desktop::mbYes | desktop::mbNo | desktop::mbCancel);

  TEditorPages& pages = form->Pages();
  const int restored = pages.FindPageByFileName(dir + "restored.html");
  ASSERT_GE(restored, 0);
  EXPECT_TRUE(TextOf(*pages.PageEditor(restored)) == restoredText) << "whole";
  int untitled = 0;
  for (TMyEdit* page : pages.Pages())
    untitled += page->FileName().empty() && TextOf(*page) == "never saved\r\nКазань 🇹🇷";
  EXPECT_EQ(untitled, 1);
  EXPECT_LT(pages.FindPageByFileName(dir + "dropped.html"), 0);
  EXPECT_LT(pages.FindPageByFileName(dir + "later.html"), 0);
  EXPECT_TRUE(fs::exists(folder + "/" + kept)) << "put off to the next start";
  EXPECT_FALSE(fs::exists(folder + "/" + discarded));
  EXPECT_TRUE(fs::exists(folder + "/" + damaged + ".damaged"));
  EXPECT_EQ(testenv::Slurp(files::ToNative(dir + "restored.html")), "saved before\r\n");
  EXPECT_EQ(testenv::Slurp(files::ToNative(dir + "dropped.html")), "dropped page\r\n");
  EXPECT_EQ(testenv::Slurp(files::ToNative(dir + "later.html")), "later page\r\n");
}

// The page of a restored text holds it, modified, its file untouched until the user saves.
TEST_F(WorkSurvivesStart, PutsTheTextIntoThePageForTheUserToSave) {
  ASSERT_TRUE(WriteFileBytes(dir + "page.html", "on disk\r\n"));
  const std::string text = "on disk\r\nand typed before the kill";
  Leave(1, dir + "page.html", kNoon + 1, text);
  Leave(2, "", kNoon + 2, "untitled text");
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrYes};
  form = Start();
  TEditorPages& pages = form->Pages();
  const int at = pages.FindPageByFileName(dir + "page.html");
  ASSERT_GE(at, 0);
  TMyEdit* page = pages.PageEditor(at);
  EXPECT_EQ(TextOf(*page), text);
  EXPECT_TRUE(page->Modified());
  TMyEdit* untitled = nullptr;
  for (TMyEdit* p : pages.Pages())
    if (p->FileName().empty() && TextOf(*p) == "untitled text") untitled = p;
  ASSERT_NE(untitled, nullptr);
  EXPECT_TRUE(untitled->Modified());
  EXPECT_EQ(testenv::Slurp(files::ToNative(dir + "page.html")), "on disk\r\n");
  // The run keeps them as its own now: nothing is left for another run to offer.
  EXPECT_EQ(Kept(pages.Recovery(), pages.Recovery().FileOf(*page)), text);
  {
    recovery::TRecoveryStore other(folder);
    EXPECT_TRUE(other.Left().empty());
  }
  ASSERT_TRUE(pages.SaveEditor(page, false));
  EXPECT_EQ(testenv::Slurp(files::ToNative(dir + "page.html")), text);
  ASSERT_TRUE(pages.Recovery().WaitKept(kDeadlineMs));
  EXPECT_FALSE(fs::exists(pages.Recovery().FileOf(*page)));
}

}  // namespace
}  // namespace shelltest

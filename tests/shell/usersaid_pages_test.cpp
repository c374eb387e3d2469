// "Нет" to saving a page leaves its file as the user last saved it, whoever saved it: only a save
// writes the page's file; the preview and the HTML check read a private copy beside it, which goes
// when it is done with.
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdlib>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using desktop::mrNo;

class UserSaidPagesTest : public LoosePagesTest {
 protected:
  void TearDown() override {
    std::remove(UserValidator().c_str());
    LoosePagesTest::TearDown();
  }

  static void Type(TMyEdit* page, const std::string& text) { page->SetSelText(text); }
  void Run(const char* command, std::initializer_list<int> answers = {}) {
    testenv::Desktop().answers.assign(answers.begin(), answers.end());
    form->Commands().Run(command);
  }
  // The names in the page's folder.
  static std::vector<std::string> Beside(const std::string& file) {
    std::vector<std::string> names;
    for (const TSearchRec& entry : ListDirectory(ExtractFilePath(file)))
      names.push_back(entry.Name);
    return names;
  }
};

TEST_F(UserSaidPagesTest, UserSaidNoLeavesThePageAsLastSaved) {
  struct Case {
    const char* name;
    const char* otherProgramWrites;  // after the user's save; nullptr: none
    const char* fileAfter;
  };
  const Case cases[] = {
      {"after Ctrl+S", nullptr, "saved v1"},
      {"after another program's save", "theirs", "theirs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir + c.name + ".txt";
    TMyEdit* page = OpenNew(c.name + std::string(".txt"), "v1");
    Type(page, "saved ");
    Run("SaveFileM");
    ASSERT_EQ(testenv::Slurp(file), "saved v1");
    if (c.otherProgramWrites) {
      ASSERT_TRUE(WriteFileBytes(file, c.otherProgramWrites));
    }
    Type(page, "more ");
    Run("CloseFileM", {mrNo});
    EXPECT_EQ(form->PageCount(), 0);
    EXPECT_EQ(testenv::Slurp(file), c.fileAfter);
  }
  EXPECT_EQ(Beside(dir + "x").size(), 2u);  // the two files alone
}

// The preview and F6 see the typed text; the file keeps the saved one, and their copies go.
TEST_F(UserSaidPagesTest, UserSaidPreviewAndCheckReadACopyAndLeaveTheFile) {
  const std::string seen = files::ToNative(dir) + "seen-by-validator";
  ReplaceValidator("#!/bin/sh\nfor a; do last=$a; done\ncp \"$last\" '" + seen + "'\n", true);
  const std::string file = dir + "page.html";
  TMyEdit* page = OpenNew("page.html", "<p>saved</p>");
  Type(page, "<p>typed</p>");
  Run("IntBrowseToolM");  // no browser here: the page is prepared all the same
  Run("ValidateM");
  EXPECT_EQ(testenv::Slurp(files::FromNative(seen)), "<p>typed</p><p>saved</p>");
  EXPECT_EQ(testenv::Slurp(file), "<p>saved</p>");
  EXPECT_TRUE(page->Modified());
  Run("CloseFileM", {mrNo});
  EXPECT_EQ(testenv::Slurp(file), "<p>saved</p>");
  EXPECT_EQ(Beside(file), (std::vector<std::string>{"page.html", "seen-by-validator"}));
}

// After a preview, a No to the project's question or to the program's leaves the project's page
// as saved.
TEST_F(UserSaidPagesTest, UserSaidNoToTheProjectOrTheProgramAfterAPreviewKeepsTheSavedPage) {
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "closing the program" : "closing the project");
    const FixtureSite site = MakeFixtureSite(window ? "usersaid-window" : "usersaid-project");
    form->OpenDocument(site.project);
    ASSERT_TRUE(form->OpenFilePage(site.index, 0, 0));
    Type(form->ActiveEditor(), "<p>unsaved</p>");
    Run("IntBrowseToolM");
    testenv::Desktop().answers.assign({mrNo});
    if (window)
      ASSERT_TRUE(Close(form));
    else
      form->Commands().Run("CloseProjM");
    EXPECT_EQ(testenv::Slurp(site.index), IndexBytes());
    EXPECT_EQ(Beside(site.index),
              (std::vector<std::string>{"css", "index.html", "logo.gif", "notes.txt"}));
  }
}

// Two windows of the program on one page, the second in a process of its own: a No in the first
// keeps what the second saved.
constexpr const char* kSecondWindowPage = "BPX4_TEST_SECOND_WINDOW_PAGE";

void SecondWindow(TMainForm& form, const std::string& page) {
  form.OpenDocument(page);
  ASSERT_NE(form.ActiveEditor(), nullptr);
  form.ActiveEditor()->SetSelText("A ");
  form.Commands().Run("SaveFileM");
  ASSERT_TRUE(WriteFileBytes(page + ".saved", ""));
  // Open until the first window answered.
  for (int waited = 0; !FileExists(page + ".go") && waited < 120000; waited += 10)
    testenv::Wait(10);
  form.Commands().Run("CloseFileM");
}

TEST_F(UserSaidPagesTest, UserSaidNoInOneWindowKeepsWhatAnotherWindowSaved) {
  if (const char* page = std::getenv(kSecondWindowPage)) {
    SecondWindow(*form, page);
    return;
  }
  const std::string file = dir + "shared.html";
  TMyEdit* page = OpenNew("shared.html", "v1");
  Type(page, "B ");
  Run("SaveFileM");
  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kSecondWindowPage, QString::fromStdString(file));
  second.setProcessEnvironment(environment);
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  second.start("/proc/self/exe",
               {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
  ASSERT_TRUE(second.waitForStarted());
  for (int waited = 0; !FileExists(file + ".saved") && waited < 120000; waited += 10)
    testenv::Wait(10);
  ASSERT_TRUE(FileExists(file + ".saved"));
  EXPECT_EQ(testenv::Slurp(file), "A B v1");
  Type(page, "more ");
  Run("CloseFileM", {mrNo});
  EXPECT_EQ(testenv::Slurp(file), "A B v1");
  ASSERT_TRUE(WriteFileBytes(file + ".go", ""));
  ASSERT_TRUE(second.waitForFinished(120000));
  EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
  EXPECT_EQ(testenv::Slurp(file), "A B v1");
}

}  // namespace
}  // namespace shelltest

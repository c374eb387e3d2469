// A user's file is written only where and when the user said so: a new name in its own letter
// case, another program's change asked about before it is written over (a second window of the
// program too), a page's temporary copy private, and the open project's file never taken for a
// page.
#include <sys/stat.h>

#include <cstdlib>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/session/projectsession.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/fresh_child.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using desktop::mrCancel;
using desktop::mrNo;
using desktop::mrYes;

void Answer(std::initializer_list<int> answers) {
  testenv::Desktop().answers.assign(answers.begin(), answers.end());
}

std::string Shown(const std::string& winPath) {
  return std::string(files::ToNative(winPath));
}

class UserSaidPages : public LoosePagesTest {};

TEST_F(UserSaidPages, ANameInAnotherLetterCaseIsAnotherFile) {
  // Save As a new name beside one in another case makes the new file.
  TMyEdit* page = OpenNew("Index.html", "capital");
  page->SetSelText("typed ");
  testenv::Desktop().fileAnswers.push_back({dir + "index.html"});
  ASSERT_TRUE(form->SaveEditorAs());
  EXPECT_EQ(page->FileName(), dir + "index.html");
  EXPECT_EQ(testenv::Slurp(dir + "Index.html"), "capital");
  EXPECT_EQ(files::ToNative(dir + "index.html"), files::ToNative(dir) + "index.html");
  EXPECT_EQ(testenv::Slurp(dir + "index.html"), "typed capital");

  // Opening the other file while one is open gives it a page of its own.
  form->OpenDocument(dir + "Index.html");
  ASSERT_EQ(form->PageCount(), 2);
  EXPECT_EQ(form->ActiveEditor()->GetText(), "capital");
  EXPECT_EQ(form->FindPageByFileName(dir + "index.html"), 0);
  EXPECT_EQ(form->FindPageByFileName(dir + "Index.html"), 1);
  for (const std::string& text : ShownTexts())
    EXPECT_EQ(text.find("уже загружен"_w), std::string::npos);
}

// A stored name that spells the only file on disk in another case still reads it, and the page
// saves into that file instead of making a second one.
TEST_F(UserSaidPages, AStoredNameInAnotherCaseSavesIntoTheFileItRead) {
  ASSERT_TRUE(WriteFileBytes(dir + "page.html", "on disk"));
  form->OpenDocument(dir + "PAGE.HTML");
  TMyEdit* page = form->ActiveEditor();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetText(), "on disk");
  EXPECT_EQ(form->FindPageByFileName(dir + "PAGE.HTML"), 0);
  page->SetSelText("saved ");
  ASSERT_TRUE(form->SaveEditor(page, false));
  EXPECT_EQ(testenv::Slurp(dir + "page.html"), "saved on disk");
  EXPECT_EQ(ListDirectory(dir, "*.html").size(), 1u);
}

// Another program writes the file at once after the user left the window: the change is asked
// about on return, and before a save writes over it.
TEST_F(UserSaidPages, AnotherProgramsChangeIsAskedAboutBeforeItIsWrittenOver) {
  const std::string changedText = Shown(dir + "page.html") + " изменен внешней программой!"_w +
                                  "\n" + "Перегрузить этот файл?"_w + "\n" +
                                  "Несохраненные изменения страницы будут потеряны."_w;
  TMyEdit* page = OpenNew("page.html", "mine");
  page->SetSelText("typed ");
  form->Life().AppEventsDeactivate();
  ASSERT_TRUE(WriteFileBytes(dir + "page.html", "theirs"));
  Answer({mrNo});
  form->Life().AppEventsActivate();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{changedText});

  struct Case {
    int answer;
    bool saved;
    const char* page;
    const char* file;
  };
  const Case cases[] = {
      {mrCancel, false, "typed mine", "theirs"},
      {mrNo, false, "theirs", "theirs"},  // the page reads the file again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    testenv::Desktop().shown.clear();
    Answer({c.answer});
    EXPECT_EQ(form->SaveEditor(page, false), c.saved);
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_EQ(ShownTexts()[0].rfind(Shown(dir + "page.html") + " изменен внешней программой!"_w, 0),
              0u);
    EXPECT_EQ(page->GetText(), c.page);
    EXPECT_EQ(testenv::Slurp(dir + "page.html"), c.file);
  }

  // Once the page holds what the file holds, a save asks nothing; a new change asks again. The
  // page, unchanged since its save, is not written over it: Yes reads the file in.
  testenv::Desktop().shown.clear();
  page->SetSelText("again ");
  ASSERT_TRUE(form->SaveEditor(page, false));
  EXPECT_TRUE(ShownTexts().empty());
  ASSERT_TRUE(WriteFileBytes(dir + "page.html", "theirs, same size"));
  Answer({mrYes});
  EXPECT_TRUE(form->SaveEditor(page, false));
  EXPECT_EQ(ShownTexts().size(), 1u);
  EXPECT_EQ(testenv::Slurp(dir + "page.html"), "theirs, same size");
  EXPECT_EQ(page->GetText(), "theirs, same size");
}

// The copy an untitled page is shown from holds the user's text: nobody else may read it.
TEST_F(UserSaidPages, AnUntitledPagesTemporaryCopyIsPrivate) {
  TMyEdit* page = form->Pages().NewEditorPage();
  page->SetSelText("secret");
  ASSERT_TRUE(form->SaveEditor(page, true));
  const std::string copy = form->Pages().LastTempFile();
  ASSERT_FALSE(copy.empty());
  struct stat info {};
  ASSERT_EQ(stat(files::ToNative(copy).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(testenv::Slurp(copy), "secret");
}

class UserSaidProject : public SiteTest {};

// Save As of a page onto the open project's own file is refused: the project stays loadable.
TEST_F(UserSaidProject, SaveAsOverTheOpenProjectsFileIsRefused) {
  const std::string before = testenv::Slurp(site.project);
  ASSERT_TRUE(form->OpenFilePage(site.index, 0, 0));
  TMyEdit* page = form->ActiveEditor();
  testenv::Desktop().fileAnswers.push_back({site.project});
  EXPECT_TRUE(form->SaveEditorAs());
  ASSERT_FALSE(ShownTexts().empty());
  EXPECT_EQ(ShownTexts().back(),
            "Нельзя сохранить страницу в файл открытого проекта "_w + Shown(site.project) + ".");
  EXPECT_EQ(testenv::Slurp(site.project), before);
  EXPECT_EQ(page->FileName(), site.index);
}

constexpr const char* kSharedProject = "BP_USERSAID_SHARED_PROJECT";

// Another window of the program, in its own process, adds a folder to the project and saves it.
std::string SecondWindowAddsAFolder() {
  return freshchild::RunStep(1, [] {
    TProject other("", "", "", "", true);
    if (!other.LoadProjectFile(std::getenv(kSharedProject))) return std::string("not loaded");
    auto folder = std::make_unique<TDir>();
    folder->Name = "theirs";
    other.AddDir(std::move(folder), *other.Roots[0]);
    return other.SaveProjectFile("") ? std::string() : std::string("not saved");
  });
}

bool HasFolder(const TProject& project, const std::string& name) {
  return project.Roots[0]->FindDir(name) != nullptr;
}

// Read as text: a project loaded here would show in this window's tree.
bool FileHoldsFolder(const std::string& projectFile, const std::string& name) {
  return testenv::Slurp(projectFile).find(name) != std::string::npos;
}

TEST_F(UserSaidProject, AFolderAnotherWindowSavedIsNotWrittenOverUnasked) {
  setenv(kSharedProject, site.project.c_str(), 0);  // the second window keeps this one's
  const std::string second = SecondWindowAddsAFolder();
  unsetenv(kSharedProject);
  ASSERT_EQ(second, "");
  ASSERT_TRUE(FileHoldsFolder(site.project, "theirs"));

  // This window's own change: saving asks; Cancel writes nothing.
  TProject* project = Program().CurrentProject;
  project->Alias = "mine";
  project->Modified = true;
  Answer({mrCancel});
  EXPECT_FALSE(SaveProjectFile(project->FileName));
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_EQ(ShownTexts()[0], "Файл проекта "_w + Shown(site.project) +
                                 " изменен внешней программой!"_w + "\n" +
                                 "Записать поверх него изменения проекта? "
                                 "(Нет - перегрузить проект из файла)"_w +
                                 "\n" + "Несохраненные изменения проекта будут потеряны."_w);
  EXPECT_TRUE(FileHoldsFolder(site.project, "theirs"));

  // No reads the project again: the other window's folder is in this one's project.
  Answer({mrNo});
  EXPECT_FALSE(SaveProjectFile(Program().CurrentProject->FileName));
  ASSERT_NE(Program().CurrentProject, nullptr);
  EXPECT_TRUE(HasFolder(*Program().CurrentProject, "theirs"));
  EXPECT_TRUE(Program().CurrentProject->IsSaved());
  EXPECT_NE(Node("theirs"), nullptr);

  // A save after that asks nothing.
  testenv::Desktop().shown.clear();
  Program().CurrentProject->Modified = true;
  EXPECT_TRUE(SaveProjectFile(Program().CurrentProject->FileName));
  EXPECT_TRUE(ShownTexts().empty());
}

}  // namespace
}  // namespace shelltest

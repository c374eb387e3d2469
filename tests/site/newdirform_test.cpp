/*
 * Creates folders and subfolders in a site through the new folder dialog and compares four things:
 * the messages, the disk, the project's folder list and the site tree. The fixture starts from one
 * root with folder "a" and subfolder "Pics", and builds the dialog last so that it sees them.
 * Names are checked first, then the question is asked, and the disk and the project are changed
 * after a Yes. A refusal, a No or a failure on disk must leave the project as it was.
 */
#include "site/newfolder/newdirform.h"

#include <QComboBox>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/text/textroutines.h"
#include "tests/site/fake_shell.h"
#include "tests/site/site_fixture.h"

namespace {

class NewDirTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeSite();
    auto dir = std::make_unique<TDir>();
    dir->Name = "a";
    dir->SubDirs = {"Pics"};
    project->AddDir(std::move(dir), *root);
    ForceDirectories(Path() + "a\\Pics");
    // The tree is built after the folder is in the project, which gives the three nodes the tests
    // count: the root, "a" and "Pics".
    shell.BuildTree();
    form_ = std::make_unique<TNewDirForm>();
  }

  // Types the names and presses OK once, answering the question with answer.
  bool Create(const std::string& folder, const std::string& subFolder,
              int answer = desktop::mrYes) {
    // The answer is queued in advance because the question comes up inside CreateFolder. A refused
    // name asks nothing and leaves the answer unused.
    form_->DirBox->setEditText(wintext::ToQt(folder));
    form_->SubDirBox->setEditText(wintext::ToQt(subFolder));
    testenv::Desktop().answers.push_back(answer);
    return form_->CreateFolder();
  }

  std::string Path() const { return AppendBackslash(root->FullFolder); }

  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& message : testenv::Desktop().shown) texts.push_back(message.text);
    return texts;
  }

  std::vector<std::string> TreePaths() const {
    std::vector<std::string> paths;
    for (const auto& node : window.tree.Nodes()) paths.push_back(NodePath(*node));
    return paths;
  }

  FakeShell shell{window};
  std::unique_ptr<TNewDirForm> form_;
};

TEST_F(NewDirTest, RefusesBadNamesAndDuplicatesWithoutTouchingTheProject) {
  struct Case {
    std::string folder, subFolder, message;
  };
  // Letter case is ignored when looking for duplicates, so "pics" clashes with "Pics" and "A" with
  // "a". An exact "a" picks the existing folder, and then it is the empty subfolder name that is
  // refused.
  const std::vector<Case> cases = {
      {"a", "", "Имя директории неверно"_w},
      {"a", "pics", "Каталог с таким именем уже существует!"_w},
      {"A", "", "Каталог с таким именем уже существует!"_w},
      {"my dir", "", "Имя директории неверно"_w},
      {"..", "", "Имя директории неверно"_w},
      {"a", "x\\..\\..", "Имя директории неверно"_w},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder + "|" + c.subFolder);
    testenv::Desktop().Clear();
    EXPECT_FALSE(Create(c.folder, c.subFolder));
    // Exactly one message means that the refusal came without the create question.
    EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
    EXPECT_FALSE(form_->FConfirmed);
  }
  EXPECT_EQ(root->NumDirs(), 1);
  EXPECT_EQ(root->Dirs[0]->SubDirs, std::vector<std::string>{"Pics"});
  EXPECT_EQ(window.tree.Nodes().size(), 3u);
}

// "." names the folder it stands in: as a folder it would be the root, as a subfolder the folder.
TEST_F(NewDirTest, ChosenTargetDotIsNoFolderName) {
  // The first pair tries the dot as a folder, the second as a subfolder of the existing "a".
  for (const auto& [folder, subFolder] :
       {std::pair<std::string, std::string>{".", ""}, {"a", "."}}) {
    SCOPED_TRACE(folder + "|" + subFolder);
    testenv::Desktop().Clear();
    EXPECT_FALSE(Create(folder, subFolder));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Имя директории неверно"_w});
  }
  EXPECT_EQ(root->GetDirNames(), std::vector<std::string>{"a"});
  EXPECT_EQ(root->Dirs[0]->SubDirs, std::vector<std::string>{"Pics"});
  EXPECT_EQ(window.tree.Nodes().size(), 3u);
}

// One OK with a new folder and a subfolder makes both, after one question naming the subfolder.
// The question names the folder once spaced and ends with a question mark.
TEST_F(NewDirTest, WorkingDayCreateQuestionAsks) {
  Create("new", "", desktop::mrNo);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Создать директорию "_w +
                                              files::ShownPathText(Path() + "new") + "?"});
  EXPECT_FALSE(DirectoryExists(Path() + "new"));
}

TEST_F(NewDirTest, KeptSubfolderTypedWithANewFolder) {
  // A dot inside a name is allowed, unlike a name made of dots alone.
  ASSERT_TRUE(Create("v1.2", "sub"));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Создать директорию "_w +
                                              files::ShownPathText(Path() + "v1.2\\sub") + "?"});
  EXPECT_TRUE(DirectoryExists(Path() + "v1.2\\sub"));
  EXPECT_EQ(root->GetDirNames(), (std::vector<std::string>{"a", "v1.2"}));
  EXPECT_EQ(root->Dirs[1]->SubDirs, std::vector<std::string>{"sub"});
  // The new folder comes after "a", so its index is 1, and its first subfolder has index 0. The
  // dialog is left pointing at what was just made.
  EXPECT_EQ(form_->FDirIndex, 1);
  EXPECT_EQ(form_->DirBox->count(), 2);
  EXPECT_EQ(form_->FSubDirIndex, 0);
  EXPECT_EQ(TreePaths(),
            (std::vector<std::string>{"WWW", "WWW/a", "WWW/a/Pics", "WWW/v1.2", "WWW/v1.2/sub"}));
  // The node refers to the project's own folder object, not to a copy.
  EXPECT_EQ(window.tree.Nodes()[3]->object, root->Dirs[1].get());
  EXPECT_EQ(window.tree.Nodes()[4]->imageIndex, 2);

  // A subfolder name that cannot be made refuses both before anything is made.
  testenv::Desktop().Clear();
  // "v2" would be fine alone; the space in the subfolder name refuses the pair.
  EXPECT_FALSE(Create("v2", "my sub"));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Имя директории неверно"_w});
  EXPECT_FALSE(DirectoryExists(Path() + "v2"));
  EXPECT_EQ(root->NumDirs(), 2);
}

TEST_F(NewDirTest, AdoptsAFolderAlreadyOnDisk) {
  // The folder exists on disk but not in the project, so it is no duplicate and is simply entered
  // there.
  ASSERT_TRUE(ForceDirectories(Path() + "old"));
  EXPECT_TRUE(Create("old", ""));
  EXPECT_NE(root->FindDir("old"), nullptr);
  EXPECT_TRUE(form_->FConfirmed);
}

TEST_F(NewDirTest, NoToTheQuestionCreatesNothing) {
  EXPECT_FALSE(Create("b", "", desktop::mrNo));
  EXPECT_FALSE(form_->FConfirmed);
  EXPECT_FALSE(DirectoryExists(Path() + "b"));
  EXPECT_EQ(root->NumDirs(), 1);
}

TEST_F(NewDirTest, FailedCreationOnDiskIsReportedAndLeavesTheProjectAlone) {
  // A plain file of that name lets the name pass the checks but makes creating the folder fail.
  ASSERT_TRUE(WriteFileBytes(Path() + "blocked", "x"));
  form_->DirBox->setEditText("blocked");
  testenv::Desktop().answers.push_back(desktop::mrYes);
  form_->NextBtnClick();
  // FConfirmed records the Yes to the question, not success, so it stays true after the failure.
  EXPECT_TRUE(form_->FConfirmed);
  // The question was shown first, so the error is the last message.
  EXPECT_EQ(Shown().back(), "Ошибка при создании директории"_w);
  EXPECT_EQ(root->NumDirs(), 1);
  EXPECT_NE(form_->result(), QDialog::Accepted);
}

}  // namespace

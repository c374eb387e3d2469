// The new project wizard writes the project file where the user put it.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/browsedir/browsedirectoryform.h"
#include "controls/dialoghelpers.h"
#include "controls/shelltree.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "tests/site/newproject_fixture.h"

namespace {

class WholeNewProject : public NewProjectTest {
 protected:
  // Takes a drive path to the native form and back, which gives the spelling the program itself
  // gets from a native path typed into a box. Expected values built this way can be compared as
  // plain strings.
  static std::string Win(const std::string& drivePath) {
    return files::FromNative(files::ToNative(drivePath));
  }
  static std::string Asked(const std::string& folder) {
    return "Создать директорию "_w + files::ShownPathText(folder) + "?";
  }
};

TEST_F(WholeNewProject, AProjectFileTypedElsewhereIsWrittenThereAndFindsTheProjectFolder) {
  const std::string folder = Win("C:\\KeptSite");
  const std::string file = Win("C:\\KeptFiles\\sub\\kept.bpj");
  // Without this an earlier run's folder would still be there, and the second question below would
  // not be asked.
  QDir(QString::fromStdString(files::ToNative("C:\\KeptFiles"))).removeRecursively();
  auto wizard = Wizard("KeptSite");
  wizard->FilenameEd->setText(QString::fromStdString(files::ToNative(file)));
  EXPECT_EQ(NextUntilDone(*wizard), -1);
  const auto& shown = testenv::Desktop().shown;
  // One question for each missing folder: first the project's, then the one that will hold the
  // project file.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, Asked(folder));
  EXPECT_EQ(shown[1].text, Asked(Win("C:\\KeptFiles\\sub")));
  EXPECT_EQ(wizard->WrittenFile(), file);
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(folder + "\\kept.bpj"));

  auto project = Load(file);
  ASSERT_EQ(project->NumRoots(), 2);
  // The project is loaded from C:\KeptFiles\sub, yet its root folder is still C:\KeptSite, so it
  // isn't derived from the place of the project file.
  EXPECT_EQ(project->RootDir, folder + "\\");
  EXPECT_EQ(project->Roots[0]->FullFolder, folder + "\\MainRoot");
  EXPECT_TRUE(DirectoryExists(folder + "\\MainRoot"));

  // The file there now is replaced only after a Yes.
  const std::string before = testenv::Slurp(file);
  auto again = Wizard("KeptSite");
  again->FilenameEd->setText(QString::fromStdString(files::ToNative(file)));
  testenv::Desktop().Clear();
  // The No is for the overwrite question, the last one shown. It must keep the wizard on page 0
  // and the file's bytes unchanged.
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrNo};
  again->NextBtnClick();
  EXPECT_EQ(again->PageIndex(), 0);
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            "Файл с указанным именем уже существует."_w + "\n" + "Перезаписать?"_w);
  EXPECT_EQ(testenv::Slurp(file), before);
}

TEST_F(WholeNewProject, TheProjectFileFollowsATypedFolderUntilTheUserNamesIt) {
  auto wizard = Wizard("Typed");
  const std::string typed = files::ToNative("C:\\TypedHere");
  wizard->DirEd->clear();
  // Key presses act as the user's own typing. In Qt, setText doesn't emit textEdited, so it can't
  // stand in for them.
  QTest::keyClicks(wizard->DirEd, QString::fromStdString(typed));
  EXPECT_EQ(wizard->FilenameEd->text().toStdString(), typed + "/project1.bpj");

  const std::string named = files::ToNative("C:\\Named") + "/mine.bpj";
  wizard->FilenameEd->clear();
  QTest::keyClicks(wizard->FilenameEd, QString::fromStdString(named));
  // One more key changes the folder, but the file box was typed into by now and must no longer
  // follow it.
  QTest::keyClicks(wizard->DirEd, "2");
  EXPECT_EQ(wizard->FilenameEd->text().toStdString(), named);

  // A folder chosen with the button keeps the named file too.
  const std::string chosen = ExcludeTrailingBackslash(testenv::FreshDir("chosen"));
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    static_cast<TBrowseDirectoryForm&>(dialog).Tree->SetPath(chosen);
    return int(QDialog::Accepted);
  });
  auto* dirButton = wizard->DirEd->parentWidget()->findChild<QPushButton*>();
  ASSERT_NE(dirButton, nullptr);
  dirButton->click();
  // Compared as file names, since the box holds the native form and chosen the backslash form.
  EXPECT_TRUE(files::SameFileName(PathText(wizard->DirEd), chosen))
      << wizard->DirEd->text().toStdString();
  EXPECT_EQ(wizard->FilenameEd->text().toStdString(), named);
}

}  // namespace

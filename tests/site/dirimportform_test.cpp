/*
 * Runs the folder import dialog on real folder trees and compares four results: the project model,
 * the files on disk, the log and the state of the dialog. A test sets the source folder, calls
 * Import to fill a fresh form and press OK, and may then call OkBtnClick on the same form for a
 * second run. Message boxes go to testenv::Desktop(), where answers are queued before the run and
 * the shown texts are read after it. Describe flattens the model into lines, so that one
 * comparison covers files and folders.
 */
#include "site/dirimport/dirimportform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <algorithm>
#include <fstream>

#include "platform/files/casenames.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/settings/appowner.h"
#include "project/text/textroutines.h"
#include "site/fileprop/filepropform.h"
#include "site/wizard/uploadlist.h"
#include "tests/site/fake_shell.h"
#include "tests/site/site_fixture.h"

namespace {

// "folder|subfolder|name" of every file, sorted, then "folder:sub,sub" of every folder.
std::vector<std::string> Describe(const TProjectRoot& root) {
  std::vector<std::string> lines;
  for (const auto& unit : root.Units)
    lines.push_back(unit->Folder + "|" + unit->SubFolder + "|" + unit->Name);
  // Only the file lines are sorted; folders follow in model order. The bar sorts after letters and
  // after the backslash, so "a|b|b.css" comes before "a||a.htm", and files at the top of the root,
  // which start with a bar, come last.
  std::sort(lines.begin(), lines.end());
  for (const auto& dir : root.Dirs) {
    std::string line = dir->Name + ":";
    for (const auto& sub : dir->SubDirs) line += sub + ",";
    lines.push_back(line);
  }
  return lines;
}

// Gives each test a new site and a source tree with something for every rule of the import: three
// levels of folders, mixed letter case, hidden entries, empty folders and a link that leads back
// to the top.
class DirImportTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    ASSERT_TRUE(owner.FilesOpt.Load(TAppOnwer::FileTypesFile()));
    Program().AppOnwer = &owner;
    MakeSite();
    source = testenv::FreshDir("import");
    for (const char* path : {"top.htm", "readme.TXT", ".hidden.htm", "A\\a.htm", "A\\B\\b.css",
                             "A\\B\\C\\c.gif", ".git\\config"}) {
      ForceDirectories(ExtractFilePath(source + path));
      // Each file contains its own source path, so the bytes of a copy tell which file it was made
      // from.
      ASSERT_TRUE(WriteFileBytes(source + path, path));
    }
    ForceDirectories(source + "empty");
    // The outer folder here holds no file, only another empty folder, so being empty has to be
    // judged for the whole branch.
    ForceDirectories(source + "emptytree\\deeper");
    // The link points at the source itself; an import that followed it would meet the same tree
    // again inside itself.
    ASSERT_TRUE(QFile::link(QString::fromStdString(files::ToNative(source)),
                            QString::fromStdString(files::ToNative(source + "loop"))));
  }

  // Shows the dialog for the place and imports the source at the depth.
  void Import(int depth, TDir* dir = nullptr, const std::string& subDir = "", bool lower = true,
              bool skipEmpty = true) {
    shell.BuildTree();
    // The form stays in the fixture after the run, so a test can read its log or press OK again.
    // The next Import replaces it.
    form = std::make_unique<TDirImportForm>();
    form->FRoot = root;
    form->FDir = dir;
    form->FSubDir = subDir;
    form->FSourcePath = source;
    // The depth is only a request: with a destination folder or subfolder set, the tests find a
    // smaller value in the box after the run.
    form->DepthSpn->setValue(depth);
    form->LowerChk->setChecked(lower);
    form->EmptyChk->setChecked(skipEmpty);
    form->show();
    form->OkBtnClick();
  }

  // Ends in a backslash, so names can be appended directly.
  std::string RootPath() const { return AppendBackslash(root->FullFolder); }
  std::string LastLogLine() const {
    // Splitting gives at least one element even for an empty log, so taking the last one is valid.
    const QStringList lines = form->Memo1->toPlainText().split('\n');
    return wintext::FromQt(lines.back());
  }

  TAppOnwer owner;
  // Uses the window of the base fixture, which is constructed before the members of this class.
  FakeShell shell{window};
  std::string source;
  std::unique_ptr<TDirImportForm> form;
};

TEST_F(DirImportTest, DepthDecidesHowMuchOfTheTreeIsImported) {
  const std::vector<std::string> base = {"||readme.txt", "||top.htm"};
  struct Case {
    int depth;
    std::vector<std::string> expected;
  };
  // The first folder level becomes the unit's Folder and the rest its SubFolder. At depth 3 the
  // file A\B\C\c.gif therefore has folder "a" and subfolder "b\c", and "b\c" is listed beside "b"
  // as a subfolder of "a".
  const std::vector<Case> cases = {
      {0, base},
      {1, {"a||a.htm", "||readme.txt", "||top.htm", "a:"}},
      {2, {"a|b|b.css", "a||a.htm", "||readme.txt", "||top.htm", "a:b,"}},
      {3, {"a|b\\c|c.gif", "a|b|b.css", "a||a.htm", "||readme.txt", "||top.htm", "a:b,b\\c,"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    // Each case needs an empty root. The tree is cleared with it, as its nodes belong to the site
    // of the case before.
    MakeSite();
    window.tree.Clear();
    Import(c.depth);
    EXPECT_EQ(Describe(*root), c.expected);
  }
  // The checks from here on see the site of the last case, depth 3. The bytes keep the capitals of
  // the source path, while the name on disk is in lower case.
  EXPECT_EQ(testenv::Slurp(RootPath() + "a\\b\\c\\c.gif"), "A\\B\\C\\c.gif");
  // Units keep the order in which they were added, so c.gif is third here although Describe lists
  // it first.
  EXPECT_EQ(root->Units[2]->Name, "c.gif");
  EXPECT_EQ(root->Units[2]->UnitType.TypeId, 11);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

// An imported file was never sent: its properties show no sent date, nor does the upload list.
TEST_F(DirImportTest, BoundedSaidImportedFilesShowAsNeverSent) {
  // The root counts as sent already, so the missing date has to come from the files themselves.
  root->Uploaded = true;
  Import(0);
  ASSERT_EQ(root->NumUnits(), 2);
  for (const auto& unit : root->Units) {
    SCOPED_TRACE(unit->Name);
    TFilePropForm properties(*unit);
    EXPECT_EQ(properties.SentLbl->text(), "");
  }
  TUploadFilter everything;
  // The upper bound lies a day ahead, so files made during this test fall inside the filter.
  everything.To = Now() + 1;
  const std::vector<TUploadRow> rows = BuildUploadList(*project, everything);
  ASSERT_EQ(rows.size(), 2u);
  for (const TUploadRow& row : rows) EXPECT_EQ(row.Sent, "") << row.Name;
  // The other direction: with a real sent date, half a day ahead, the label must not stay empty.
  root->Units[0]->DateUploaded = Now() + 0.5;  // sent after it was made
  TFilePropForm sent(*root->Units[0]);
  EXPECT_NE(sent.SentLbl->text(), "");
}

TEST_F(DirImportTest, TheFolderBoxAndTheLogShowNativePathsAndATypedOneIsTaken) {
  Import(0);
  EXPECT_EQ(form->PathEd->text(), files::ShownPath(source));
  const std::string log = wintext::FromQt(form->Memo1->toPlainText());
  // The log names the folder without its closing backslash, unlike the path box.
  const std::string from = "из: "_w + files::ShownPathText(ExcludeTrailingBackslash(source));
  EXPECT_NE(log.find(from), std::string::npos) << std::string(log);

  const std::string other = testenv::FreshDir("import-typed");
  ASSERT_TRUE(WriteFileBytes(other + "typed.htm", "typed"));
  // The typed path is in the form of the platform. The second run must read it from the box, since
  // FSourcePath still names the first folder.
  form->PathEd->setText(QString::fromStdString(files::ToNative(other)));
  form->OkBtnClick();
  EXPECT_EQ(testenv::Slurp(RootPath() + "typed.htm"), "typed");
}

// A finished import closes the dialog, so a second OK cannot import everything again; its log
// is Russian throughout.
class WholeDirImportTest : public DirImportTest {};

TEST_F(WholeDirImportTest, AnImportClosesTheDialogAndLogsInRussian) {
  Import(1);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
  const std::string log = wintext::FromQt(form->Memo1->toPlainText());
  // Folders and files are each logged in two forms, one with the source path and one with bars;
  // both are looked for.
  for (const std::string& line : {" Файл: \"top.htm\", из: "_w, "Папка: \"a\", из: "_w,
                                  "Файл: top.htm |||"_w, "Папка: a |||"_w})
    EXPECT_NE(log.find(line), std::string::npos) << std::string(line);
  for (const char* english : {"File:", "DIR:", "Directory:", "from:"})
    EXPECT_EQ(log.find(english), std::string::npos) << english;
}

// An import that finds nothing to take says so with what it left out, and the dialog stays for
// another depth: here the files lie below the default depth 0.
TEST_F(DirImportTest, SaidRightAnImportOfNothingSaysWhyAndStays) {
  // Replaces the tree made by SetUp, since Import reads the source only when it is called.
  source = testenv::FreshDir("import-deep");
  ASSERT_TRUE(ForceDirectories(source + "pages"));
  ASSERT_TRUE(WriteFileBytes(source + "pages\\a.htm", "a"));
  Import(0);
  EXPECT_TRUE(root->Units.empty());
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  // The one file and its folder are both below depth 0, so the totals and the single reason give
  // the same numbers.
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Нечего импортировать."_w + "\n" +
                "Найдено, но не импортировано — файлов: 1, папок: 1 (ниже выбранной глубины — "
                "файлов: 1, папок: 1)"_w);
  EXPECT_TRUE(form->isVisible());

  // Drops the first message, so that the check after the second run sees new ones only.
  testenv::Desktop().Clear();
  form->DepthSpn->setValue(1);
  form->OkBtnClick();
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  EXPECT_EQ(Describe(*root), (std::vector<std::string>{"pages||a.htm", "pages:"}));
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(DirImportTest, TreeNodesFollowTheImportedFolders) {
  Import(3);
  std::vector<std::string> paths;
  for (const auto& node : window.tree.Nodes()) paths.push_back(NodePath(*node));
  // The subfolder "b\c" is a single node next to "b", not a child of it, just as the model stores
  // it.
  EXPECT_EQ(paths, (std::vector<std::string>{"WWW", "WWW/a", "WWW/a/a.htm", "WWW/a/b",
                                             "WWW/a/b/b.css", "WWW/a/b\\c", "WWW/a/b\\c/c.gif",
                                             "WWW/readme.txt", "WWW/top.htm"}));
}

TEST_F(DirImportTest, LowerCaseOffKeepsNamesAndEmptyFoldersAreMadeWhenNotSkipped) {
  Import(3, nullptr, "", false, false);
  // With the empty folders kept, "empty" and "emptytree" are registered too, the latter with its
  // subfolder. The sort puts "A|B\C" before "A|B|" because the backslash comes before the bar.
  EXPECT_EQ(Describe(*root),
            (std::vector<std::string>{"A|B\\C|c.gif", "A|B|b.css", "A||a.htm", "||readme.TXT",
                                      "||top.htm", "A:B,B\\C,", "empty:", "emptytree:deeper,"}));
  EXPECT_TRUE(DirectoryExists(RootPath() + "emptytree\\deeper"));
}

TEST_F(DirImportTest, DestinationFolderAndSubfolderTakeTheTopFiles) {
  auto dir = std::make_unique<TDir>();
  dir->Name = "pages";
  dir->SubDirs = {"sub"};
  TDir* pages = project->AddDir(std::move(dir), *root);
  Import(3, pages, "sub");
  // A destination that is already a subfolder leaves no level for folders, so the requested 3
  // becomes 0 and the box for subfolders is disabled.
  EXPECT_EQ(form->DepthSpn->value(), 0);
  EXPECT_FALSE(form->SubChk->isEnabled());
  EXPECT_EQ(Describe(*root),
            (std::vector<std::string>{"pages|sub|readme.txt", "pages|sub|top.htm", "pages:sub,"}));
  EXPECT_TRUE(FileExists(RootPath() + "pages\\sub\\top.htm"));
}

TEST_F(DirImportTest, DestinationFolderTakesTheTreeOneLevelDown) {
  auto dir = std::make_unique<TDir>();
  dir->Name = "pages";
  TDir* pages = project->AddDir(std::move(dir), *root);
  Import(3, pages);
  // Below a folder there is room for one more level: the requested 3 becomes 1, A turns into the
  // subfolder "a" of "pages", and A\B with all below it is left out.
  EXPECT_EQ(form->DepthSpn->value(), 1);
  EXPECT_EQ(Describe(*root), (std::vector<std::string>{"pages|a|a.htm", "pages||readme.txt",
                                                       "pages||top.htm", "pages:a,"}));
}

TEST_F(DirImportTest, RootsOwnFolderIsRegisteredWithoutCopies) {
  ASSERT_TRUE(WriteFileBytes(RootPath() + "own.htm", "own"));
  // Source and destination are the same folder, so the file only has to be registered. A question
  // about overwriting it would appear in the list of shown messages.
  source = RootPath();
  Import(0);
  EXPECT_EQ(Describe(*root), std::vector<std::string>{"||own.htm"});
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

TEST_F(DirImportTest, ExistingFilesAskBeforeTheyAreOverwritten) {
  ASSERT_TRUE(WriteFileBytes(RootPath() + "top.htm", "disk"));
  // The two conflicts differ: top.htm lies on disk but is unknown to the project, while readme.txt
  // is in both. Each must ask.
  AddFile("", "", "readme.txt", "project");
  testenv::Desktop().answers = {desktop::mrNo, desktop::mrNo};
  Import(0);
  ASSERT_EQ(testenv::Desktop().shown.size(), 2u);
  EXPECT_EQ(testenv::Slurp(RootPath() + "top.htm"), "disk");
  EXPECT_EQ(testenv::Slurp(RootPath() + "readme.txt"), "project");
  // Refusing to overwrite top.htm also keeps it out of the project.
  EXPECT_EQ(Describe(*root), std::vector<std::string>{"||readme.txt"});

  testenv::Desktop().Clear();
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrYes};
  form->OkBtnClick();
  EXPECT_EQ(testenv::Slurp(RootPath() + "top.htm"), "top.htm");
  EXPECT_EQ(testenv::Slurp(RootPath() + "readme.txt"), "readme.TXT");
  // After the overwrite readme.txt is still listed once, so the existing unit is used again
  // instead of a second one being added.
  EXPECT_EQ(Describe(*root), (std::vector<std::string>{"||readme.txt", "||top.htm"}));
}

TEST_F(DirImportTest, ImportedProjectSavesAndReloadsToTheSameModel) {
  Import(3);
  ASSERT_TRUE(project->SaveProjectFile(""));
  const std::vector<std::string> imported = Describe(*root);
  // Emptied before the second project is loaded, so that its nodes do not mix with those of the
  // first.
  window.tree.Clear();
  TProject loaded("", "", project->FileName, "", false);
  Program().CurrentProject = &loaded;
  ASSERT_TRUE(loaded.LoadProjectFile(project->FileName));
  ASSERT_EQ(loaded.NumRoots(), 1);
  EXPECT_EQ(Describe(*loaded.Roots[0]), imported);
  // The loaded project is a local object and ends with this test, so the program must point at the
  // fixture's project again.
  Program().CurrentProject = project.get();
}

TEST_F(DirImportTest, FileLimitEndsTheImportWithItsMessage) {
  // Fills the project to one below its limit. These units exist only in the model, with no files
  // on disk. Of the two files at the top of the source the first still fits, and the second brings
  // the message.
  for (int i = 0; i < kMaxProjectUnits - 1; ++i) {
    auto unit = std::make_unique<TUnit>();
    unit->Name = "f" + std::to_string(i);
    unit->Index = i;
    project->AddUnit(std::move(unit), *root);
  }
  Import(0);
  EXPECT_EQ(root->NumUnits(), kMaxProjectUnits);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Невозможно создать более 5000 файлов."_w);
}

// Imports whose destination lies in the source, is the source, or is reached through a link.
class DirImportIntoItselfTest : public DirImportTest {
 protected:
  // Every file below the root's folder on disk, relative and sorted.
  std::vector<std::string> DiskFiles() const {
    const QDir top(QString::fromStdString(NativeRoot()));
    std::vector<std::string> paths;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const QString&)> walk = [&](const QString& dir) {
      // Hidden entries are not asked for, so they would not appear in the list.
      for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (info.isDir())
          walk(info.filePath());
        else
          paths.push_back(top.relativeFilePath(info.filePath()).toStdString());
    };
    walk(top.path());
    std::sort(paths.begin(), paths.end());
    return paths;
  }
};

TEST_F(DirImportIntoItselfTest, ClosingLineCountsWhatWasLeftOutAndWhy) {
  struct Case {
    int depth;
    std::string closing;
  };
  // The same at every depth: .hidden.htm and .git\config are the hidden files, .git the hidden
  // folder, and "loop" the link.
  const std::string tail = "скрытые — файлов: 2, папок: 1; ссылки на папки — папок: 1)";
  // The totals are the sums of the reasons. At depth 0 that is 3 + 2 = 5 files and 4 + 2 + 1 + 1 =
  // 8 folders; at depth 1 a.htm and its folder are imported, which leaves 4 and 7. At depth 3
  // nothing is too deep, so that reason is missing from the line.
  const std::vector<Case> cases = {
      {0,
       "Найдено, но не импортировано — файлов: 5, папок: 8 (ниже выбранной глубины — файлов: "
       "3, папок: 4; пустые — папок: 2; " +
           tail},
      {1,
       "Найдено, но не импортировано — файлов: 4, папок: 7 (ниже выбранной глубины — файлов: "
       "2, папок: 2; пустые — папок: 3; " +
           tail},
      {3, "Найдено, но не импортировано — файлов: 2, папок: 5 (пустые — папок: 3; " + tail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    MakeSite();
    window.tree.Clear();
    // The shell collects messages over all runs, and below exactly one is expected for each case.
    shell.messages.clear();
    Import(c.depth);
    EXPECT_EQ(LastLogLine(), std::string(c.closing));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0], std::string(c.closing));
  }
}

TEST_F(DirImportIntoItselfTest, DestinationFolderInsideTheSourceIsLeftOut) {
  auto dir = std::make_unique<TDir>();
  dir->Name = "pages";
  TDir* pages = project->AddDir(std::move(dir), *root);
  AddFile("", "", "index.htm", "index");
  AddFile("pages", "", "p.htm", "p");
  ASSERT_TRUE(ForceDirectories(RootPath() + "misc"));
  ASSERT_TRUE(WriteFileBytes(RootPath() + "misc\\m.htm", "m"));
  // The destination "pages" is now a folder of the source. Were it not left out, its own p.htm
  // and, on a second run, the copies just made would be copied into it again.
  source = RootPath();
  const std::vector<std::string> disk = {"index.htm", "misc/m.htm", "pages/index.htm",
                                         "pages/misc/m.htm", "pages/p.htm"};
  Import(1, pages);
  EXPECT_EQ(DiskFiles(), disk);
  EXPECT_EQ(LastLogLine(),
            "Найдено, но не импортировано — файлов: 1, папок: 1 (папка "
            "назначения — файлов: 1, папок: 1)"_w);
  const std::vector<std::string> model = Describe(*root);

  // A second OK asks again for the two source files only; the imported copies stay out.
  testenv::Desktop().answers = {desktop::mrNo, desktop::mrNo};
  form->OkBtnClick();
  EXPECT_EQ(testenv::Desktop().shown.size(), 2u);
  EXPECT_EQ(DiskFiles(), disk);
  EXPECT_EQ(Describe(*root), model);
  // The destination now holds p.htm and the two copies, 3 files in 2 folders. With the 2 refused
  // files that makes 5.
  EXPECT_EQ(LastLogLine(),
            "Найдено, но не импортировано — файлов: 5, папок: 2 (папка "
            "назначения — файлов: 3, папок: 2; не скопированы — файлов: 2)"_w);
}

TEST_F(DirImportIntoItselfTest, SourceThatIsTheDestinationRegistersItsFilesOnce) {
  auto link = [](const std::string& target, const std::string& name) {
    const std::string path = testenv::FreshDir("links") + name;
    EXPECT_TRUE(QFile::link(QString::fromStdString(files::ToNative(target)),
                            QString::fromStdString(files::ToNative(path))));
    return path;
  };
  // Two of the ways hide the sameness behind a link, so comparing the path texts would not find
  // it.
  enum class Way { SamePath, DestinationLinksToSource, SourceLinksToDestination };
  for (const Way way :
       {Way::SamePath, Way::DestinationLinksToSource, Way::SourceLinksToDestination}) {
    SCOPED_TRACE(static_cast<int>(way));
    MakeSite();
    window.tree.Clear();
    testenv::Desktop().Clear();
    std::string files = RootPath();
    if (way == Way::DestinationLinksToSource) {
      files = testenv::FreshDir("real");
      // The folder MakeSite made is removed, and the root then points at a link to the real
      // folder.
      ASSERT_TRUE(QDir(QString::fromStdString(NativeRoot())).removeRecursively());
      root->FullFolder = ExcludeTrailingBackslash(link(files, "www"));
    }
    ASSERT_TRUE(WriteFileBytes(files + "index.htm", "index"));
    ASSERT_TRUE(ForceDirectories(files + "pics"));
    ASSERT_TRUE(WriteFileBytes(files + "pics\\logo.gif", "GIF89a"));
    source = way == Way::SourceLinksToDestination ? link(RootPath(), "src") : files;

    Import(1);
    // The second run must neither register the files again nor ask about them; the closing line
    // counts both as already in the project.
    form->OkBtnClick();
    EXPECT_TRUE(testenv::Desktop().shown.empty());
    EXPECT_EQ(Describe(*root),
              (std::vector<std::string>{"pics||logo.gif", "||index.htm", "pics:"}));
    // Copying a file onto itself could empty it, so the contents are compared as well as the
    // names.
    EXPECT_EQ(testenv::Slurp(files + "index.htm"), "index");
    EXPECT_EQ(testenv::Slurp(files + "pics\\logo.gif"), "GIF89a");
    EXPECT_EQ(LastLogLine(),
              "Найдено, но не импортировано — файлов: 2, папок: 0 (уже в "
              "проекте — файлов: 2)"_w);
  }
}

// A name with a line break cannot be a line of the project file: such files are refused with a
// message naming each, and the project still saves.
class OwnedOnlyDirImport : public DirImportTest {};

TEST_F(OwnedOnlyDirImport, NamesWithLineBreaksAreRefusedAndTheProjectSaves) {
  const std::string native = files::ToNative(source);
  // Written through a native path, with a real line feed and a real carriage return in the names.
  for (const char* name : {"a\nb.htm", "c\rd.htm"}) std::ofstream(native + name) << name;
  Import(0);
  EXPECT_EQ(Describe(*root), (std::vector<std::string>{"||readme.txt", "||top.htm"}));
  EXPECT_TRUE(project->SaveProjectFile(""));
  // The message shows the break as an escape, a backslash and a letter, so it stays on one line
  // itself.
  const std::vector<std::string> refused = {
      "Не импортировано: в имени \""_w + files::ShownPathText(source) +
          "a\\nb.htm\" есть перевод строки"_w,
      "Не импортировано: в имени \""_w + files::ShownPathText(source) +
          "c\\rd.htm\" есть перевод строки"_w};
  // Each line is searched for on its own, so the order of the refusals does not matter.
  for (const std::string& line : refused)
    EXPECT_NE(std::find(shell.messages.begin(), shell.messages.end(), line), shell.messages.end())
        << line;
  EXPECT_NE(LastLogLine().find("с переводом строки в имени — файлов: 2"_w), std::string::npos)
      << LastLogLine();
}

// A folder whose disk name holds "\" is read from where it was picked, not as folders of its
// name's parts: here "pick" and ".." would lead to the folder above, with a decoy in it.
TEST_F(OwnedOnlyDirImport, APickedFolderWithABackslashInItsNameIsTheOneImported) {
  const std::string above = files::ToNative(testenv::FreshDir("import-above"));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(above + "/pick\\..")));
  // The plain folder "pick" has to exist too; without it the wrong reading of the path would fail
  // instead of reaching the decoy.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(above + "/pick")));
  std::ofstream(above + "/pick\\../in.htm") << "in";
  std::ofstream(above + "/decoy.htm") << "decoy";
  source = files::FromNative(above + "/pick\\..");
  Import(0);
  EXPECT_EQ(Describe(*root), std::vector<std::string>{"||in.htm"});
  EXPECT_EQ(testenv::Slurp(RootPath() + "in.htm"), "in");
}

}  // namespace

namespace {

// A site made on Windows, imported with its names lower-cased.
class CharactersAsSeenImport : public DirImportTest {
 protected:
  // Writes the file below the source with every name in the letter case given, as a disk that
  // tells letter case apart may hold them ("\\" or "/" between names).
  void Write(std::string path, const std::string& bytes) {
    std::replace(path.begin(), path.end(), '\\', '/');
    const QString native = QString::fromStdString(files::ToNative(source) + "/" + path);
    // Opening a file for writing does not create its folders, so they are made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(native).path()));
    QFile file(native);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
  }
  // The names in a folder of the root as the disk has them.
  std::vector<std::string> DiskNames(const std::string& folder = "") const {
    return files::EntryNames(files::ToNative(RootPath() + folder));
  }
};

// Every link to a renamed file or folder follows its new name, in every page and in the page's
// own code page: "\" and "/" links, a letter case other than the disk's, escapes, a link from
// the site's top; what leads elsewhere stays.
TEST_F(CharactersAsSeenImport, LinksFollowTheLowerCasedNamesInEveryPage) {
  source = testenv::FreshDir("windows-site");
  // Foto.JPG is linked twice, with different slashes and letter case, and both links must reach
  // the one file. The escaped name is the UTF-8 form of "Großes Foto.PNG". No file
  // Fehlt/Datei.HTML is written, so that link has nothing to follow.
  const std::string index =
      "<html><head><meta charset=\"utf-8\"><link rel=stylesheet href=\"/Stil.CSS\"></head>\r\n"
      "<body><a href=\"Ελληνικά.html\">Ελληνικά</a> <img src=\"Bilder\\Foto.JPG\">\r\n"
      "<img src='BILDER/foto.jpg'> <a href=\"Страница.htm#Top\">Страница</a>\r\n"
      "<img src=\"Bilder/Gro%C3%9Fes%20Foto.PNG\"> <a href=\"http://Example.COM/Bilder/X.JPG\">\r\n"
      "<a href=\"mailto:Anna@Example.COM\">m</a> <a href=\"Fehlt/Datei.HTML\">f</a> "
      "<a href=\"#Top\">t</a></body></html>\r\n"_w;
  // This page declares no charset and is stored as UTF-8. Its second link goes through ".." and
  // carries a query.
  const std::string greek =
      "<p>Ελληνικά <a href=\"INDEX.html\">α</a> <a href='Bilder/../Index.HTML?Seite=Zwei'>β</a>"_w;
  const std::string russian =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
      "</head><body>Ёлка в лесу <img src=\"Bilder\\Ёлка.GIF\"> <a href=\"Index.HTML\">назад</a>"
      "</body></html>"_w;
  Write("Index.HTML", index);
  Write("Ελληνικά.html"_w, greek);
  // Stored in the code page it declares, so the Cyrillic link has to be matched and written back
  // in those bytes.
  Write("Страница.htm"_w, wintext::ToCp1251(russian).Bytes());
  for (const std::string& picture :
       {"Bilder\\Foto.JPG"_w, "Bilder\\Ёлка.GIF"_w, "Bilder\\Großes Foto.PNG"_w, "Stil.CSS"_w})
    Write(picture, picture);
  Import(1);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  EXPECT_EQ(DiskNames(), (std::vector<std::string>{"bilder", "index.html", "stil.css",
                                                   "ελληνικά.html"_w, "страница.htm"_w}));
  EXPECT_EQ(DiskNames("bilder"),
            (std::vector<std::string>{"foto.jpg", "großes foto.png"_w, "ёлка.gif"_w}));
  // Only names of imported files change. The fragment #Top, the web and mail addresses, the
  // visible text and the hex digits of the escapes keep their capitals.
  EXPECT_EQ(
      testenv::Slurp(RootPath() + "index.html"),
      "<html><head><meta charset=\"utf-8\"><link rel=stylesheet href=\"/stil.css\"></head>\r\n"
      "<body><a href=\"ελληνικά.html\">Ελληνικά</a> <img src=\"bilder\\foto.jpg\">\r\n"
      "<img src='bilder/foto.jpg'> <a href=\"страница.htm#Top\">Страница</a>\r\n"
      "<img src=\"bilder/gro%C3%9Fes%20foto.png\"> "
      "<a href=\"http://Example.COM/Bilder/X.JPG\">\r\n"
      "<a href=\"mailto:Anna@Example.COM\">m</a> <a href=\"Fehlt/Datei.HTML\">f</a> "
      "<a href=\"#Top\">t</a></body></html>\r\n"_w);
  EXPECT_EQ(testenv::Slurp(RootPath() + "ελληνικά.html"_w),
            "<p>Ελληνικά <a href=\"index.html\">α</a> "
            "<a href='bilder/../index.html?Seite=Zwei'>β</a>"_w);
  const std::string relinked =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
      "</head><body>Ёлка в лесу <img src=\"bilder\\ёлка.gif\"> <a href=\"index.html\">назад</a>"
      "</body></html>"_w;
  EXPECT_EQ(testenv::Slurp(RootPath() + "страница.htm"_w), wintext::ToCp1251(relinked).Bytes());
}

// Two names that are one in lower case do not overwrite each other: the later is named apart (a
// folder with the files in it), the log says so, and the link to each still leads to its own file.
TEST_F(CharactersAsSeenImport, NamesThatLowerCaseAlikeKeepApart) {
  source = testenv::FreshDir("clashing-site");
  // The contents differ, so reading a file shows which of the two alike names it came from.
  const std::vector<std::pair<std::string, std::string>> files = {{"Readme.TXT", "first"},
                                                                  {"README.txt", "second"},
                                                                  {"Docs/x.html", "docs"},
                                                                  {"DOCS/x.html", "DOCS"}};
  std::string page = "<html>";
  for (size_t i = 0; i < files.size(); ++i) {
    Write(files[i].first, files[i].second);
    // The link text is the index of the file, by which the link is found again after its target
    // has been rewritten.
    page += "<a href=\"" + files[i].first + "\">" + std::to_string(i) + "</a>";
  }
  Write("Links.html", page);
  Import(1);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  // The four clashing files and the page that links to them.
  EXPECT_EQ(root->NumUnits(), 5);
  EXPECT_EQ(DiskNames(), (std::vector<std::string>{"docs", "docs_2", "links.html", "readme.txt",
                                                   "readme_2.txt"}));
  const std::string log = wintext::FromQt(form->Memo1->toPlainText());
  EXPECT_NE(log.find(" импортирован как \"readme_2.txt\""_w), std::string::npos) << log;
  page = testenv::Slurp(RootPath() + "links.html");
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].first);
    const size_t at = page.find(">" + std::to_string(i) + "<");
    ASSERT_NE(at, std::string::npos) << page;
    // Goes back from the link text to the nearest href; 6 is the length of the attribute name with
    // its equals sign and opening quote.
    const size_t open = page.rfind("href=\"", at) + 6;
    const std::string link = page.substr(open, page.find('"', open) - open);
    // Follows the rewritten link and compares the contents, so the test holds whichever of the two
    // files was given the new name.
    EXPECT_EQ(testenv::Slurp(RootPath() + link), files[i].second) << page;
  }
}

}  // namespace

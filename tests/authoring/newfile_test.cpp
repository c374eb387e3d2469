// The new file wizard: template descriptors and favourites, the target check, files made onto
// disk and into the project with their resources and scripts, HTML wizard templates, the
// Favorites tab, and every shipped template.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "authoring/filewiz/filewizform.h"
#include "authoring/newfile/newfileform.h"
#include "authoring/newfile/templatecatalog.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "project/templatefolders.h"
#include "shellapi/pickers.h"
#include "shellapi/shellservices.h"
#include "tests/authoring/authoring_fixture.h"

namespace {

using testenv::Desktop;

// Gives each test an installation it can fill with its own templates, and wizards already set on a
// tab and caption. Scripts are recorded instead of run, so a test can tell which script was
// launched and how often.
class NewFileTest : public AuthoringTest {
 protected:
  void SetUp() override {
    AuthoringTest::SetUp();
    installed = files::ProgramDir();
    // Stands in for the real launcher: it keeps the text it was handed, which the tests compare
    // with the script's full path, and answers 1.
    Launchers()["RunScript"] = [this](const TLaunchPlace& place) {
      scripts.push_back(place.Text);
      return 1;
    };
  }
  void TearDown() override {
    files::SetProgramDir(installed);
    // Templates written into an installation land in the user's copy, which outlives the test.
    std::error_code error;
    // The overload with an error code does not throw, so a test that wrote nothing to the user's
    // copy still ends normally.
    std::filesystem::remove_all(files::ToNative(files::UserDataDir() + "template4"), error);
    AuthoringTest::TearDown();
  }

  // A fresh installation folder whose template4 holds the files (path below template4, bytes).
  void Install(const std::vector<std::pair<std::string, std::string>>& templates) {
    // The paths are in the Windows form, and FreshDir's result already ends in a separator, so
    // "template4" can be appended directly. A failing ASSERT here leaves Install but not the
    // calling test.
    const std::string dir = testenv::FreshDir("install");
    files::SetProgramDir(dir);
    for (const auto& [path, bytes] : templates) {
      ForceDirectories(ExtractFilePath(dir + "template4\\" + path));
      ASSERT_TRUE(WriteFileBytes(dir + "template4\\" + path, bytes));
    }
  }
  // The tests use 0 for @Fav, 1 for HTML, 2 for Styles and 4 for Other. The result depends on the
  // program folder, so ask for it after Install.
  std::string Category(int index) { return GetTemplateCategoryDir(index) + "\\"; }

  // A wizard on a tab with the caption selected.
  std::unique_ptr<TNewFileForm2> Wizard(int tab, const std::string& caption) {
    auto wizard = std::make_unique<TNewFileForm2>();
    wizard->FileExtTab->setCurrentIndex(tab);
    // Called by hand because setCurrentIndex sends no signal when the tab is already current, as
    // tab 0 may be in a new wizard.
    wizard->FileExtTabChange();
    // EXPECT is used since ASSERT cannot stand in a function that returns a value. After a miss
    // the wizard is still returned, just without the wanted selection.
    EXPECT_TRUE(wizard->SelectCaption(caption)) << caption;
    return wizard;
  }
  // Next to the place page, then the disk place.
  void OntoDisk(TNewFileForm2& wizard, const std::string& folder, const std::string& name) {
    // This tick decides where Next leads: off goes to page 2 for a disk folder, on goes to page 1
    // for the project. It has to be set before the click.
    wizard.ToProjChk->setChecked(false);
    wizard.NextBtnClick();
    ASSERT_EQ(wizard.Notebook->currentIndex(), 2);
    wizard.IPathEd->setText(wintext::ToQt(folder));
    wizard.IFNEd->setText(wintext::ToQt(name));
  }
  void IntoProject(TNewFileForm2& wizard, const std::string& name) {
    wizard.ToProjChk->setChecked(true);
    wizard.NextBtnClick();
    ASSERT_EQ(wizard.Notebook->currentIndex(), 1);
    wizard.FNEd->setText(wintext::ToQt(name));
  }
  // Messages gather over the whole test, so a test that compares the full list either expects them
  // all or clears the desktop first.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& message : Desktop().shown) texts.push_back(message.text);
    return texts;
  }

  std::string installed;
  std::vector<std::string> scripts;
};

const char* const kStyleDescriptor =
    "[TEMPLATE]\r\ninfo=Plain sheet\r\nover=Longer words\r\n[TYPE]\r\ncategory=2\r\ngt=1\r\n";

// Covers the defaults and the odd values. A missing gt and the out-of-range -3 both become type
// 10. A run entry whose file does not exist gives an empty script path, while go.txt, which
// exists, is returned with its folder. The at value 1 shows up as ImageIndex 1.
TEST_F(NewFileTest, DescriptorsAndFavouriteLinks) {
  Install({{"Styles\\Sheet.ini", kStyleDescriptor},
           {"Styles\\Sheet.css", "p {}"},
           {"Other\\Bare.ini", "[TEMPLATE]\r\nfilename=bare.txt\r\nrun=none.txt\r\n"},
           {"Other\\Scripted.ini",
            "[TEMPLATE]\r\nrun=go.txt\r\npicture=c:\\pics\\p.png\r\n"
            "[TYPE]\r\ngt=-3\r\nat=1\r\n"},
           {"Other\\go.txt", "print 1"},
           {"@Fav\\Linked.ini", "[TEMPLATE]\r\nfavlink=Sheet.ini\r\n[TYPE]\r\ncategory=2\r\n"},
           {"@Fav\\Dangling.ini",
            "[TEMPLATE]\r\nfavlink=Gone.ini\r\ninfo=x\r\n[TYPE]\r\ncategory=2\r\n"}});
  struct Case {
    std::string path, caption, typeName, info, templatePath, script, picture;
    int fileType, image;
  };
  const std::string styles = Category(2), other = Category(4);
  const Case cases[] = {
      {styles + "Sheet.ini", "Sheet", "CSS", "Plain sheet", styles + "Sheet.css", "", "", 1, 0},
      {other + "Bare.ini", "Bare", "Текст"_w, "", other + "bare.txt", "", "", 10, 0},
      {other + "Scripted.ini", "Scripted", "Текст"_w, "", other + "Scripted.txt", other + "go.txt",
       "c:\\pics\\p.png", 10, 1},
      {Category(0) + "Linked.ini", "Linked", "CSS", "Plain sheet", styles + "Sheet.css", "", "", 1,
       0},
      {Category(0) + "Dangling.ini", "Dangling", "", "", "", "", "", 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const TTemplateEntry entry = ReadTemplateEntry(c.path);
    EXPECT_EQ(entry.Caption, c.caption);
    EXPECT_EQ(entry.TypeName, c.typeName);
    EXPECT_EQ(entry.Info, c.info);
    EXPECT_EQ(entry.TemplatePath, c.templatePath);
    EXPECT_EQ(entry.ScriptPath, c.script);
    EXPECT_EQ(entry.PicturePath, c.picture);
    EXPECT_EQ(entry.FileType, c.fileType);
    EXPECT_EQ(entry.ImageIndex, c.image);
  }
  // For a link, DescriptorPath is the target's descriptor and not the link file.
  EXPECT_EQ(ReadTemplateEntry(Category(0) + "Linked.ini").DescriptorPath, styles + "Sheet.ini");
  // The dangling link is counted too: listing descriptors does not check where they lead.
  EXPECT_EQ(TemplateDescriptors(0).size(), 2u);
}

TEST_F(NewFileTest, FavouritesAddRemoveAndDelete) {
  Install({{"Styles\\Sheet.ini", kStyleDescriptor + std::string("filename=site.css\r\n")},
           {"Styles\\site.css", "p {}"}});
  const TTemplateEntry entry = ReadTemplateEntry(Category(2) + "Sheet.ini");
  ASSERT_TRUE(AddFavorite(entry));
  TMemIniFile favourite(FavoritePath("Sheet"));
  // A favourite stores the descriptor's bare file name plus its category number, not a full path;
  // the two together find the original again. Its info is a fixed text rather than a copy of
  // "Plain sheet".
  EXPECT_EQ(favourite.ReadString("TEMPLATE", "favlink", ""), "Sheet.ini");
  EXPECT_EQ(favourite.ReadString("TEMPLATE", "info", ""), "Link to the template");
  EXPECT_EQ(favourite.ReadInteger("TYPE", "category", 0), 2);
  EXPECT_EQ(favourite.ReadInteger("TYPE", "gt", 0), 1);
  EXPECT_EQ(ReadTemplateEntry(FavoritePath("Sheet")).TemplatePath, entry.TemplatePath);

  // A second add of the same entry is refused with a message.
  EXPECT_FALSE(AddFavorite(entry));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Выбранный шаблон уже присутствует в избранном."_w});

  EXPECT_TRUE(RemoveFavorite("Sheet"));
  EXPECT_FALSE(FileExists(FavoritePath("Sheet")));

  // Added again so that the deletion below has a link to clean up.
  AddFavorite(entry);
  // A favourite named after the template file is someone else's.
  WriteFileBytes(FavoritePath("site"), "[TEMPLATE]\r\nfavlink=Other.ini\r\n");
  // Deleting a template also removes the favourite that links to it, which would otherwise be left
  // pointing at a missing descriptor.
  EXPECT_TRUE(DeleteTemplate(entry));
  EXPECT_FALSE(FileExists(entry.DescriptorPath));
  EXPECT_FALSE(FileExists(entry.TemplatePath));
  EXPECT_FALSE(FileExists(FavoritePath("Sheet")));
  EXPECT_TRUE(FileExists(FavoritePath("site")));
}

TEST_F(NewFileTest, DeleteTemplateAsksNamingTheFile) {
  Install({{"Styles\\Sheet.ini", kStyleDescriptor}, {"Styles\\Sheet.css", "p {}"}});
  auto wizard = Wizard(2, "Sheet");
  // Answers are queued before the call that asks, since the question is answered while
  // DelTemplMClick is still running.
  Desktop().answers = {desktop::mrNo};
  wizard->DelTemplMClick();
  EXPECT_TRUE(FileExists(Category(2) + "Sheet.ini"));
  EXPECT_EQ(Desktop().shown.back().text,
            "Удалить с диска файл "_w + files::ShownPathText(Category(2) + "Sheet.ini") + "?");
  Desktop().answers = {desktop::mrYes};
  wizard->DelTemplMClick();
  EXPECT_FALSE(FileExists(Category(2) + "Sheet.ini"));
  // The list must have dropped the entry by itself; the test does not switch tabs or reload.
  EXPECT_EQ(wizard->ListView->topLevelItemCount(), 0);
}

TEST_F(NewFileTest, FavoritesTabButtons) {
  Install({{"Styles\\Sheet.ini", kStyleDescriptor},
           {"@Fav\\Sheet.ini", "[TEMPLATE]\r\nfavlink=Sheet.ini\r\n[TYPE]\r\ncategory=2\r\n"}});
  // Names an existing program in the Windows path form, so that editing is held back by the tab
  // and not by a missing editor.
  CompanionPaths().TemplateEditorPath = "\\usr\\bin\\true";
  struct Case {
    int tab;
    bool add, remove, edit;
  };
  // The same template is looked at twice, as a favourite on tab 0 and as the original on tab 2.
  // Add and edit belong to the original and remove belongs to the link, with buttons and menu
  // agreeing.
  for (const Case& c : {Case{0, false, true, false}, Case{2, true, false, true}}) {
    SCOPED_TRACE(c.tab);
    auto wizard = Wizard(c.tab, "Sheet");
    EXPECT_EQ(wizard->AddFavBtn->isEnabled(), c.add);
    EXPECT_EQ(wizard->DelFavBtn->isEnabled(), c.remove);
    EXPECT_EQ(wizard->EditTViewBtn->isEnabled(), c.edit);
    std::map<std::string, bool> shown;
    // The keys are the actions' raw texts with the & of the shortcut letter, so the strings below
    // have to change along with the menu.
    for (QAction* action : wizard->ListPopUp->actions())
      shown[action->text().toStdString()] = action->isVisible();
    EXPECT_EQ(shown["Add to &Favorites"], c.add);
    EXPECT_EQ(shown["Delete template"], c.add);
    EXPECT_EQ(shown["Remove from &Favorites"], c.remove);
    EXPECT_EQ(shown["Edit Template &Properties"], c.edit);
  }
  // The companion paths outlive the wizard, so the value is cleared before it can affect other
  // tests.
  CompanionPaths().TemplateEditorPath.clear();
  auto wizard = Wizard(0, "Sheet");
  wizard->DelFavBtnClick();
  EXPECT_EQ(wizard->ListView->topLevelItemCount(), 0);
}

TEST_F(NewFileTest, TargetCheck) {
  Install({{"Styles\\Sheet.ini", kStyleDescriptor}, {"Styles\\Sheet.css", "p {}"}});
  MakeSite();
  // The unit is taken.css, while the case below types just "taken": the clash is found because the
  // check works with the template's extension added.
  AddFile("", "", "taken.css", "x", 1);
  const std::string folder = testenv::FreshDir("disk");
  struct Case {
    bool project;
    std::string folder, name;
    bool valid;
  };
  // The folder ends in a separator, so adding "missing" names a subfolder that does not exist. An
  // empty name is refused on both pages.
  const Case cases[] = {
      {false, folder, "new", true}, {false, folder + "missing", "new", false},
      {false, folder, "", false},   {true, "", "new", true},
      {true, "", "taken", false},   {true, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (c.project ? " in the project" : " on disk"));
    auto wizard = Wizard(2, "Sheet");
    if (c.project) {
      IntoProject(*wizard, c.name);
    } else {
      OntoDisk(*wizard, c.folder, c.name);
    }
    EXPECT_EQ(wizard->IsTargetValid(), c.valid);
  }
  auto wizard = Wizard(2, "Sheet");
  IntoProject(*wizard, "taken");
  // Creating runs the same check by itself and reports a bad target, so it does not rely on the
  // caller having asked IsTargetValid.
  EXPECT_FALSE(wizard->CreateFromTemplate());
  EXPECT_EQ(Shown().back(), "Прежде чем продолжить, укажите правильное имя файла!"_w);
}

// The name typed on either place page is a name in the chosen folder or root: one that would
// lead out of it is refused before anything is written.
TEST_F(NewFileTest, UserSaidATypedNameNeverLeavesTheChosenFolder) {
  Install({{"Styles\\Sheet.ini", kStyleDescriptor}, {"Styles\\Sheet.css", "p {}"}});
  MakeSite();
  const std::string base = testenv::FreshDir("base");
  // The chosen folder sits one level below base, so a name that climbed out would land in base,
  // where the test can look for it.
  const std::string folder = base + "chosen\\";
  ASSERT_TRUE(ForceDirectories(folder));
  // The trailing backslash has to go first, or ExtractFilePath would return the project folder
  // itself instead of its parent.
  const std::string projectParent = ExtractFilePath(ExcludeTrailingBackslash(root->FullFolder));
  for (const bool intoProject : {false, true}) {
    // Both separators are tried. The third name starts harmlessly: x goes down one level, the
    // first ".." returns to the chosen folder and the second leaves it, so looking at the start of
    // the name alone would not catch it.
    for (const char* typed : {"..\\escaped", "../escaped", "x/../../escaped"}) {
      SCOPED_TRACE(std::string(typed) + (intoProject ? " in the project" : " on disk"));
      // Clears the messages of the round before, so that exactly one is expected each time.
      Desktop().Clear();
      auto wizard = Wizard(2, "Sheet");
      if (intoProject)
        IntoProject(*wizard, typed);
      else
        OntoDisk(*wizard, folder, typed);
      EXPECT_FALSE(wizard->CreateFromTemplate());
      EXPECT_EQ(Shown(),
                std::vector<std::string>{"Прежде чем продолжить, укажите правильное имя файла!"_w});
    }
  }
  EXPECT_FALSE(FileExists(base + "escaped.css"));
  EXPECT_FALSE(FileExists(projectParent + "escaped.css"));
  // A refused name must not leave a unit in the project either.
  EXPECT_EQ(root->NumUnits(), 0);
}

TEST_F(NewFileTest, TheDiskFolderIsShownAndTypedInTheNativeForm) {
  Install({{"Styles\\Sheet.ini", kStyleDescriptor}, {"Styles\\Sheet.css", "p {}"}});
  // Set before the wizard is shown, because the folder field is expected to start out with this
  // path in its native form.
  sysUser.Util1Path = testenv::FreshDir("last-folder");
  auto wizard = Wizard(2, "Sheet");
  wizard->show();
  EXPECT_EQ(wizard->IPathEd->text().toStdString(), files::ToNative(sysUser.Util1Path));
  const std::string folder = testenv::FreshDir("typed-folder");
  // The folder is typed in native form, yet the file must turn up under the Windows-form path used
  // on the next lines, so the wizard converts in both directions.
  OntoDisk(*wizard, files::ToNative(folder), "typed");
  EXPECT_TRUE(wizard->CreateFromTemplate());
  EXPECT_EQ(testenv::Slurp(folder + "typed.css"), "p {}");
  wizard->reject();
  EXPECT_EQ(sysUser.Util1Path, folder);  // kept in the Windows form
}

// The descriptor lists three resources to cover three outcomes: a.css already exists in the target
// folder, b.gif does not, and missing.png is absent from the template itself and must not stop the
// rest.
TEST_F(NewFileTest, OntoDiskWithResourcesAndTheOverwriteQuestion) {
  Install({{"HTML\\Page.ini",
            "[TEMPLATE]\r\nfilename=page.html\r\nrun=mark.txt\r\n"
            "[TYPE]\r\ngt=0\r\n[RES]\r\nrescount=3\r\nres1=a.css\r\n"
            "res2=b.gif\r\nres3=missing.png\r\n"},
           {"HTML\\page.html", "<p>template</p>"},
           {"HTML\\mark.txt", "print 1"},
           {"HTML\\a.css", "new css"},
           {"HTML\\b.gif", "new gif"}});
  const std::string folder = testenv::FreshDir("out");
  WriteFileBytes(folder + "a.css", "old css");
  WriteFileBytes(folder + "page.html", "old page");
  auto wizard = Wizard(1, "Page");
  OntoDisk(*wizard, folder, "page");
  // The first question is about the page itself, and No there ends the whole creation before any
  // resource is reached.
  Desktop().answers = {desktop::mrNo};
  EXPECT_FALSE(wizard->CreateFromTemplate()) << "No to overwriting the page stops";
  EXPECT_EQ(testenv::Slurp(folder + "page.html"), "old page");

  // Yes is for page.html and No is for a.css. Nothing is queued for b.gif, which has no older file
  // to replace.
  Desktop().answers = {desktop::mrYes, desktop::mrNo};
  EXPECT_TRUE(wizard->CreateFromTemplate());
  EXPECT_EQ(testenv::Slurp(folder + "page.html"), "<p>template</p>");
  EXPECT_EQ(testenv::Slurp(folder + "a.css"), "old css") << "No skips that resource";
  EXPECT_EQ(testenv::Slurp(folder + "b.gif"), "new gif");
  // One call after two attempts: the refused one opened nothing.
  ASSERT_EQ(window.openFileCalls.size(), 1u);
  EXPECT_EQ(window.openFileCalls[0].fileName, folder + "page.html");
  // A file made outside the project has no unit, which is passed on as -1.
  EXPECT_EQ(window.openFileCalls[0].unitIndex, -1);
  // The script ran once, for the successful attempt alone.
  EXPECT_EQ(scripts, std::vector<std::string>{Category(1) + "mark.txt"});
}

TEST_F(NewFileTest, FailedCopyOntoDiskIsReported) {
  // The descriptor names gone.html, which is not installed, so the target passes the check and the
  // failure comes from the copy. Nothing may be opened afterwards.
  Install({{"HTML\\Page.ini", "[TEMPLATE]\r\nfilename=gone.html\r\n[TYPE]\r\ngt=0\r\n"}});
  const std::string folder = testenv::FreshDir("out");
  auto wizard = Wizard(1, "Page");
  OntoDisk(*wizard, folder, "page");
  EXPECT_FALSE(wizard->CreateFromTemplate());
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"Ошибка совместного доступа: файл занят другой программой"_w});
  EXPECT_TRUE(window.openFileCalls.empty());
}

TEST_F(NewFileTest, IntoTheProjectWithUnitNodePageAndScript) {
  Install({{"Styles\\Sheet.ini",
            "[TEMPLATE]\r\nrun=s.txt\r\n[TYPE]\r\ngt=1\r\n"
            "[RES]\r\nrescount=1\r\nres1=bg.gif\r\n"},
           {"Styles\\Sheet.css", "p {}"},
           {"Styles\\s.txt", "print 1"},
           {"Styles\\bg.gif", "GIF89a"}});
  MakeSite();
  // The folder is set up in three places: in the project model, on disk, and in the tree through
  // BuildTree. The new unit, its file and its node each need their parent to be there.
  project->AddDir(std::make_unique<TDir>(TDir{"css", {"print"}}), *root);
  ForceDirectories(root->FullFolder + "\\css\\print");
  shell.BuildTree();
  std::vector<TAddFilePick> picks;
  // Records what the wizard asks for and returns an empty string, so no resource is really added
  // and the last unit stays the one made from the template.
  AddFilePicker() = [&](const TAddFilePick& pick) {
    picks.push_back(pick);
    return std::string();
  };
  auto wizard = Wizard(2, "Sheet");
  // The target folder is handed over before show, and the folder box is then expected to have
  // "css" selected.
  wizard->FRoot = root;
  wizard->FDir = root->FindDir("css");
  wizard->FSubDir = "print";
  wizard->show();
  IntoProject(*wizard, "site");
  EXPECT_EQ(wizard->FEBox->currentText().toStdString(), "css");
  // Answers the question whether the template's linked files should go into the project; Yes leads
  // to one picker call per resource, here just bg.gif.
  Desktop().answers = {desktop::mrYes};
  ASSERT_TRUE(wizard->CreateFromTemplate());
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].File, Category(2) + "bg.gif");
  EXPECT_EQ(picks[0].Dir, root->FindDir("css"));
  EXPECT_EQ(picks[0].SubDir, "print");

  const TUnit& unit = *root->Units.back();
  EXPECT_EQ(unit.Name, "site.css");
  EXPECT_EQ(unit.Folder, "css");
  EXPECT_EQ(unit.SubFolder, "print");
  // The wizard stands on tab 2 while the descriptor says gt=1, so the two sources give different
  // numbers and a mix-up would show.
  EXPECT_EQ(unit.UnitType.TypeId, 1) << "the template's type, not the tab's position";
  EXPECT_TRUE(unit.Open);
  EXPECT_EQ(unit.FullPath, root->FullFolder + "\\css\\print\\site.css");
  EXPECT_EQ(testenv::Slurp(unit.FullPath), "p {}");
  const testenv::FakeNode& node = *window.tree.Nodes().back();
  EXPECT_EQ(NodePath(node), "WWW/css/print/site.css");
  EXPECT_EQ(node.imageIndex, 4);
  ASSERT_EQ(window.openFileCalls.size(), 1u);
  // Unlike a file made on disk, this one is opened with its unit's index.
  EXPECT_EQ(window.openFileCalls[0].unitIndex, unit.Index);
  EXPECT_EQ(scripts, std::vector<std::string>{Category(2) + "s.txt"});
}

TEST_F(NewFileTest, ProjectTargetOnDiskButOutsideTheProjectIsAsked) {
  Install({{"Styles\\Sheet.ini", kStyleDescriptor}, {"Styles\\Sheet.css", "p {}"}});
  MakeSite();
  // The file lies in the project folder but is not a unit. The name therefore counts as valid, and
  // the user is asked before the file is replaced; No keeps both the file and the project as they
  // were.
  WriteFileBytes(root->FullFolder + "\\loose.css", "mine");
  auto wizard = Wizard(2, "Sheet");
  IntoProject(*wizard, "loose");
  Desktop().answers = {desktop::mrNo};
  EXPECT_FALSE(wizard->CreateFromTemplate());
  EXPECT_EQ(testenv::Slurp(root->FullFolder + "\\loose.css"), "mine");
  EXPECT_EQ(root->NumUnits(), 0);
}

// The at value 1 hands the work to a second dialog, so the descriptor needs no template file. The
// test follows the target path into that dialog and checks what comes back after cancelling and
// after finishing.
TEST_F(NewFileTest, HtmlWizardTemplateDelegates) {
  Install({{"HTML\\Wizard.ini", "[TEMPLATE]\r\nrun=w.txt\r\n[TYPE]\r\ngt=0\r\nat=1\r\n"},
           {"HTML\\w.txt", "print 1"}});
  const std::string folder = testenv::FreshDir("out");
  struct Case {
    bool finish;
    std::vector<std::string> scripts;
  };
  for (const Case& c : {Case{false, {}}, Case{true, {Category(1) + "w.txt"}}}) {
    SCOPED_TRACE(c.finish);
    // The recorder belongs to the fixture and would still hold the scripts of the round before.
    scripts.clear();
    auto wizard = Wizard(1, "Wizard");
    OntoDisk(*wizard, folder, c.finish ? "done" : "cancelled");
    std::string target;
    // The callback plays the user while the second dialog is open. The cast to a reference throws
    // if some other dialog appears, and the target is copied out because the dialog is gone by the
    // time it is checked.
    Desktop().modalAnswers.push_back([&](QDialog& dialog) {
      auto& html = dynamic_cast<TFileWizForm&>(dialog);
      target = html.FTargetPath;
      EXPECT_FALSE(html.FProjectMode);
      if (!c.finish) {
        html.CancelBtnClick();
      } else {
        // Two clicks on Next take the dialog through to its end with whatever values it starts
        // with.
        html.NextBtnClick();
        html.NextBtnClick();
      }
      return html.result();
    });
    // True in both rounds: cancelling the second dialog still counts as handled. The file and the
    // script are what tell the two apart.
    EXPECT_TRUE(wizard->CreateFromTemplate());
    // An empty queue proves that the second dialog was really opened.
    EXPECT_TRUE(Desktop().modalAnswers.empty());
    EXPECT_EQ(target, folder + (c.finish ? "done.html" : "cancelled.html"));
    EXPECT_EQ(FileExists(target), c.finish);
    EXPECT_EQ(scripts, c.scripts);
  }
}

// Install is not called, so this runs over the templates that come with the program and holds the
// rules a new one must meet: a readable descriptor, an info text, a Russian caption, and files
// that exist wherever they are named.
TEST_F(NewFileTest, EveryShippedTemplateIsMadeOntoDiskAndIntoAProject) {
  MakeSite();
  AddFilePicker() = [](const TAddFilePick&) { return std::string(); };
  int made = 0;
  for (int category = 0; category <= 4; ++category) {
    for (const std::string& path : TemplateDescriptors(category)) {
      SCOPED_TRACE(path);
      const TTemplateEntry entry = ReadTemplateEntry(path);
      ASSERT_FALSE(entry.DescriptorPath.empty()) << "a favourite that links nowhere";
      ASSERT_FALSE(entry.Info.empty());
      // The list shows the descriptor's file name: a Russian name (А..я are 0xC0..0xFF).
      EXPECT_TRUE(std::any_of(entry.Caption.begin(), entry.Caption.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0xC0;
      })) << entry.Caption;
      // Entries with ImageIndex 1 open a second dialog instead of copying a file, so they need no
      // template file, and they are skipped below before anything is made.
      if (entry.ImageIndex != 1) {
        EXPECT_TRUE(FileExists(entry.TemplatePath));
      }
      if (!entry.PicturePath.empty()) {
        EXPECT_TRUE(FileExists(entry.PicturePath));
      }
      for (const std::string& resource : TemplateResources(entry))
        EXPECT_TRUE(FileExists(resource));
      if (entry.ImageIndex == 1) continue;
      // The counter gives every template its own name. All of them go into one project, where a
      // repeated name would be refused as taken.
      const std::string name = "made" + std::to_string(made++);
      auto disk = Wizard(category, entry.Caption);
      OntoDisk(*disk, testenv::FreshDir(name), name);
      EXPECT_TRUE(disk->CreateFromTemplate());
      auto inProject = Wizard(category, entry.Caption);
      IntoProject(*inProject, name);
      // Assigned anew for each template, which also discards an answer left over from one without
      // resources.
      Desktop().answers = {desktop::mrNo};  // resources stay outside
      EXPECT_TRUE(inProject->CreateFromTemplate());
      // Searching with rfind at position 0 tests for a prefix, since the extension differs from
      // template to template.
      EXPECT_EQ(root->Units.back()->Name.rfind(name, 0), 0u);
      // The question about linked files is the one message allowed; anything else means a template
      // could not be made cleanly.
      for (const auto& message : Desktop().shown)
        EXPECT_EQ(message.text, "Внести в проект связанные с шаблоном файлы?"_w);
      Desktop().shown.clear();
    }
  }
  // Guards against the loops passing because no templates were found.
  EXPECT_GE(made, 8);
}

TEST_F(NewFileTest, FavouritesOfTheInstallationGoToTheUsersCopy) {
  const std::string installedFavorite = FavoritePath("Основной стиль"_w);
  // The favourite's logical path lies in the installation, while the native path for writing must
  // point elsewhere. Callers keep using the logical path, and the redirection happens in ToNative.
  ASSERT_EQ(installedFavorite.rfind(files::ProgramDir(), 0), 0u);
  const std::string native = files::ToNative(installedFavorite, files::Access::Write);
  ASSERT_NE(native.rfind(std::string(BP_SOURCE_DIR), 0), 0u) << "never into the source tree";
  // Counted first because the installation may bring favourites of its own; the checks below look
  // at the difference.
  const size_t before = TemplateDescriptors(0).size();
  ASSERT_TRUE(AddFavorite(ReadTemplateEntry(Category(2) + "Основной стиль.ini"_w)));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(native)));
  EXPECT_EQ(TemplateDescriptors(0).size(), before + 1);
  // Reading through the installation path finds the copy just written for the user.
  EXPECT_EQ(ReadTemplateEntry(installedFavorite).TemplatePath, Category(2) + "basic.css");
  EXPECT_TRUE(RemoveFavorite("Основной стиль"_w));
  EXPECT_EQ(TemplateDescriptors(0).size(), before);
}

TEST_F(NewFileTest, LongTemplateNamesWidenTheirColumn) {
  const std::string longName = "Страница с очень длинным названием шаблона"_w;
  Install(
      {{"Styles\\A.ini", kStyleDescriptor}, {"Styles\\" + longName + ".ini", kStyleDescriptor}});
  auto wizard = Wizard(2, longName);
  wizard->show();
  const int wide = wizard->ListView->columnWidth(0);
  // Resizing to the contents measures the width the name needs, which must not exceed the width
  // the wizard had chosen.
  wizard->ListView->resizeColumnToContents(0);
  EXPECT_LE(wizard->ListView->columnWidth(0), wide) << "the name fits";
  // The measurement changed the column, so the wizard's own width is put back before the tab is
  // switched.
  wizard->ListView->setColumnWidth(0, wide);
  wizard->FileExtTab->setCurrentIndex(3);
  wizard->FileExtTabChange();
  EXPECT_EQ(wizard->ListView->columnWidth(0), wide) << "a tab of short names keeps the width";
}

TEST_F(NewFileTest, ClickOnTheSelectedTemplateActsAsNext) {
  Install({{"Styles\\A.ini", kStyleDescriptor}, {"Styles\\B.ini", kStyleDescriptor}});
  auto wizard = Wizard(2, "A");
  // With the project box off, Next leads to page 2, which is how the checks below recognise a step
  // forward.
  wizard->ToProjChk->setChecked(false);
  wizard->show();
  QTreeWidget* list = wizard->ListView;
  // Sends real mouse events to the viewport at the item's position, so the wizard has to be shown
  // first for the list to have a layout.
  auto click = [&](const char* caption) {
    const auto items = list->findItems(caption, Qt::MatchFixedString);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
  };
  click("B");
  EXPECT_EQ(wizard->Notebook->currentIndex(), 0) << "a click that selects only selects";
  EXPECT_EQ(wizard->SelectedEntry()->Caption, "B");
  // B is already selected now, so the same click means Next.
  click("B");
  EXPECT_EQ(wizard->Notebook->currentIndex(), 2);
  wizard->BackBtnClick();
  // B is still selected after going back, so this click on A just moves the selection.
  click("A");  // the press and release that start a double click
  const auto items = list->findItems("A", Qt::MatchFixedString);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                     list->visualItemRect(items.first()).center());
  EXPECT_EQ(wizard->Notebook->currentIndex(), 2);
  EXPECT_TRUE(Desktop().shown.empty()) << "a double click goes one page on, it does not finish";
}

}  // namespace

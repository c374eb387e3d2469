// The settings objects, the language file, the file types, the tag packages, the project model
// and the script language working together as the main window drives them: start-up, exit,
// a second start, a project saved and opened again, and a tag command's script.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"
#include "project/mainwindow.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/script/scriptparser.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "project/settings/windowopt.h"
#include "project/settings/windowsuser.h"
#include "project/tags/languagefile.h"
#include "project/tags/tagcommands.h"
#include "project/text/textroutines.h"
#include "shell/mainform.h"
#include "shell/srcview/srcviewform.h"
#include "shellapi/shellservices.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/test_env.h"

namespace {

// The conversion test writes an "inifile" value under this local machine key, naming its profiles
// file, and then expects the start to set OldColorFormat.
constexpr const char* kEarlierUserdataKey = "\\SOFTWARE\\QVN\\BPX3\\Userdata";

// One run of the real main window: created, shown and through its start timer; what the
// project model then does to the window is recorded by the double instead. The settings objects
// are the window's while it runs and copies of them after it closed.
class MainWindowRun {
 public:
  // Only a reference is kept, so the double has to outlive the run; the tests declare it before
  // the run that uses it.
  explicit MainWindowRun(testenv::FakeMainWindow& window) : window_(window) {}

  // An empty login name: no login window, the Windows user name is used.
  void Start(const std::string& loginName = "") {
    // The program state is shared by the whole process. Without a fresh one, FirstRun or
    // OldColorFormat of an earlier run could still be there when a test reads them.
    Program() = TProgramState{};
    form_ = std::make_unique<TMainForm>();
    form_->Life().LoginName = loginName;
    form_->show();
    // Bounds the wait at five seconds, so a start timer that never gets done fails the assertion
    // below instead of spinning forever.
    QElapsedTimer timer;
    timer.start();
    while (!form_->Life().StartDone() && timer.elapsed() < 5000) QCoreApplication::processEvents();
    ASSERT_TRUE(form_->Life().StartDone());
    // Borrowed pointers: the objects belong to the running window, and FormClose has to point
    // these elsewhere before the tests go on using them.
    owner = Program().AppOnwer;
    sysUser = Program().SysUser;
    commands = Program().AllCmd;
    user = Program().CurrentUser;
    // The bool counts as 0 or 1, so seven packages in use give 7, and 6 after one of them is
    // switched off.
    for (int i = 0; i < commands->PackageCount(); ++i) palettePages += commands->IsPackageInUse(i);
    // Swapped only after the start is done: the start itself works on the real window, and calls
    // made later through the program state reach the double.
    Program().MainWindow = &window_;
  }

  // Puts the real window back into the program state, copies the settings, closes and destroys the
  // window, and then aims the public pointers at the copies. The copies must come first, because
  // the originals go with the window.
  void FormClose() {
    Program().MainWindow = form_.get();
    Program().CurrentProject = nullptr;  // the test's own project, not the window's
    // Taken before close(), so what the exit itself stores, such as the window placement, is not
    // in the copies.
    keptOwner_ = *owner;
    keptSysUser_ = *sysUser;
    keptUser_ = std::make_unique<TCurrentUser>(*user);
    shelltest::DropPages(*form_);
    ASSERT_TRUE(form_->close());
    form_.reset();
    owner = &keptOwner_;
    sysUser = &keptSysUser_;
    user = keptUser_.get();
    // There is no copy of the commands. Whatever a test needs from them it has to read before
    // FormClose.
    commands = nullptr;
  }

  TAppOnwer* owner = nullptr;
  TSysUser* sysUser = nullptr;
  TAllCmd* commands = nullptr;
  TCurrentUser* user = nullptr;
  // Start adds to this count without resetting it, so one object stands for one start; a second
  // start needs a new MainWindowRun.
  int palettePages = 0;

 private:
  testenv::FakeMainWindow& window_;
  // Empty before Start and after FormClose. When a test ends without FormClose, the destructor of
  // the run destroys the window.
  std::unique_ptr<TMainForm> form_;
  TAppOnwer keptOwner_;
  TSysUser keptSysUser_;
  std::unique_ptr<TCurrentUser> keptUser_;
};

// Forgets the settings before and after each test, so that a test's first Start is a first run and
// nothing it saved reaches the next one. Starts within one test share what the earlier ones saved.
class StartupIntegrationTest : public testing::Test {
 protected:
  void SetUp() override { shelltest::ForgetSettings(); }
  void TearDown() override {
    // An empty function replaces the fixed clock that some tests install, so it does not last into
    // the next test.
    SetClockForTesting({});
    shelltest::ForgetSettings();
  }

  testenv::FakeMainWindow window;
};

// Three starts over the same settings. The first changes them and exits, the second must equal the
// copies kept from the first, and the third logs in under a name that has no profile.
TEST_F(StartupIntegrationTest, FirstStartSavesWhatTheSecondStartReadsBack) {
  MainWindowRun first(window);
  first.Start();

  EXPECT_TRUE(Program().FirstRun);
  EXPECT_EQ(first.owner->ProfilesFile, files::ProgramDir() + "init\\profiles.ini");
  EXPECT_EQ(first.owner->Alias, GetWindowsUserName());
  ASSERT_EQ(first.owner->FilesOpt.Count(), 18);
  EXPECT_EQ(first.owner->FilesOpt.Kinds[0].Name, "HTML");
  EXPECT_EQ(first.owner->FilesOpt.GetExtId(".PHP3"), 4);
  EXPECT_EQ(*first.sysUser, TSysUser{});  // not loaded on the first run
  EXPECT_NE(Program().LanguageIni, nullptr);

  const TCurrentUser& user = *first.user;
  EXPECT_EQ(user.Alias, GetWindowsUserName());
  EXPECT_TRUE(user.Administrator);
  EXPECT_EQ(user.EditorOpt.DefaultAttr, TEditorOpt().DefaultAttr);  // the owner's section
  EXPECT_EQ(user.EditorOpt.FontName, "Courier New");
  EXPECT_EQ(user.PrefFolder, files::ProgramDir() + "init\\" + user.Alias + "\\");
  EXPECT_TRUE(DirectoryExists(user.PrefFolder));

  EXPECT_EQ(first.commands->PackageCount(), 7);
  EXPECT_EQ(first.palettePages, 7);
  // The commands of all seven packages lie in one list, with ids running on without gaps: item 0
  // has id 1 and item 114 has id 115.
  ASSERT_EQ(first.commands->Count(), 115);
  for (int i = 0; i < first.commands->Count(); ++i)
    EXPECT_EQ(first.commands->Items(i).CommandId, i + 1);
  EXPECT_FALSE(first.commands->Items(0).Glyph.isNull());  // from the package's picture strip
  EXPECT_TRUE(testenv::Desktop().shown.empty());

  // Changes made during the run, as the options dialog and the open commands make them.
  first.owner->Host = false;
  first.owner->First_Name = "Ольга"_w;
  first.user->First_Name = "Иван"_w;
  first.user->Password.SetText("секрет");
  first.user->EditorOpt.RightEdge = 80;
  first.user->EditorOpt.Langs[elCSS].Attrs[0].Foreground = 0x00FF00;
  first.user->SyntaxOpt.CharsetName = "KOI8-R";
  // Together with the recent project added below, this makes the second start try to open
  // home.bpj, a file the test never creates, hence the one message expected there.
  first.user->DoOnStart = saLastProject;
  first.sysUser->BufSz = 16384;
  first.sysUser->TODDate = EncodeDate(2024, 5, 17);
  // The list is chosen by the kind of file: the second start finds the .bpj among RecentProjects
  // and the .html among RecentFiles.
  first.sysUser->AddRecentFile("C:\\Sites\\Home\\home.bpj");
  first.sysUser->AddRecentFile("C:\\Sites\\Home\\index.html");
  // The name is checked first because the counts after the second start, 6 pages and nine commands
  // fewer, hold only if this package is the one switched off.
  ASSERT_EQ(first.commands->GetPackageName(1), "Заголовки"_w);
  EXPECT_TRUE(first.commands->SetPackageInUse(1, false));
  // A copy is changed, and the static SaveCommand gets just the package file and that copy, so the
  // second start can know the new script and key only from the file.
  TMyCmd bold = first.commands->Items(0);
  bold.Script = "editor maketag \"<STRONG>\" {$2,0}\r\nprint $username";
  bold.HotKey = QKeySequence("Ctrl+Alt+B");
  EXPECT_TRUE(TAllCmd::SaveCommand(first.commands->GetPackageFile(0), bold));
  first.FormClose();
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  // Read straight from the file the exit wrote, which tells a failure in saving apart from one in
  // the second start's loading.
  TFilesOpt savedTypes;
  EXPECT_TRUE(savedTypes.Load(TAppOnwer::FileTypesFile()));
  EXPECT_EQ(savedTypes, first.owner->FilesOpt);

  testenv::FakeMainWindow secondWindow;
  MainWindowRun second(secondWindow);
  second.Start();

  EXPECT_FALSE(Program().FirstRun);
  EXPECT_TRUE(second.user->Administrator);  // the owner's alias is the Windows user name
  // The start action opened the last project, which is not there.
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Файл не найден: "_w + files::ShownPathText("C:\\Sites\\Home\\home.bpj"));
  // The record of shown messages is shared by all runs. The expected one is dropped here so that
  // the check for an empty list after the third start holds.
  testenv::Desktop().Clear();
  EXPECT_EQ(*second.owner, *first.owner);
  TSysUser secondSysUser = *second.sysUser;
  secondSysUser.MainPlacement = first.sysUser->MainPlacement;  // the window's, stored at exit
  EXPECT_EQ(secondSysUser, *first.sysUser);
  EXPECT_EQ(*second.user, *first.user);
  EXPECT_TRUE(second.user->Password.Matches("секрет"));
  EXPECT_EQ(second.sysUser->RecentProjects, std::vector<std::string>{"C:\\Sites\\Home\\home.bpj"});
  EXPECT_EQ(second.sysUser->RecentFiles, std::vector<std::string>{"C:\\Sites\\Home\\index.html"});
  EXPECT_EQ(second.palettePages, 6);  // the headings package is no longer in use
  // 115 commands less the 9 of the switched-off package leave 106. Package 0 comes before it, so
  // its first command is still item 0 in the next checks.
  EXPECT_EQ(second.commands->Count(), 115 - 9);
  EXPECT_EQ(second.commands->Items(0).Script, bold.Script);
  EXPECT_EQ(second.commands->Items(0).HotKey, bold.HotKey);
  // What the login window compares a typed password with.
  TPassword stored;
  // SetStored takes the form kept in the profile, where SetText took the plain word; Matches must
  // then accept the plain word against it.
  stored.SetStored(ReadProfilePassword(second.owner->ProfilesFile, second.user->Alias));
  EXPECT_TRUE(stored.Matches("секрет"));
  second.FormClose();

  // Another person without a profile gets the options of the owner's section.
  testenv::FakeMainWindow thirdWindow;
  MainWindowRun third(thirdWindow);
  third.Start("guest");
  EXPECT_EQ(third.user->Alias, "guest");
  EXPECT_FALSE(third.user->Administrator);
  TEditorOpt shipped;
  // The expected options are read from the owner's section itself, so a change to the shipped
  // values needs no change here.
  shipped.LoadFromIni(TMemIniFile(TAppOnwer::DefaultProfilesFile()), kOwnerSection, "");
  EXPECT_EQ(third.user->EditorOpt, shipped);
  EXPECT_EQ(third.user->SyntaxOpt.CharsetName, "Windows-1251");
  EXPECT_EQ(third.user->PrefFolder, files::ProgramDir() + "init\\guest\\");
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

// The source view is made at its first use, after the start read the language file.
TEST_F(StartupIntegrationTest, SourceViewMadeAfterTheStartShowsTheLanguageFilesCaptions) {
  MainWindowRun run(window);
  run.Start();
  // With false, SrcViewForm makes nothing: it gives null before the launcher has run and the
  // existing form afterwards.
  ASSERT_EQ(SrcViewForm(false), nullptr);
  RegisterSourceView();
  Launchers().at("SourceView")(TLaunchPlace{.SubDir = {}, .Text = "<p>x</p>", .What = {}});
  TSrcViewForm* form = SrcViewForm(false);
  ASSERT_NE(form, nullptr);
  const QList<QAction*> actions = form->PopupMenu1()->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), QString::fromUtf8("&Копировать"));
  EXPECT_EQ(actions[1]->text(), QString::fromUtf8("&Закрыть"));
  // The form and the launcher entry are reached through global functions, so both are removed here
  // rather than left for later tests.
  delete form;
  Launchers().erase("SourceView");
  run.FormClose();
}

// The first start reads separate colour entries from the owner's section and its exit saves them
// joined in one value per attribute. The second start must then load equal options without finding
// the old format.
TEST_F(StartupIntegrationTest, EarlierVersionColoursAreReadOnceAndSavedInTheNewForm) {
  // The earlier version's profiles, copied into this installation.
  const std::string profiles = TAppOnwer::DefaultProfilesFile();
  // HTMLKey has a foreground and a bold entry but no background entry, which is why its background
  // is expected to be clNone. The colours are decimal: 16777215 is 0xFFFFFF.
  ASSERT_TRUE(WriteFileBytes(profiles, std::string("[") + kOwnerSection +
                                           "]\r\nfontsize=12\r\nDefaultBGC=16777215\r\n"
                                           "DefaultFGC=0\r\nHTMLKeyFGC=128\r\nHTMLKeyBOLD=1\r\n"));
  TRegistry machine(RegRoot::LocalMachine);
  ASSERT_TRUE(machine.OpenKey(kEarlierUserdataKey, true));
  machine.WriteString("inifile", profiles);

  MainWindowRun first(window);
  first.Start();
  EXPECT_TRUE(Program().OldColorFormat);
  const TEditorOpt& options = first.user->EditorOpt;
  EXPECT_EQ(options.FontSize, 12);
  EXPECT_EQ(options.DefaultAttr.Background, 0xFFFFFFu);
  EXPECT_EQ(options.DefaultAttr.Foreground, 0u);
  // Entry 2 of the HTML attributes is the one filled from the HTMLKey lines.
  const TFontOpt& htmlKey = options.Langs[elHTML].Attrs[2];
  EXPECT_EQ(htmlKey.Foreground, 128u);
  EXPECT_TRUE(htmlKey.Bold);
  EXPECT_EQ(htmlKey.Background, clNone);
  first.FormClose();

  testenv::FakeMainWindow secondWindow;
  MainWindowRun second(secondWindow);
  second.Start();
  EXPECT_FALSE(Program().OldColorFormat);
  EXPECT_FALSE(Program().FirstRun);
  EXPECT_EQ(second.user->EditorOpt, first.user->EditorOpt);
  TMemIniFile saved(profiles);
  // The new form joins an attribute's parts with "#", background first: 16777215, then the
  // foreground 0.
  EXPECT_EQ(saved.ReadString(second.user->Alias, "Default", ""), "16777215#0#0#0");
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

// Files of the site built on disk and in the model.
struct SiteFile {
  // Both folders may be empty, and then the file lies directly in its root; a subFolder counts
  // below its folder.
  std::string folder, subFolder, name;
  int typeId;
  bool open;
};

// Parameter: the project file is written in the old-version style (regional dates).
class ProjectRoundTripTest : public StartupIntegrationTest,
                             public testing::WithParamInterface<bool> {
 protected:
  // Makes the unit, writes a small file at its computed path and adds it to the root. It uses
  // EXPECT, not ASSERT, since ASSERT works only in functions returning void.
  TUnit& AddFile(TProject& project, TProjectRoot& root, const SiteFile& file) {
    auto unit = std::make_unique<TUnit>();
    unit->Name = file.name;
    unit->Folder = file.folder;
    unit->SubFolder = file.subFolder;
    unit->UnitType.TypeId = file.typeId;
    unit->Open = file.open;
    // The count before adding is the place the unit will get: 0 for the first file of a root, 1
    // for the next.
    unit->Index = root.NumUnits();
    unit->RootIndex = root.RootID;
    // Needs the name and both folders set above. For print.css in css and print it gives the
    // root's folder followed by css\\print\\print.css.
    unit->FullPath = ComputedUnitPath(root.FullFolder, *unit);
    EXPECT_TRUE(ForceDirectories(ExtractFilePath(unit->FullPath)));
    EXPECT_TRUE(WriteFileBytes(unit->FullPath, "<P>" + file.name + "</P>\r\n"));
    // The unit is moved into the project, so the reference must come from AddUnit and not from the
    // emptied local pointer.
    return *project.AddUnit(std::move(unit), root);
  }

  static std::unique_ptr<TProjectRoot> NewRoot(const std::string& alias, int type,
                                               const std::string& dir) {
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = alias;
    root->RootType = type;
    root->RootDir = dir;
    // Type 4 is the template root, the only one made as not uploaded; after loading, its page must
    // have Upload false.
    root->Uploaded = type != 4;
    return root;
  }
};

// Saves a project with two roots, renames its folder on disk and loads it from there. Paths,
// dates, tree nodes and open pages must come back under the new folder; then units and roots are
// removed and the indexes of the remaining pages checked.
TEST_P(ProjectRoundTripTest, SavedProjectMovedToAnotherFolderOpensIntoTreePagesAndRecentList) {
  SetClockForTesting([] { return EncodeDate(2024, 5, 17) + EncodeTime(10, 20, 30, 0); });
  MainWindowRun run(window);
  run.Start();
  run.sysUser->Style4041 = GetParam();
  // The person's HTML options, as the options dialog leaves them.
  run.user->SyntaxOpt.MostCSS = false;
  // Set before the project is made, because a new project takes its code page and CSS choice from
  // the user's options, as the checks below show.
  run.user->SyntaxOpt.CharsetName = "KOI8-R";

  const std::string dir = testenv::FreshDir("integ-site");
  const std::string fileName = dir + "site.bpj";
  auto project = std::make_unique<TProject>("Site", "Ann", fileName, "http://example.org/", true);
  Program().CurrentProject = project.get();
  project->SetRootDir(dir);
  EXPECT_EQ(project->Decoration.CodePageName, "KOI8-R");
  EXPECT_FALSE(project->Decoration.UseCSS);

  TProjectRoot& web = *project->AddRoot(NewRoot("WWW", 0, "www"), true);
  TProjectRoot& templates = *project->AddRoot(NewRoot("Templates", 4, "templates"), true);
  // An index into the roots, not an id of its own: it becomes 0 once the root before it is
  // removed.
  project->TemplateRootId = 1;
  EXPECT_EQ(web.Decoration.CodePageName, "KOI8-R");
  TDir& css = *project->AddDir(std::make_unique<TDir>(TDir{"css", {}}), web);
  project->AddSubDir("print", css, web);
  // The order matters: a file's position here is its unit index, and paths and the checks after
  // loading use the same positions.
  const std::vector<SiteFile> webFiles = {{"", "", "index.html", 0, true},
                                          {"css", "", "main.css", 1, true},
                                          {"css", "print", "print.css", 1, false},
                                          {"", "", "logo.gif", 41, false}};
  std::vector<std::string> paths;
  for (const SiteFile& file : webFiles) paths.push_back(AddFile(*project, web, file).FullPath);
  const std::string templateFile =
      AddFile(*project, templates, {"", "", "page.html", 0, true}).FullPath;
  EXPECT_EQ(paths[2], dir + "www\\css\\print\\print.css");
  project->Decoration.StyleFile = dir + "site.css";
  web.Decoration.BGImage = dir + "www\\back.gif";
  // The pages the main window has open for the files flagged open.
  window.AddPage(paths[0], 0, 0);
  // The numbers are the unit index and the root index: main.css is unit 1 of root 0, and page.html
  // below is unit 0 of root 1.
  window.AddPage(paths[1], 1, 0);
  window.AddPage(templateFile, 0, 1);

  ASSERT_TRUE(project->SaveProjectFile(""));
  run.sysUser->AddRecentFile(fileName);
  // The real settings object passes its list on to the main window of the program state, which is
  // the double by now.
  EXPECT_EQ(window.recentProjects, std::vector<std::string>{fileName});
  ASSERT_FALSE(window.messages.empty());
  EXPECT_EQ(window.messages.back().text, "Проект сохранён."_w);

  // Close Project; the site folder moves; Open Project from there.
  const std::vector<TDateTime> dates = {project->Roots[0]->Units[0]->DateCreated,
                                        project->Roots[0]->Units[0]->DateUploaded};
  // The double is emptied so that each page, node and call found later can only come from the
  // load.
  window.pages.clear();
  window.tree.Clear();
  // The program state holds a plain pointer while the test owns the project, so it is cleared
  // before the project is destroyed.
  Program().CurrentProject = nullptr;
  project.reset();
  window.openFileCalls.clear();
  const std::string moved = testenv::FreshDir("integ-moved");
  // FreshDir leaves an existing folder, and QDir::rename fails when the target exists, so the
  // empty folder is removed first.
  ASSERT_TRUE(QDir().rmdir(QString::fromStdString(files::ToNative(moved))));
  ASSERT_TRUE(QDir().rename(QString::fromStdString(files::ToNative(dir)),
                            QString::fromStdString(files::ToNative(moved))));
  // Cuts off the old folder by its length and puts the new one in front, so it fits only paths
  // that begin with dir.
  const auto movedPath = [&](const std::string& path) { return moved + path.substr(dir.size()); };
  for (std::string& path : paths) path = movedPath(path);
  const std::string templatePath = movedPath(templateFile);

  auto loaded = std::make_unique<TProject>("", "", "", "", true);
  Program().CurrentProject = loaded.get();
  ASSERT_TRUE(loaded->LoadProjectFile(moved + "site.bpj"));
  run.sysUser->AddRecentFile(loaded->FileName);
  EXPECT_TRUE(testenv::Desktop().shown.empty());

  EXPECT_EQ(loaded->Alias, "Site");
  EXPECT_EQ(loaded->RootDir, moved);
  // Style4041 asks for regional dates, so a file saved with it true loads with CompactDates false.
  EXPECT_EQ(loaded->CompactDates, !GetParam());
  ASSERT_EQ(loaded->NumRoots(), 2);
  EXPECT_EQ(loaded->TemplateRootId, 1);
  const TProjectRoot& webRoot = *loaded->Roots[0];
  ASSERT_EQ(webRoot.NumUnits(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(webRoot.Units[i]->FullPath, paths[i]);
    EXPECT_EQ(webRoot.Units[i]->Open, webFiles[i].open);
  }
  EXPECT_FALSE(webRoot.Units[3]->UnitType.IsText());
  EXPECT_EQ(webRoot.Units[0]->DateCreated, dates[0]);
  // A TDateTime counts days, so 1.0 / 86400 allows one second of difference.
  EXPECT_NEAR(webRoot.Units[0]->DateUploaded, dates[1], 1.0 / 86400);
  EXPECT_FALSE(loaded->Roots[1]->Units[0]->Upload);  // the template root is not published
  EXPECT_EQ(loaded->Decoration.CodePageName, "KOI8-R");
  EXPECT_FALSE(loaded->Decoration.UseCSS);
  EXPECT_EQ(webRoot.Decoration.CodePageName, "KOI8-R");
  // The style file was set as a full path below the old folder and must follow the move, as must
  // the background picture.
  EXPECT_EQ(loaded->Decoration.StyleFile, moved + "site.css");
  EXPECT_EQ(webRoot.Decoration.BGImage, moved + "www\\back.gif");

  // The tree: root nodes, folder and subfolder nodes, file nodes under their places.
  using K = testenv::FakeNode::Kind;
  // Kind, text, image and parent text, in the order the nodes are made: within a root, folders
  // come before files. A file's image is its type id plus 3, so 0 gives 3 and 41 gives 44.
  const std::vector<std::tuple<K, std::string, int, std::string>> expected = {
      {K::Root, "WWW", 2, ""},
      {K::Dir, "css", 2, "WWW"},
      {K::SubDir, "print", 1, "css"},
      {K::Unit, "index.html", 3, "WWW"},
      {K::Unit, "main.css", 4, "css"},
      {K::Unit, "print.css", 4, "print"},
      {K::Unit, "logo.gif", 44, "WWW"},
      {K::Root, "Templates", 2, ""},
      {K::Unit, "page.html", 3, "Templates"}};
  const auto& nodes = window.tree.Nodes();
  ASSERT_EQ(nodes.size(), expected.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    const auto& [kind, text, image, parent] = expected[i];
    SCOPED_TRACE(text);
    EXPECT_EQ(nodes[i]->kind, kind);
    EXPECT_EQ(nodes[i]->text, text);
    EXPECT_EQ(nodes[i]->imageIndex, image);
    EXPECT_EQ(nodes[i]->parent ? nodes[i]->parent->text : "", parent);
  }
  EXPECT_EQ(nodes[3]->object, webRoot.Units[0].get());

  // The files flagged open came back in pages carrying their project places.
  ASSERT_EQ(window.openFileCalls.size(), 3u);
  // print.css and logo.gif are not flagged open, which leaves three calls, in the order of the
  // roots and their units.
  EXPECT_EQ(window.openFileCalls[0].fileName, paths[0]);
  EXPECT_EQ(window.openFileCalls[1].fileName, paths[1]);
  EXPECT_EQ(window.openFileCalls[1].unitIndex, 1);
  EXPECT_EQ(window.openFileCalls[2].fileName, templatePath);
  EXPECT_EQ(window.openFileCalls[2].rootIndex, 1);
  EXPECT_TRUE(loaded->IsSaved());
  // Nothing in the project itself changes here; one modified page is enough to make IsSaved false.
  window.pages[1]->modified = true;
  EXPECT_FALSE(loaded->IsSaved());

  // A file and a root taken out after their pages closed: the pages after them follow.
  window.unitPlace = [](const TUnit& unit) { return std::make_pair(unit.Index, unit.RootIndex); };
  window.pages.erase(window.pages.begin());  // index.html
  loaded->RemoveUnit(webRoot.Units[0].get(), *loaded->Roots[0]);
  EXPECT_EQ(window.pages[0]->unitIndex, 0);  // main.css moved up
  window.pages.erase(window.pages.begin());
  // webRoot refers to this root and must not be used from here on. The template root moves from
  // index 1 to 0, and its page and TemplateRootId have to follow.
  loaded->RemoveRoot(loaded->Roots[0].get());
  ASSERT_EQ(window.pages.size(), 1u);
  EXPECT_EQ(window.pages[0]->rootIndex, 0);  // page.html of the template root
  EXPECT_EQ(loaded->TemplateRootId, 0);

  // Saving again keeps the state before it as the backup copy.
  std::string before, backup;
  // Read before the second save overwrites the file, as these bytes are what the backup must
  // equal.
  ASSERT_TRUE(ReadFileBytes(loaded->FileName, before));
  ASSERT_TRUE(loaded->SaveProjectFile(""));
  ASSERT_TRUE(ReadFileBytes(moved + "Backup_of_site.bpj", backup));
  EXPECT_EQ(backup, before);

  // The recent project list survives the exit.
  run.FormClose();
  testenv::FakeMainWindow nextWindow;
  MainWindowRun next(nextWindow);
  next.Start();
  // Newest first. The old path stays in the list although its folder was renamed.
  EXPECT_EQ(next.sysUser->RecentProjects, (std::vector<std::string>{moved + "site.bpj", fileName}));
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

INSTANTIATE_TEST_SUITE_P(DateStyles, ProjectRoundTripTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           // Becomes part of the test's name, where GoogleTest accepts only
                           // letters, digits and underscores.
                           return info.param ? "RegionalDates" : "CompactDates";
                         });

// Every line of a script, as the script console runs it: the command met and the line's value.
struct ScriptLine {
  std::string command;
  std::string value;
};

// The lines share one evaluator, so each command is fetched before the next Evaluate replaces it.
// After the call the evaluator still holds the state of the last line.
std::vector<ScriptLine> RunScript(parser& evaluator, const std::string& script) {
  std::vector<ScriptLine> lines;
  for (const std::string& line : SplitToList(script, "\r\n")) {
    TScriptValue value;
    evaluator.Evaluate(line, value);
    lines.push_back({evaluator.GetCommand(), value.ToText()});
  }
  return lines;
}

// Gives the first command with this caption, or null when there is none. The pointer leads into
// the given list and is good only while that list lives.
const TMyCmd* CommandByCaption(const TAllCmd& commands, const std::string& caption) {
  for (int i = 0; i < commands.Count(); ++i)
    if (commands.Items(i).Caption == caption) return &commands.Items(i);
  return nullptr;
}

TEST_F(StartupIntegrationTest, ScriptLinesUseTheCurrentUserAndTheShippedTagCommands) {
  SetClockForTesting([] { return EncodeDate(2024, 5, 17) + EncodeTime(10, 20, 30, 0); });
  MainWindowRun run(window);
  run.Start();
  std::vector<std::string> messages;
  parser evaluator;
  evaluator.OnMessage = [&](const std::string& text) { messages.push_back(text); };

  // On the first run the person has only the Windows user name.
  const std::string author = "print \"<META NAME=author CONTENT=\" + $username + \">\"";
  EXPECT_EQ(RunScript(evaluator, author)[0].value,
            "<META NAME=author CONTENT=" + GetWindowsUserName() + ">");
  // The names are set on the live user while the evaluator stays the same, so $username must be
  // looked up at each evaluation: the same line gave the Windows user name just before.
  run.user->First_Name = "Иван"_w;
  run.user->Last_Name = "Петров"_w;
  run.user->Email = "ivan@example.org";
  const std::vector<ScriptLine> signature =
      RunScript(evaluator, author + "\r\nprint $usermail\r\nprint \"Date: \" + $webdatetime");
  ASSERT_EQ(signature.size(), 3u);
  EXPECT_EQ(signature[0].command, "print");
  EXPECT_EQ(signature[0].value, "<META NAME=author CONTENT="_w + "Иван Петров>"_w);
  EXPECT_EQ(signature[1].value, "ivan@example.org");
  // The clock is fixed but the time zone is the machine's, so the end may be GMT or an offset such
  // as +0300.
  EXPECT_TRUE(std::regex_match(signature[2].value,
                               std::regex("Date: Fri, 17 May 2024 10:20:30 (GMT|[+-][0-9]{4})")))
      << signature[2].value;

  const TMyCmd* table = CommandByCaption(*run.commands, "Таблица 2x2"_w);
  ASSERT_NE(table, nullptr);
  std::string printed;
  for (const ScriptLine& line : RunScript(evaluator, table->Script)) {
    EXPECT_EQ(line.command, "print");
    printed += line.value;
  }
  EXPECT_EQ(printed,
            "<TABLE "
            "BORDER=\"1\">\n<TR><TD></TD><TD></TD></TR>\n<TR><TD></"
            "TD><TD></TD></TR>\n"
            "</TABLE>\n");

  const TMyCmd* bold = CommandByCaption(*run.commands, "Полужирный"_w);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(RunScript(evaluator, bold->Script)[0].command, "maketag");
  EXPECT_EQ(evaluator.GetCommandArg(), "<B>");
  // The parameters keep their closing brace but not the opening one.
  EXPECT_EQ(evaluator.GetTagParams(), "2,0}");

  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

}  // namespace

namespace {

// Points HOME and the XDG folders somewhere else for one test, and back afterwards.
class MovedUserFolders {
 public:
  // Saves each variable, creates the new folder and points the variable at it. The registry is
  // reset only when all of them are set, so it is opened from the new folders.
  explicit MovedUserFolders(const std::vector<std::pair<const char*, std::string>>& folders) {
    for (const auto& [name, path] : folders) {
      saved_.emplace_back(name, qgetenv(name));
      QDir().mkpath(QString::fromStdString(path));
      qputenv(name, QByteArray::fromStdString(path));
    }
    ResetRegistryForTesting();
  }
  ~MovedUserFolders() {
    // The variables go back before the registry is reset, or it could be opened from the test's
    // folders again.
    for (const auto& [name, value] : saved_) qputenv(name, value);
    ResetRegistryForTesting();
  }

 private:
  std::vector<std::pair<const char*, QByteArray>> saved_;
};

// Native names below the folder that hold a "?".
std::vector<std::string> QuestionMarkNames(const std::string& folder) {
  std::vector<std::string> found;
  // Hidden entries have to be included, or folders such as ".config ☃" would be passed over.
  QDirIterator it(QString::fromStdString(folder),
                  QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // Looks at the entry's own name, not the whole path, so the contents of a folder with such a
    // name are not reported along with it.
    if (it.fileName().contains('?')) found.push_back(path.toStdString());
  }
  return found;
}

}  // namespace

// Runs start, save, exit and second start with home, settings and project in folders whose names
// have characters outside the code page. The files are looked up through Qt by their native names,
// independent of the program's own path routines.
TEST_F(StartupIntegrationTest, FoldersOutsideWindows1251HoldSettingsProfilesAndProjects) {
  const std::string base = testenv::Root() + "/wide/jürgen";
  // Declared before the runs and so destroyed after them: their windows go while the moved folders
  // are still in force.
  MovedUserFolders moved({{"HOME", base},
                          {"XDG_CONFIG_HOME", base + "/.config ☃"},
                          {"XDG_DATA_HOME", base + "/données"},
                          {"XDG_CONFIG_DIRS", base + "/etc-é/xdg"}});
  EXPECT_EQ(files::ToNative(files::HomeDir()), base + "/");

  MainWindowRun first(window);
  first.Start();
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  first.user->First_Name = "Юрген"_w;
  first.user->EditorOpt.RightEdge = 72;
  first.sysUser->BufSz = 16384;

  // A project in a folder whose name the code page lacks, with such a file in it.
  const std::string siteNative = base + "/Sites/café";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(siteNative)));
  // From here on the path is in the program's own form, ending in a backslash like the other
  // folder paths.
  const std::string site = files::FromNative(siteNative) + "\\";
  auto project = std::make_unique<TProject>("Cafe", "J", site + std::string("café.bpj"),
                                            "http://c/", true);
  Program().CurrentProject = project.get();
  project->SetRootDir(site);
  auto rootObject = std::make_unique<TProjectRoot>();
  rootObject->RootDir = "www";
  TProjectRoot& root = *project->AddRoot(std::move(rootObject), true);
  auto unit = std::make_unique<TUnit>();
  unit->Name = std::string("menü.html");
  unit->FullPath = ComputedUnitPath(root.FullFolder, *unit);
  ASSERT_TRUE(ForceDirectories(ExtractFilePath(unit->FullPath)));
  ASSERT_TRUE(WriteFileBytes(unit->FullPath, "<p>menu</p>"));
  project->AddUnit(std::move(unit), root);
  ASSERT_TRUE(project->SaveProjectFile(""));
  first.sysUser->AddRecentFile(project->FileName);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(siteNative + "/café.bpj")));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(siteNative + "/www/menü.html")));
  Program().CurrentProject = nullptr;
  project.reset();
  first.FormClose();
  // The profiles belong below XDG_DATA_HOME and the registry file below XDG_CONFIG_HOME, each
  // under a name the code page cannot hold.
  EXPECT_TRUE(
      QFileInfo::exists(QString::fromStdString(base + "/données/brindlepress/init/profiles.ini")));
  EXPECT_TRUE(QFileInfo::exists(
      QString::fromStdString(base + "/.config ☃/brindlepress/registry/user.reg")));

  // The second start reads it all back, and the project opens from the recent list.
  testenv::FakeMainWindow secondWindow;
  MainWindowRun second(secondWindow);
  second.Start();
  EXPECT_FALSE(Program().FirstRun);
  EXPECT_EQ(second.user->First_Name, "Юрген"_w);
  EXPECT_EQ(second.user->EditorOpt.RightEdge, 72);
  EXPECT_EQ(second.sysUser->BufSz, 16384);
  ASSERT_EQ(second.sysUser->RecentProjects.size(), 1u);
  auto loaded = std::make_unique<TProject>("", "", "", "", true);
  Program().CurrentProject = loaded.get();
  // The path has been through the saved recent list, so opening it shows that the name survived
  // being stored and read back.
  ASSERT_TRUE(loaded->LoadProjectFile(second.sysUser->RecentProjects[0]));
  ASSERT_EQ(loaded->NumRoots(), 1);
  ASSERT_EQ(loaded->Roots[0]->NumUnits(), 1);
  EXPECT_EQ(testenv::Slurp(loaded->Roots[0]->Units[0]->FullPath), "<p>menu</p>");
  Program().CurrentProject = nullptr;
  second.FormClose();
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  // A character lost on the way to the code page would typically show up as "?" in a stray file or
  // folder name, so the whole test folder is searched.
  EXPECT_EQ(QuestionMarkNames(testenv::Root()), std::vector<std::string>{});
}
